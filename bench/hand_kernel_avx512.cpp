// The hand-written kernel with the avx512 lanes (built for avx512, bench/CMakeLists.txt).
#include "hand_kernel.hpp"

#include "frames/avx512_lanes.hpp"

namespace eqconv::bench {

void hand_kernel_avx512(const Matrix3& r, bool e_terms, const double* ra, const double* dec, double* ra_out,
                  double* dec_out, std::size_t n) {
    hand_kernel<frames_detail::Avx512Lanes>(r, e_terms, ra, dec, ra_out, dec_out, n);
}

}  // namespace eqconv::bench
