// The D-criteria over 10,000 x 10,000 orbit pairs: the library's comparison
// over sets (compare_orbits, both cores, the pairs with D <= 0.2 passed
// on) beside a plain loop of the same pair function on one thread,
// counting the same pairs.  Medians of 3 runs of each, as a ratio.
//   eqconv_d_criteria_bench [N [RUNS]]    N x N pairs (default 10000), RUNS
//                                         runs of each (default 3)
#include "eqconv/d_criteria.hpp"

#include "measure.hpp"

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <thread>
#include <vector>

namespace {

using eqconv::OrbitShape;

std::vector<OrbitShape> orbits(eqconv::bench::Sequence& s, std::size_t n) {
    std::vector<OrbitShape> v;
    v.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        v.push_back({0.05 + s.next(1000) * 1e-3, s.next(1000) * 1e-3, s.next(360000) * 1e-3, s.next(360000) * 1e-3,
                     s.next(180000) * 1e-3});
    }
    return v;
}

double seconds_of(const std::function<void()>& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    eqconv::bench::Sequence s;
    const std::size_t n = argc > 1 ? std::stoul(argv[1]) : 10000;
    const int runs = argc > 2 ? std::stoi(argv[2]) : 3;
    const std::vector<OrbitShape> a = orbits(s, n);
    const std::vector<OrbitShape> b = orbits(s, n);
    const double threshold = 0.2;
    std::printf("%zu x %zu pairs, D <= %.1f, %u hardware threads\n", n, n, threshold,
                std::thread::hardware_concurrency());
    for (const auto& [name, criterion] : {std::pair{"D_SH", eqconv::DCriterion::southworth_hawkins},
                                          std::pair{"D_D", eqconv::DCriterion::drummond},
                                          std::pair{"D_H", eqconv::DCriterion::jopek}}) {
        std::vector<double> loop_times;
        std::vector<double> set_times;
        std::size_t loop_count = 0;
        std::size_t set_count = 0;
        for (int run = 0; run < runs; ++run) {
            loop_times.push_back(seconds_of([&] {
                loop_count = 0;
                for (const OrbitShape& x : a)
                    for (const OrbitShape& y : b)
                        if (eqconv::d_criterion(criterion, x, y) <= threshold) ++loop_count;
            }));
            set_times.push_back(seconds_of([&] {
                set_count = 0;
                eqconv::PairSelection select;
                select.below = threshold;
                eqconv::compare_orbits(a, b, criterion, select,
                                       [&](std::span<const eqconv::OrbitPair> p) { set_count += p.size(); });
            }));
        }
        if (loop_count != set_count) {
            std::printf("%s: the counts differ: %zu and %zu\n", name, loop_count, set_count);
            return 1;
        }
        const double loop = eqconv::bench::median(loop_times);
        const double set = eqconv::bench::median(set_times);
        std::printf("%-5s %zu pairs selected; compare_orbits / plain loop: %.2f (medians of %d)\n", name, set_count,
                    set / loop, runs);
        std::fflush(stdout);
    }
    return 0;
}
