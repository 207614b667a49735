// Positions turned by a rotation four at a time (libmvec, AVX2).
#include "vector_rotation.hpp"

#include <cmath>

#if defined(EQCONV_PYTHON_LIBMVEC) && defined(__x86_64__)
#define EQCONV_VECTOR_ROTATION 1
#include <immintrin.h>

// glibc's vector math library, the AVX2 variants ("d" in the vector function
// ABI: four doubles in a ymm register), all within 4 ulp by glibc's tables.
extern "C" {
__attribute__((target("avx2"))) __m256d _ZGVdN4v_sin(__m256d x);
__attribute__((target("avx2"))) __m256d _ZGVdN4v_cos(__m256d x);
__attribute__((target("avx2"))) __m256d _ZGVdN4v_asin(__m256d x);
__attribute__((target("avx2"))) __m256d _ZGVdN4vv_atan2(__m256d y, __m256d x);
}
#endif

namespace eqconv::python {

#if defined(EQCONV_VECTOR_ROTATION)

namespace {

// ERFA's ERFA_DD2R and ERFA_DR2D (erfam.h), as its routes use them.
constexpr double erfa_dd2r = 1.745329251994329576923691e-2;
constexpr double erfa_dr2d = 57.29577951308232087679815;

// Beyond this |z| the turned direction is within 0.57 degree of a pole.
constexpr double near_pole = 0.99995;

// Four positions turned, each lane as the scalar code of the library does
// it (the multiplications and additions in the same order, no fused
// multiply-add).  Returns the lanes that landed near a pole, as bits.
// to_rad is pi / 180 with pi taken as arccos(-1), by which
// eqconv::rotate_ra_dec multiplies and divides; ERFA's routes multiply by its
// two constants instead.
__attribute__((target("avx2"))) int turn4(const Matrix3& r, VectorRotation::ReadBack read_back, double to_rad,
                                          const double* ra, const double* dec, double* ra_out, double* dec_out) {
    const bool newcomb = read_back == VectorRotation::ReadBack::newcomb;
    const __m256d in_scale = _mm256_set1_pd(newcomb ? to_rad : erfa_dd2r);
    const __m256d a = _mm256_mul_pd(_mm256_loadu_pd(ra), in_scale);
    const __m256d d = _mm256_mul_pd(_mm256_loadu_pd(dec), in_scale);
    const __m256d cos_d = _ZGVdN4v_cos(d);
    const __m256d v0 = _mm256_mul_pd(_ZGVdN4v_cos(a), cos_d);
    const __m256d v1 = _mm256_mul_pd(_ZGVdN4v_sin(a), cos_d);
    const __m256d v2 = _ZGVdN4v_sin(d);
    __m256d w[3];
    for (int j = 0; j < 3; ++j) {
        const __m256d sum = _mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(r.m[j][0]), v0),
                                          _mm256_mul_pd(_mm256_set1_pd(r.m[j][1]), v1));
        w[j] = _mm256_add_pd(sum, _mm256_mul_pd(_mm256_set1_pd(r.m[j][2]), v2));
    }
    const __m256d zero = _mm256_setzero_pd();
    const __m256d full_turn = _mm256_set1_pd(360.0);
    __m256d alpha;
    __m256d delta;
    if (newcomb) {
        // atan2(y, x) / (pi / 180), plus 360 once if negative;
        // asin(z limited to [-1, 1]) / (pi / 180).
        const __m256d scale = _mm256_set1_pd(to_rad);
        alpha = _mm256_div_pd(_ZGVdN4vv_atan2(w[1], w[0]), scale);
        alpha = _mm256_blendv_pd(alpha, _mm256_add_pd(alpha, full_turn), _mm256_cmp_pd(alpha, zero, _CMP_LT_OQ));
        const __m256d z = _mm256_min_pd(_mm256_max_pd(w[2], _mm256_set1_pd(-1.0)), _mm256_set1_pd(1.0));
        delta = _mm256_div_pd(_ZGVdN4v_asin(z), scale);
    } else {
        // eraC2s: theta = 0 where x^2 + y^2 = 0, atan2(y, x) elsewhere;
        // phi = 0 where z = 0, atan2(z, sqrt(x^2 + y^2)) elsewhere.  Then
        // degrees, alpha wrapped into [0, 360) (for |alpha| <= 180 the fmod
        // of the scalar code changes nothing), delta limited to [-90, 90],
        // and -0 made +0.
        const __m256d d2 = _mm256_add_pd(_mm256_mul_pd(w[0], w[0]), _mm256_mul_pd(w[1], w[1]));
        __m256d theta = _ZGVdN4vv_atan2(w[1], w[0]);
        theta = _mm256_blendv_pd(theta, zero, _mm256_cmp_pd(d2, zero, _CMP_EQ_OQ));
        __m256d phi = _ZGVdN4vv_atan2(w[2], _mm256_sqrt_pd(d2));
        phi = _mm256_blendv_pd(phi, zero, _mm256_cmp_pd(w[2], zero, _CMP_EQ_OQ));
        alpha = _mm256_mul_pd(theta, _mm256_set1_pd(erfa_dr2d));
        alpha = _mm256_blendv_pd(alpha, _mm256_add_pd(alpha, full_turn), _mm256_cmp_pd(alpha, zero, _CMP_LT_OQ));
        alpha = _mm256_blendv_pd(alpha, _mm256_sub_pd(alpha, full_turn), _mm256_cmp_pd(alpha, full_turn, _CMP_GE_OQ));
        alpha = _mm256_add_pd(alpha, zero);
        delta = _mm256_mul_pd(phi, _mm256_set1_pd(erfa_dr2d));
        delta = _mm256_min_pd(_mm256_max_pd(delta, _mm256_set1_pd(-90.0)), _mm256_set1_pd(90.0));
        delta = _mm256_add_pd(delta, zero);
    }
    _mm256_storeu_pd(ra_out, alpha);
    _mm256_storeu_pd(dec_out, delta);
    const __m256d magnitude = _mm256_andnot_pd(_mm256_set1_pd(-0.0), w[2]);
    return _mm256_movemask_pd(_mm256_cmp_pd(magnitude, _mm256_set1_pd(near_pole), _CMP_GT_OQ));
}

}  // namespace

