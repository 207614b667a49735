// Threshold searches over a synthetic orbit database (gen_orbits.py: 35%
// stream members around the showers of a real GMN month, the rest
// sporadic), D_SH below 0.1 unless said:
//  - 'eqconv dcrit --below --count' and the same writing every pair, in
//    processor time, beside the plain one-thread loop over every pair
//    (floor_dcrit.cpp), run in turns; medians as ratios, and the pairs of
//    each, which must agree;
//  - the same command against another build of the program (today's
//    loop over every pair) when one is given;
//  - the library's search for D_SH and D_H with the counts of what the
//    index looked at: the fraction of all pairs whose bound was computed
//    and whose criterion was.
//   eqconv_threshold_search_bench [N [RUNS [BELOW [OTHER_PROGRAM]]]]
// N orbits (default 20000), RUNS runs of each (default 3).  Above 100,000
// orbits the plain loop is left out (it would take hours): run that size
// once by hand, with /usr/bin/time -v for the peak memory.
#include "eqconv/d_criteria.hpp"

#include "measure.hpp"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

using eqconv::bench::median;
using eqconv::bench::run_program;

std::vector<eqconv::OrbitShape> read_orbits(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);  // id,q,e,incl,peri,node
    std::vector<eqconv::OrbitShape> orbits;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string id;
        double v[5];
        char comma;
        std::getline(s, id, ',');
        s >> v[0] >> comma >> v[1] >> comma >> v[2] >> comma >> v[3] >> comma >> v[4];
        orbits.push_back({v[0], v[1], v[3], v[4], v[2]});
    }
    return orbits;
}

std::string first_line(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    const long n = argc > 1 ? std::stol(argv[1]) : 20000;
    const int runs = argc > 2 ? std::stoi(argv[2]) : 3;
    const std::string below = argc > 3 ? argv[3] : "0.1";
    const std::string other = argc > 4 ? argv[4] : "";
    const eqconv::bench::ScratchDirectory scratch;
    const std::string base = scratch.path() + "/orbits";
    const std::string generate = "python3 " EQCONV_GEN_ORBITS " " + std::to_string(n) + " " + base;
    if (std::system(generate.c_str()) != 0) throw std::runtime_error("cannot run " + generate);
    const std::string csv = base + ".csv", txt = base + ".txt", out = scratch.path() + "/out.txt";
    const std::string program = EQCONV_EXE;
    const std::vector<std::string> dcrit{"dcrit", "--below=" + below, "--from-a=J2000", "--orbit=peri,node,incl",
                                         "--q=q", "--e=e", csv};
    std::vector<std::string> count = dcrit;
    count.insert(count.begin() + 1, "--count");
    std::printf("%ld orbits, D_SH <= %s, %d runs, processor time (user + system), medians\n", n, below.c_str(), runs);

    std::vector<double> floor_s, count_s, pairs_s, other_s;
    std::string floor_pairs, count_pairs;
    long written = 0;
    for (int r = 0; r < runs; ++r) {
        if (n <= 100000) {
            floor_s.push_back(run_program(EQCONV_FLOOR_DCRIT, {below}, "", txt, out).cpu_seconds);
            floor_pairs = first_line(out);
        }
        count_s.push_back(run_program(program, count, "", "/dev/null", out).cpu_seconds);
        count_pairs = first_line(out);
        pairs_s.push_back(run_program(program, dcrit, "", "/dev/null", out).cpu_seconds);
        written = eqconv::bench::count_lines(out);
        if (!other.empty()) other_s.push_back(run_program(other, dcrit, "", "/dev/null", "/dev/null").cpu_seconds);
    }
    std::printf("  dcrit --count        %8.3f s  %s pairs\n", median(count_s), count_pairs.c_str());
    std::printf("  dcrit, pairs written %8.3f s  %ld pairs\n", median(pairs_s), written);
    if (!floor_s.empty()) {
        std::printf("  plain loop           %8.3f s  %s pairs (D < threshold, its own formula)\n", median(floor_s),
                    floor_pairs.c_str());
        std::printf("  plain loop / dcrit --count: %.1f; / dcrit writing the pairs: %.1f\n",
                    median(floor_s) / median(count_s), median(floor_s) / median(pairs_s));
    }
    if (!other_s.empty())
        std::printf("  %s / dcrit: %.1f (%.3f s)\n", other.c_str(), median(other_s) / median(pairs_s), median(other_s));

    const std::vector<eqconv::OrbitShape> orbits = read_orbits(csv);
    const double total = 0.5 * double(orbits.size()) * double(orbits.size() - 1);
    for (const auto& [criterion, name] : {std::pair{eqconv::DCriterion::southworth_hawkins, "D_SH"},
                                          std::pair{eqconv::DCriterion::jopek, "D_H"}}) {
        eqconv::SearchCounts counts;
        eqconv::PairSelection select;
        select.below = std::stod(below);
        select.counts = &counts;
        std::uint64_t pairs = 0;
        const auto start = std::chrono::steady_clock::now();
        eqconv::compare_orbits_within(orbits, criterion, select,
                                      [&](std::span<const eqconv::OrbitPair> p) { pairs += p.size(); });
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("  library %-4s %8.3f s wall  %llu pairs; bounds on %.3g of all pairs, criterion on %.3g\n",
                    name, seconds, static_cast<unsigned long long>(pairs), double(counts.bounds) / total,
                    double(counts.criteria) / total);
    }
    return 0;
}
