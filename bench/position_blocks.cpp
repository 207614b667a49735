// PositionTransform on spans of 1,000,000 positions beside a hand-written
// vector kernel (hand_kernel.hpp): the same libmvec functions with no
// read-back rules, no check near the poles and no scalar path, the least
// such a loop can do.  Five routes: Newcomb between plain years, IAU 2006
// from J2000 to a date, B1950 to J2000 and B1950 to a date (E-terms and one
// matrix, in the kernel too), and J2000 to B1950 (one matrix and the E-terms
// added twice, two more square roots; the kernel's removal stands in for
// them).  For each: the library's span form (`fast`,
// the best variant), each variant the processor has (AVX-512, AVX2, scalar),
// `exact`, and the kernel with AVX2 and AVX-512.  Processor time, medians of
// RUNS runs taking turns, as ratios.  The lines "kernel FROM TO MS" give the
// fastest kernel's median for bench/python_precession.py.  Then
// EclipticTransform::elements on spans of as many orbits (their poles
// spread over the sphere) on three routes: the dialogue's 1950 -> 2000,
// J2000 -> a date and B1950 -> a date; the span form (`fast`), each vector
// variant and `exact` (elements() for each orbit).
//   eqconv_position_blocks_bench [N [RUNS]]   default 1000000 and 5
#include "eqconv/epoch.hpp"
#include "eqconv/frames.hpp"

#include "frames/vector_blocks.hpp"
#include "hand_kernel.hpp"
#include "measure.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using eqconv::frames_detail::VectorVariant;

