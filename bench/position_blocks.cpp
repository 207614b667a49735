// PositionTransform on spans of 1,000,000 positions beside a hand-written
// vector kernel: the same libmvec functions four at a time (AVX2) with no
// read-back rules, no check near the poles and no scalar path, the least
// such a loop can do.  Three routes: Newcomb between plain years, IAU 2006
// from J2000 to a date, and B1950 to J2000 (E-terms and the fixed matrix,
// in the kernel too).  Processor time, medians of RUNS runs taking turns, as
// ratios; also the library with Evaluation::exact.
//   eqconv_position_blocks_bench [N [RUNS]]   default 1000000 and 5
#include "eqconv/epoch.hpp"
#include "eqconv/frames.hpp"

#include "measure.hpp"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

extern "C" {
__attribute__((target("avx2"))) __m256d _ZGVdN4v_sin(__m256d x);
__attribute__((target("avx2"))) __m256d _ZGVdN4v_cos(__m256d x);
__attribute__((target("avx2"))) __m256d _ZGVdN4v_asin(__m256d x);
__attribute__((target("avx2"))) __m256d _ZGVdN4vv_atan2(__m256d y, __m256d x);
}

namespace {

// r applied to the directions of (ra, dec) in degrees, read back with
// atan2 and asin, alpha plus 360 where negative; with e_terms a vector
// subtracted first as in the FK4 to FK5 transformation.  n a multiple of 4.
__attribute__((target("avx2"))) void kernel(const eqconv::Matrix3& r, bool e_terms, const double* ra,
                                            const double* dec, double* ra_out, double* dec_out, std::size_t n) {
    const __m256d scale = _mm256_set1_pd(eqconv::radians_per_degree);
    const __m256d e[3] = {_mm256_set1_pd(-1.62557e-6), _mm256_set1_pd(-0.31919e-6), _mm256_set1_pd(-0.13843e-6)};
    for (std::size_t i = 0; i < n; i += 4) {
        const __m256d a = _mm256_mul_pd(_mm256_loadu_pd(ra + i), scale);
        const __m256d d = _mm256_mul_pd(_mm256_loadu_pd(dec + i), scale);
        const __m256d cd = _ZGVdN4v_cos(d);
        __m256d v[3] = {_mm256_mul_pd(_ZGVdN4v_cos(a), cd), _mm256_mul_pd(_ZGVdN4v_sin(a), cd), _ZGVdN4v_sin(d)};
        if (e_terms) {
            const __m256d dot = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(v[0], e[0]), _mm256_mul_pd(v[1], e[1])),
                                              _mm256_mul_pd(v[2], e[2]));
            for (int k = 0; k < 3; ++k) v[k] = _mm256_add_pd(_mm256_sub_pd(v[k], e[k]), _mm256_mul_pd(dot, v[k]));
        }
        __m256d w[3];
        for (int j = 0; j < 3; ++j)
            w[j] = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(r.m[j][0]), v[0]),
                                               _mm256_mul_pd(_mm256_set1_pd(r.m[j][1]), v[1])),
                                 _mm256_mul_pd(_mm256_set1_pd(r.m[j][2]), v[2]));
        __m256d alpha = _mm256_div_pd(_ZGVdN4vv_atan2(w[1], w[0]), scale);
        alpha = _mm256_blendv_pd(alpha, _mm256_add_pd(alpha, _mm256_set1_pd(360.0)),
                                 _mm256_cmp_pd(alpha, _mm256_setzero_pd(), _CMP_LT_OQ));
        _mm256_storeu_pd(ra_out + i, alpha);
        _mm256_storeu_pd(dec_out + i, _mm256_div_pd(_ZGVdN4v_asin(w[2]), scale));
    }
}

double cpu_seconds_of(const std::function<void()>& f) {
    const std::clock_t start = std::clock();
    f();
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t n = (argc > 1 ? std::stoul(argv[1]) : 1000000) / 4 * 4;
    const int runs = argc > 2 ? std::stoi(argv[2]) : 5;
    eqconv::bench::Sequence s;
    std::vector<double> ra(n), dec(n), ra_out(n), dec_out(n);
    for (std::size_t k = 0; k < n; ++k) {
        ra[k] = s.next(360000000) * 1e-6;
        dec[k] = std::asin(s.next(2000000001) * 1e-9 - 1.0) * eqconv::degrees_per_radian;
    }
    std::printf("%zu positions, processor time, medians of %d runs taking turns\n", n, runs);
    struct Case {
        const char* from;
        const char* to;
        bool e_terms;
    };
    for (const Case c : {Case{"1950", "2000", false}, Case{"J2000", "2100-01-01", false},
                         Case{"B1950", "J2000", true}}) {
        const eqconv::PositionTransform t(eqconv::parse_epoch(c.from), eqconv::parse_epoch(c.to));
        // The kernel's matrix: the transform's rotation, or for B1950 -> J2000
        // a product near ERFA's (the kernel's numbers are not compared).
        const eqconv::Matrix3 r = t.rotation().value_or(eqconv::identity_matrix);
        std::vector<double> fast, exact, plain;
        for (int k = 0; k < runs; ++k) {
            fast.push_back(cpu_seconds_of([&] { t.apply(ra, dec, ra_out, dec_out); }));
            exact.push_back(cpu_seconds_of(
                [&] { t.apply(ra, dec, ra_out, dec_out, eqconv::PositionTransform::Evaluation::exact); }));
            plain.push_back(cpu_seconds_of(
                [&] { kernel(r, c.e_terms, ra.data(), dec.data(), ra_out.data(), dec_out.data(), n); }));
        }
        std::printf("%-6s -> %-10s  library %6.1f ms  exact %6.1f ms  kernel %6.1f ms  library / kernel %.2f\n",
                    c.from, c.to, median(fast) * 1e3, median(exact) * 1e3, median(plain) * 1e3,
                    median(fast) / median(plain));
    }
    return 0;
}
