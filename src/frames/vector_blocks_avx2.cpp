// The AVX2 kernel of vector_blocks.hpp: four doubles in a ymm register.
// Built with -mavx2 -ffp-contract=off (src/frames/CMakeLists.txt) and
// called only on processors with AVX2.
#include "frames/avx2_lanes.hpp"
#include "frames/vector_kernel.hpp"

namespace eqconv::frames_detail {

bool turn_blocks_avx2(const BlockTurn& turn, const double* a, const double* b, double* a_out, double* b_out,
                      std::size_t n, ScalarTurn scalar, const void* context) noexcept {
    return turn_all<Avx2Lanes>(turn, a, b, a_out, b_out, n, scalar, context);
}

}  // namespace eqconv::frames_detail