double cpu_seconds_of(const std::function<void()>& f) {
    const std::clock_t start = std::clock();
    f();
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The span form of EclipticTransform::elements against elements() for each
// orbit (`exact`), with each vector variant.
void time_elements(std::size_t n, int runs, bool avx512) {
    eqconv::bench::Sequence s;
    std::vector<double> omega(n), node(n), incl(n), omega_out(n), node_out(n), incl_out(n);
    for (std::size_t k = 0; k < n; ++k) {
        omega[k] = s.next(360000000) * 1e-6;
        node[k] = s.next(360000000) * 1e-6;
        incl[k] = std::acos(s.next(2000000001) * 1e-9 - 1.0) * eqconv::degrees_per_radian;
    }
    std::printf("\n%zu orbits, EclipticTransform::elements on spans\n", n);
    for (const auto& [from, to] : {std::pair{"1950", "2000"}, std::pair{"J2000", "2100-01-01"},
                                   std::pair{"B1950", "2100-01-01"}}) {
        const eqconv::EclipticTransform t(eqconv::parse_epoch(from), eqconv::parse_epoch(to));
        const auto variant = [&](VectorVariant v) {
            return [&, v] {
                eqconv::frames_detail::VariantAccess::elements(t, v, omega, node, incl, omega_out, node_out,
                                                               incl_out);
            };
        };
        std::vector<std::function<void()>> calls = {
            [&] { t.elements(omega, node, incl, omega_out, node_out, incl_out); },
            variant(avx512 ? VectorVariant::avx512 : VectorVariant::avx2),
            variant(VectorVariant::avx2),
            [&] {
                t.elements(omega, node, incl, omega_out, node_out, incl_out,
                           eqconv::PositionTransform::Evaluation::exact);
            },
        };
        std::vector<std::vector<double>> times(calls.size());
        for (int k = 0; k < runs; ++k) {
            for (std::size_t j = 0; j < calls.size(); ++j) times[j].push_back(cpu_seconds_of(calls[j]));
        }
        std::vector<double> m;
        for (const auto& v : times) m.push_back(median(v));
        std::printf("\n%s -> %s elements\n", from, to);
        std::printf("  library fast %6.1f ms  AVX-512 %6.1f  AVX2 %6.1f  exact %6.1f\n", m[0] * 1e3,
                    avx512 ? m[1] * 1e3 : NAN, m[2] * 1e3, m[3] * 1e3);
        std::printf("  ratios: fast / exact %.3f  AVX2 / exact %.3f  AVX-512 / AVX2 %.2f\n", m[0] / m[3],
                    m[2] / m[3], m[1] / m[2]);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t n = (argc > 1 ? std::stoul(argv[1]) : 1000000) / 8 * 8;
    const int runs = argc > 2 ? std::stoi(argv[2]) : 5;
    eqconv::bench::Sequence s;
    std::vector<double> ra(n), dec(n), ra_out(n), dec_out(n);
    for (std::size_t k = 0; k < n; ++k) {
        ra[k] = s.next(360000000) * 1e-6;
        dec[k] = std::asin(s.next(2000000001) * 1e-9 - 1.0) * eqconv::degrees_per_radian;
    }
    using eqconv::frames_detail::variant_available;
    const bool avx512 = variant_available(VectorVariant::avx512);
    const bool avx2 = variant_available(VectorVariant::avx2);
    std::printf("%zu positions, processor time, medians of %d runs taking turns; AVX-512 %s, AVX2 %s\n", n, runs,
                avx512 ? "yes" : "no", avx2 ? "yes" : "no");
    if (!avx2) return 0;
    struct Case {
        const char* from;
        const char* to;
        bool e_terms;
    };
    for (const Case c : {Case{"1950", "2000", false}, Case{"J2000", "2100-01-01", false},
                         Case{"B1950", "J2000", true}, Case{"B1950", "2100-01-01", true},
                         Case{"J2000", "B1950", true}}) {
        const eqconv::PositionTransform t(eqconv::parse_epoch(c.from), eqconv::parse_epoch(c.to));
        // The kernel's matrix: the transform's rotation, or the identity for
        // the routes through B1950 (the kernel's numbers are not compared).
        const eqconv::Matrix3 r = t.rotation().value_or(eqconv::identity_matrix);
        const auto variant = [&](VectorVariant v) {
            return [&t, &ra, &dec, &ra_out, &dec_out, v] {
                eqconv::frames_detail::VariantAccess::apply(t, v, ra, dec, ra_out, dec_out);
            };
        };
        std::vector<std::function<void()>> calls = {
            [&] { t.apply(ra, dec, ra_out, dec_out); },
            variant(avx512 ? VectorVariant::avx512 : VectorVariant::avx2),
            variant(VectorVariant::avx2),
            variant(VectorVariant::scalar),
            [&] { t.apply(ra, dec, ra_out, dec_out, eqconv::PositionTransform::Evaluation::exact); },
            [&] { eqconv::bench::hand_kernel_avx2(r, c.e_terms, ra.data(), dec.data(), ra_out.data(), dec_out.data(), n); },
            [&] {
                if (avx512)
                    eqconv::bench::hand_kernel_avx512(r, c.e_terms, ra.data(), dec.data(), ra_out.data(),
                                                      dec_out.data(), n);
            },
        };
        std::vector<std::vector<double>> times(calls.size());
        for (int k = 0; k < runs; ++k) {
            for (std::size_t j = 0; j < calls.size(); ++j) times[j].push_back(cpu_seconds_of(calls[j]));
        }
        std::vector<double> m;
        for (const auto& v : times) m.push_back(median(v));
        const double kernel = avx512 ? m[6] : m[5];
        std::printf("\n%s -> %s\n", c.from, c.to);
        std::printf("  library fast %6.1f ms  AVX-512 %6.1f  AVX2 %6.1f  scalar %6.1f  exact %6.1f\n", m[0] * 1e3,
                    avx512 ? m[1] * 1e3 : NAN, m[2] * 1e3, m[3] * 1e3, m[4] * 1e3);
        std::printf("  kernel AVX2 %6.1f ms  AVX-512 %6.1f ms\n", m[5] * 1e3, avx512 ? m[6] * 1e3 : NAN);
        std::printf("  ratios: AVX-512 / AVX2 %.2f  AVX2 / scalar %.3f  fast / scalar %.3f\n", m[1] / m[2],
                    m[2] / m[3], m[0] / m[3]);
        std::printf("          library AVX2 / kernel AVX2 %.2f  library fast / kernel of its width %.2f\n",
                    m[2] / m[5], m[0] / kernel);
        std::printf("kernel %s %s %.6f\n", c.from, c.to, kernel * 1e3);
    }
    time_elements(n, runs, avx512);
    return 0;
}
