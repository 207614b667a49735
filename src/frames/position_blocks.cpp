// Positions turned in blocks of four with the vector trigonometric functions
// of glibc (libmvec, AVX2), about eight times faster than one position at a
// time with the scalar functions.
//
// The arithmetic is the scalar routes', step for step (rotate_ra_dec for
// Newcomb's precession between plain years; ERFA's eraS2c, the product and
// eraC2s with alpha wrapped into [0, 360) for the other rotations; for the
// routes from B1950 the E-terms removed as eraFk45z removes them), only the
// sines, cosines and arc tangents are libmvec's, which differ from the
// scalar functions by an ulp or so, and eraFk45z's two products are folded
// into one matrix.  The results therefore agree with apply(RaDec) to a few
// 1e-14 degree, except where the reading back is ill-conditioned: near a
// pole an ulp of z moves delta by up to 1e-6 degree through the arc sine and
// alpha by an ulp divided by cos(delta), so those positions take the scalar
// path.
#include <eqconv/frames.hpp>

#include "frames/frame_matrices.hpp"

#include <cmath>

#if defined(EQCONV_LIBMVEC) && defined(__x86_64__)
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

namespace eqconv {

namespace {

void apply_each(const PositionTransform& transform, std::span<const double> ra, std::span<const double> dec,
                std::span<double> ra_out, std::span<double> dec_out) {
    for (std::size_t k = 0; k < ra.size(); ++k) {
        const RaDec p = transform.apply({ra[k], dec[k]});
        ra_out[k] = p.ra_deg;
        dec_out[k] = p.dec_deg;
    }
}

#if defined(EQCONV_VECTOR_ROTATION)

// Beyond this |z| the turned direction is within 0.57 degree of a pole.
constexpr double near_pole = 0.99995;

bool vector_functions_available() noexcept {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

// Four positions turned, each lane as the scalar code does it (the
// multiplications and additions in the same order, no fused multiply-add),
// into alpha and delta.  Returns, as bits, the lanes the scalar path must
// redo: those that landed near a pole, and those given outside the
// ordinary ranges or as NaN.
__attribute__((target("avx2"), always_inline)) inline unsigned turn4(const Matrix3& r, bool newcomb, bool e_terms,
                                                                     const double* ra, const double* dec,
                                                                     __m256d& alpha, __m256d& delta) {
    const __m256d zero = _mm256_setzero_pd();
    const __m256d sign = _mm256_set1_pd(-0.0);
    const __m256d scale = _mm256_set1_pd(radians_per_degree);
    const __m256d ra_in = _mm256_loadu_pd(ra);
    const __m256d dec_in = _mm256_loadu_pd(dec);
    const __m256d ordinary =
        _mm256_and_pd(_mm256_cmp_pd(_mm256_andnot_pd(sign, ra_in), _mm256_set1_pd(720.0), _CMP_LE_OQ),
                      _mm256_cmp_pd(_mm256_andnot_pd(sign, dec_in), _mm256_set1_pd(90.0), _CMP_LE_OQ));
    const __m256d a = _mm256_mul_pd(ra_in, scale);
    const __m256d d = _mm256_mul_pd(dec_in, scale);
    const __m256d cos_d = _ZGVdN4v_cos(d);
    __m256d v[3] = {_mm256_mul_pd(_ZGVdN4v_cos(a), cos_d), _mm256_mul_pd(_ZGVdN4v_sin(a), cos_d), _ZGVdN4v_sin(d)};
    if (e_terms) {
        // eraFk45z: p = A - (r0 . A) r0, then r0 - p.
        const Vector3& e = frames_detail::fk4_e_terms;
        __m256d dot = zero;
        for (int k = 0; k < 3; ++k) dot = _mm256_add_pd(dot, _mm256_mul_pd(v[k], _mm256_set1_pd(e[k])));
        const __m256d minus_dot = _mm256_xor_pd(dot, sign);
        for (int k = 0; k < 3; ++k) {
            const __m256d p = _mm256_add_pd(_mm256_set1_pd(e[k]), _mm256_mul_pd(minus_dot, v[k]));
            v[k] = _mm256_sub_pd(v[k], p);
        }
    }
    __m256d w[3];
    for (int j = 0; j < 3; ++j) {
        const __m256d sum = _mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(r.m[j][0]), v[0]),
                                          _mm256_mul_pd(_mm256_set1_pd(r.m[j][1]), v[1]));
        w[j] = _mm256_add_pd(sum, _mm256_mul_pd(_mm256_set1_pd(r.m[j][2]), v[2]));
    }
    const __m256d full_turn = _mm256_set1_pd(360.0);
    if (newcomb) {
        // rotate_ra_dec: atan2(y, x) / (pi / 180), plus 360 once if
        // negative; asin(z limited to [-1, 1]) / (pi / 180).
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
        const __m256d to_degrees = _mm256_set1_pd(degrees_per_radian);
        const __m256d d2 = _mm256_add_pd(_mm256_mul_pd(w[0], w[0]), _mm256_mul_pd(w[1], w[1]));
        __m256d theta = _ZGVdN4vv_atan2(w[1], w[0]);
        theta = _mm256_blendv_pd(theta, zero, _mm256_cmp_pd(d2, zero, _CMP_EQ_OQ));
        __m256d phi = _ZGVdN4vv_atan2(w[2], _mm256_sqrt_pd(d2));
        phi = _mm256_blendv_pd(phi, zero, _mm256_cmp_pd(w[2], zero, _CMP_EQ_OQ));
        alpha = _mm256_mul_pd(theta, to_degrees);
        alpha = _mm256_blendv_pd(alpha, _mm256_add_pd(alpha, full_turn), _mm256_cmp_pd(alpha, zero, _CMP_LT_OQ));
        alpha = _mm256_blendv_pd(alpha, _mm256_sub_pd(alpha, full_turn), _mm256_cmp_pd(alpha, full_turn, _CMP_GE_OQ));
        alpha = _mm256_add_pd(alpha, zero);
        delta = _mm256_mul_pd(phi, to_degrees);
        delta = _mm256_min_pd(_mm256_max_pd(delta, _mm256_set1_pd(-90.0)), _mm256_set1_pd(90.0));
        delta = _mm256_add_pd(delta, zero);
    }
    const __m256d pole = _mm256_cmp_pd(_mm256_andnot_pd(sign, w[2]), _mm256_set1_pd(near_pole), _CMP_GT_OQ);
    const int near_a_pole = _mm256_movemask_pd(pole);
    const int unusual = _mm256_movemask_pd(ordinary) ^ 0xF;
    return static_cast<unsigned>(near_a_pole | unusual);
}

// The n positions of ra and dec into ra_out and dec_out, which may be
// ra and dec themselves.
__attribute__((target("avx2"))) void turn_all(const PositionTransform& transform, const Matrix3& r, bool newcomb,
                                              bool e_terms, const double* ra, const double* dec, double* ra_out,
                                              double* dec_out, std::size_t n) {
    // A lane to redo from the inputs kept, in case the outputs are the inputs.
    const auto redo = [&](unsigned lanes, const double* kept_ra, const double* kept_dec, std::size_t first,
                          std::size_t count) {
        for (std::size_t lane = 0; lane < count; ++lane) {
            if ((lanes >> lane & 1u) == 0) continue;
            const RaDec p = transform.apply({kept_ra[lane], kept_dec[lane]});
            ra_out[first + lane] = p.ra_deg;
            dec_out[first + lane] = p.dec_deg;
        }
    };
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        __m256d alpha;
        __m256d delta;
        const unsigned lanes = turn4(r, newcomb, e_terms, ra + i, dec + i, alpha, delta);
        double kept_ra[4];
        double kept_dec[4];
        if (lanes != 0) {
            _mm256_storeu_pd(kept_ra, _mm256_loadu_pd(ra + i));
            _mm256_storeu_pd(kept_dec, _mm256_loadu_pd(dec + i));
        }
        _mm256_storeu_pd(ra_out + i, alpha);
        _mm256_storeu_pd(dec_out + i, delta);
        if (lanes != 0) redo(lanes, kept_ra, kept_dec, i, 4);
    }
    if (i < n) {
        // The last one to three, in lanes of their own.
        const std::size_t count = n - i;
        double in_ra[4] = {0.0, 0.0, 0.0, 0.0};
        double in_dec[4] = {0.0, 0.0, 0.0, 0.0};
        for (std::size_t k = 0; k < count; ++k) {
            in_ra[k] = ra[i + k];
            in_dec[k] = dec[i + k];
        }
        __m256d alpha;
        __m256d delta;
        const unsigned lanes = turn4(r, newcomb, e_terms, in_ra, in_dec, alpha, delta);
        double out_ra[4];
        double out_dec[4];
        _mm256_storeu_pd(out_ra, alpha);
        _mm256_storeu_pd(out_dec, delta);
        for (std::size_t k = 0; k < count; ++k) {
            ra_out[i + k] = out_ra[k];
            dec_out[i + k] = out_dec[k];
        }
        if (lanes != 0) redo(lanes, in_ra, in_dec, i, count);
    }
}

#endif

}  // namespace

void PositionTransform::apply(std::span<const double> ra, std::span<const double> dec, std::span<double> ra_out,
                              std::span<double> dec_out, Evaluation evaluation) const noexcept {
#if defined(EQCONV_VECTOR_ROTATION)
    static const bool available = vector_functions_available();
    if (evaluation == Evaluation::fast && vector_route_ && available) {
        const bool newcomb = route_ == Route::newcomb;
        const bool e_terms = route_ == Route::fk4_to_fk5 || route_ == Route::fk4_to_fk5_then_rotation;
        turn_all(*this, vector_matrix_, newcomb, e_terms, ra.data(), dec.data(), ra_out.data(), dec_out.data(),
                 ra.size());
        return;
    }
#else
    (void)evaluation;
#endif
    apply_each(*this, ra, dec, ra_out, dec_out);
}

}  // namespace eqconv
