// The D-criteria over 10,000 x 10,000 orbit pairs: the library's comparison
// over sets (compare_orbits, both cores, the pairs with D <= 0.2 passed
// on), and the command 'eqconv dcrit' on the same orbits written as two csv
// tables (both cores, the same pairs written to a file), each beside a
// plain loop of the same pair function on one thread, counting the same
// pairs.  Medians of 3 runs of each, as ratios.  The command's time holds
// its start, the reading of both tables and the writing of the pairs.
//   eqconv_d_criteria_bench [N [RUNS]]    N x N pairs (default 10000), RUNS
//                                         runs of each (default 3)
#include "eqconv/d_criteria.hpp"

#include "measure.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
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

// The orbits as a csv table, every double written so that it reads back
// the same.
void write_csv(const std::string& path, const std::vector<OrbitShape>& orbits) {
    std::FILE* f = eqconv::bench::create_input(path);
    std::fprintf(f, "id,q,e,peri,node,i\n");
    for (std::size_t k = 0; k < orbits.size(); ++k) {
        const OrbitShape& o = orbits[k];
        std::fprintf(f, "o%zu,%.17g,%.17g,%.17g,%.17g,%.17g\n", k, o.q_au, o.e, o.omega_deg, o.node_deg, o.incl_deg);
    }
    if (std::fclose(f) != 0) throw std::runtime_error("cannot write " + path);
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
    const eqconv::bench::ScratchDirectory scratch;
    write_csv(scratch.path() + "/a.csv", a);
    write_csv(scratch.path() + "/b.csv", b);
    const std::string pairs_path = scratch.path() + "/pairs.txt";
    const std::string program = std::filesystem::absolute(EQCONV_EXE).string();
    struct Named {
        const char* name;
        const char* code;
        eqconv::DCriterion criterion;
    };
    for (const Named& named : {Named{"D_SH", "sh", eqconv::DCriterion::southworth_hawkins},
                               Named{"D_D", "d", eqconv::DCriterion::drummond},
                               Named{"D_H", "h", eqconv::DCriterion::jopek}}) {
        const char* const name = named.name;
        const char* const code = named.code;
        const eqconv::DCriterion criterion = named.criterion;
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
        std::vector<double> command_times;
        const std::vector<std::string> args = {"dcrit",      std::string("--criterion=") + code,
                                               "--from-a=J2000", "--from-b=J2000",
                                               "--orbit=peri,node,i", "--q=q",
                                               "--e=e",      "--below=0.2",
                                               "a.csv",      "b.csv"};
        for (int run = 0; run < runs; ++run)
            command_times.push_back(
                eqconv::bench::run_program(program, args, scratch.path(), "/dev/null", pairs_path).seconds);
        const long lines = eqconv::bench::count_lines(pairs_path);
        if (lines != static_cast<long>(loop_count)) {
            std::printf("%s: eqconv dcrit wrote %ld pairs, the loop counted %zu\n", name, lines, loop_count);
            return 1;
        }
        std::printf("%-5s eqconv dcrit / plain loop: %.2f (medians of %d)\n", name,
                    eqconv::bench::median(command_times) / loop, runs);
        std::fflush(stdout);
    }
    return 0;
}