bool VectorRotation::available() noexcept {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

void VectorRotation::apply(const double* ra, const double* dec, double* ra_out, double* dec_out,
                           std::size_t n) const noexcept {
    const double to_rad = std::acos(-1.0) / 180.0;
    std::size_t i = 0;
    const auto redo_near_pole = [&](int lanes, std::size_t first, std::size_t count) {
        for (std::size_t lane = 0; lane < count; ++lane) {
            if ((lanes >> lane & 1) == 0) continue;
            const RaDec p = transform_.apply({ra[first + lane], dec[first + lane]});
            ra_out[first + lane] = p.ra_deg;
            dec_out[first + lane] = p.dec_deg;
        }
    };
    for (; i + 4 <= n; i += 4) {
        const int lanes = turn4(matrix_, read_back_, to_rad, ra + i, dec + i, ra_out + i, dec_out + i);
        if (lanes != 0) redo_near_pole(lanes, i, 4);
    }
    if (i < n) {
        // The last one to three, in lanes of their own.
        double in_ra[4] = {0.0, 0.0, 0.0, 0.0};
        double in_dec[4] = {0.0, 0.0, 0.0, 0.0};
        double out_ra[4];
        double out_dec[4];
        const std::size_t rest = n - i;
        for (std::size_t k = 0; k < rest; ++k) {
            in_ra[k] = ra[i + k];
            in_dec[k] = dec[i + k];
        }
        const int lanes = turn4(matrix_, read_back_, to_rad, in_ra, in_dec, out_ra, out_dec);
        for (std::size_t k = 0; k < rest; ++k) {
            ra_out[i + k] = out_ra[k];
            dec_out[i + k] = out_dec[k];
        }
        if (lanes != 0) redo_near_pole(lanes, i, rest);
    }
}

#else

bool VectorRotation::available() noexcept { return false; }

void VectorRotation::apply(const double* ra, const double* dec, double* ra_out, double* dec_out,
                           std::size_t n) const noexcept {
    for (std::size_t i = 0; i < n; ++i) {
        const RaDec p = transform_.apply({ra[i], dec[i]});
        ra_out[i] = p.ra_deg;
        dec_out[i] = p.dec_deg;
    }
}

#endif

}  // namespace eqconv::python
