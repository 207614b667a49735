// The AVX2 kernel of orbit_blocks.hpp: four orbits in ymm registers.  Built
// with -mavx2 -ffp-contract=off (src/frames/CMakeLists.txt) and called only
// on processors with AVX2.
#include "frames/avx2_lanes.hpp"
#include "frames/orbit_kernel.hpp"

namespace eqconv::frames_detail {

void turn_orbits_avx2(const OrbitTurn& turn, const double* omega, const double* node, const double* incl,
                      double* omega_out, double* node_out, double* incl_out, std::size_t n, ScalarOrbit scalar,
                      const void* context) noexcept {
    turn_all_orbits<Avx2Lanes>(turn, omega, node, incl, omega_out, node_out, incl_out, n, scalar, context);
}

}  // namespace eqconv::frames_detail
