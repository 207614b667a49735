// The hand-written kernel for ctypes (bench/python_precession.py times
// precess beside it in one process): the AVX-512 kernel where the processor
// has it, else the AVX2 one; 0, or -1 without AVX2.
#include "hand_kernel.hpp"

#include <cstddef>

extern "C" int eqconv_hand_kernel(const double* matrix, int e_terms, const double* ra, const double* dec,
                                  double* ra_out, double* dec_out, std::size_t n) {
    __builtin_cpu_init();
    eqconv::Matrix3 r{};
    for (int j = 0; j < 3; ++j) {
        for (int k = 0; k < 3; ++k) r.m[j][k] = matrix[3 * j + k];
    }
    if (__builtin_cpu_supports("avx512f")) {
        eqconv::bench::hand_kernel_avx512(r, e_terms != 0, ra, dec, ra_out, dec_out, n / 8 * 8);
        return 0;
    }
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) {
        eqconv::bench::hand_kernel_avx2(r, e_terms != 0, ra, dec, ra_out, dec_out, n / 4 * 4);
        return 0;
    }
    return -1;
}
