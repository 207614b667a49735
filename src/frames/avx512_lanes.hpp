// The lanes of the AVX-512 variant for vector_kernel.hpp (and for the
// benchmark's hand-written kernel): types, operations and libmvec's
// functions.  Only for files built with -mavx512f: the vector arguments are
// passed in registers only then.
#pragma once

// A file compiled without the instruction set would pass these vectors on
// the stack, against the vector ABI of libmvec's functions.
#ifndef __AVX512F__
#error "compile this file with -mavx512f"
#endif

#include <immintrin.h>

// glibc's vector math library, the AVX-512 variants ("e" in the x86-64
// vector function ABI: eight doubles in a zmm register).
extern "C" {
__m512d _ZGVeN8v_sin(__m512d x);
__m512d _ZGVeN8v_cos(__m512d x);
__m512d _ZGVeN8v_asin(__m512d x);
__m512d _ZGVeN8vv_atan2(__m512d y, __m512d x);
}

namespace eqconv::frames_detail {

struct Avx512Lanes {
    using V = __m512d;
    using M = __mmask8;
    static constexpr unsigned width = 8;
    static V set1(double x) { return _mm512_set1_pd(x); }
    static V load(const double* p) { return _mm512_loadu_pd(p); }
    static void store(double* p, V x) { _mm512_storeu_pd(p, x); }
    static V add(V x, V y) { return _mm512_add_pd(x, y); }
    static V sub(V x, V y) { return _mm512_sub_pd(x, y); }
    static V mul(V x, V y) { return _mm512_mul_pd(x, y); }
    static V div(V x, V y) { return _mm512_div_pd(x, y); }
    static V sqrt(V x) { return _mm512_sqrt_pd(x); }
    static V min(V x, V y) { return _mm512_min_pd(x, y); }
    static V max(V x, V y) { return _mm512_max_pd(x, y); }
    // The sign bit flipped or cleared on the integer lanes (AVX-512F has no
    // xor or and of doubles; those are AVX-512DQ).
    static V neg(V x) {
        return _mm512_castsi512_pd(
            _mm512_xor_si512(_mm512_castpd_si512(x), _mm512_set1_epi64(static_cast<long long>(0x8000000000000000ull))));
    }
    static V abs(V x) { return _mm512_abs_pd(x); }
    static M lt(V x, V y) { return _mm512_cmp_pd_mask(x, y, _CMP_LT_OQ); }
    static M le(V x, V y) { return _mm512_cmp_pd_mask(x, y, _CMP_LE_OQ); }
    static M gt(V x, V y) { return _mm512_cmp_pd_mask(x, y, _CMP_GT_OQ); }
    static M ge(V x, V y) { return _mm512_cmp_pd_mask(x, y, _CMP_GE_OQ); }
    static M eq(V x, V y) { return _mm512_cmp_pd_mask(x, y, _CMP_EQ_OQ); }
    static M both(M x, M y) { return static_cast<M>(x & y); }
    static V blend(M m, V x, V y) { return _mm512_mask_blend_pd(m, x, y); }
    static unsigned bits(M m) { return m; }
    static V sin(V x) { return _ZGVeN8v_sin(x); }
    static V cos(V x) { return _ZGVeN8v_cos(x); }
    static V asin(V x) { return _ZGVeN8v_asin(x); }
    static V atan2(V y, V x) { return _ZGVeN8vv_atan2(y, x); }
};

}  // namespace eqconv::frames_detail
