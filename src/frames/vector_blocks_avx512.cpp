// The AVX-512 kernel of vector_blocks.hpp: eight doubles in a zmm register.
// Built with -mavx512f -ffp-contract=off (src/frames/CMakeLists.txt) and
// called only on processors with AVX-512F.
#include "frames/avx512_lanes.hpp"
#include "frames/vector_kernel.hpp"

namespace eqconv::frames_detail {

bool turn_blocks_avx512(const BlockTurn& turn, const double* a, const double* b, double* a_out, double* b_out,
                        std::size_t n, ScalarTurn scalar, const void* context) noexcept {
    return turn_all<Avx512Lanes>(turn, a, b, a_out, b_out, n, scalar, context);
}

}  // namespace eqconv::frames_detail
