// The lanes of the AVX2 variant for vector_kernel.hpp (and for the
// benchmark's hand-written kernel): types, operations and libmvec's
// functions.  Only for files built with -mavx2: the vector arguments are
// passed in registers only then.
#pragma once

// A file compiled without the instruction set would pass these vectors on
// the stack, against the vector ABI of libmvec's functions.
#ifndef __AVX2__
#error "compile this file with -mavx2"
#endif

#include <immintrin.h>

// glibc's vector math library, the AVX2 variants ("d" in the x86-64 vector
// function ABI: four doubles in a ymm register).
extern "C" {
__m256d _ZGVdN4v_sin(__m256d x);
__m256d _ZGVdN4v_cos(__m256d x);
__m256d _ZGVdN4v_asin(__m256d x);
__m256d _ZGVdN4vv_atan2(__m256d y, __m256d x);
}

namespace eqconv::frames_detail {

struct Avx2Lanes {
    using V = __m256d;
    using M = __m256d;
    static constexpr unsigned width = 4;
    static V set1(double x) { return _mm256_set1_pd(x); }
    static V load(const double* p) { return _mm256_loadu_pd(p); }
    static void store(double* p, V x) { _mm256_storeu_pd(p, x); }
    static V add(V x, V y) { return _mm256_add_pd(x, y); }
    static V sub(V x, V y) { return _mm256_sub_pd(x, y); }
    static V mul(V x, V y) { return _mm256_mul_pd(x, y); }
    static V div(V x, V y) { return _mm256_div_pd(x, y); }
    static V sqrt(V x) { return _mm256_sqrt_pd(x); }
    static V min(V x, V y) { return _mm256_min_pd(x, y); }
    static V max(V x, V y) { return _mm256_max_pd(x, y); }
    static V neg(V x) { return _mm256_xor_pd(x, _mm256_set1_pd(-0.0)); }
    static V abs(V x) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), x); }
    static M lt(V x, V y) { return _mm256_cmp_pd(x, y, _CMP_LT_OQ); }
    static M le(V x, V y) { return _mm256_cmp_pd(x, y, _CMP_LE_OQ); }
    static M gt(V x, V y) { return _mm256_cmp_pd(x, y, _CMP_GT_OQ); }
    static M ge(V x, V y) { return _mm256_cmp_pd(x, y, _CMP_GE_OQ); }
    static M eq(V x, V y) { return _mm256_cmp_pd(x, y, _CMP_EQ_OQ); }
    static M both(M x, M y) { return _mm256_and_pd(x, y); }
    static V blend(M m, V x, V y) { return _mm256_blendv_pd(x, y, m); }
    static unsigned bits(M m) { return static_cast<unsigned>(_mm256_movemask_pd(m)); }
    static V sin(V x) { return _ZGVdN4v_sin(x); }
    static V cos(V x) { return _ZGVdN4v_cos(x); }
    static V asin(V x) { return _ZGVdN4v_asin(x); }
    static V atan2(V y, V x) { return _ZGVdN4vv_atan2(y, x); }
};

}  // namespace eqconv::frames_detail
