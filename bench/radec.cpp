// Throughput and peak memory of `eqconv radec`, run through the real program
// on a generated list of 1,000,000 positions, one a line, in the forms a
// pipeline feeds it, beside a plain loop that does the least such a program
// must do (eqconv_plain_radec_loop: from_chars, one fixed rotation with the
// scalar sin, cos, atan2 and asin, six decimals written from integers, and
// the same loop writing with to_chars).
//
//   eqconv_radec_bench [program [runs [lines]]]
//
// program: the eqconv executable (default, or "": the one built with this bench);
// runs:    runs of each measurement, the median is shown (default 5);
// lines:   lines of the generated input (default 1,000,000).
//
// As in the file-mode bench: each run is a child process of its own with the
// input file on standard input and the output into a file, its wall time
// taken around fork and wait and its peak resident memory from wait4; the
// runs of the program, of the loop and of a plain byte copy of the same
// input take turns, so that the load of a shared machine falls on all
// alike.  Shown: medians, and the program's median over the loop's.
// Files live in a temporary directory that is removed at the end.
#include "measure.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace eqconv::bench;

// Sexagesimal with colons: "12:34:56.78 -12:34:56.7".
void write_sexagesimal(const std::string& path, long lines) {
    std::FILE* f = create_input(path);
    Sequence r;
    std::fprintf(f, "# alpha delta (h:m:s d:m:s), 1950.0\n");
    for (long i = 1; i < lines; ++i)
        std::fprintf(f, "%02u:%02u:%02u.%02u %c%02u:%02u:%02u.%u\n", r.next(24), r.next(60), r.next(60), r.next(100),
                     r.next(2) ? '-' : '+', r.next(90), r.next(60), r.next(60), r.next(10));
    std::fclose(f);
}

struct Case {
    const char* name;
    std::vector<std::string> args;
    void (*generate)(const std::string&, long);
    bool beside_loop;  // input the plain loop reads (degrees)
};

}  // namespace

int main(int argc, char** argv) {
    const Arguments arguments = read_arguments(argc, argv, EQCONV_EXE, 2L);
    const std::string& program = arguments.program;
    const std::string loop = std::filesystem::absolute(EQCONV_PLAIN_LOOP).string();
    const int runs = arguments.runs;
    const long lines = arguments.count;

    const Case cases[] = {
        {"1950 -> 2000", {"radec"}, write_degrees, true},
        {"B1950 -> J2000", {"radec", "--from", "B1950", "--to", "J2000"}, write_degrees, true},
        {"J2000 -> B1950", {"radec", "--from", "J2000", "--to", "B1950"}, write_degrees, true},
        {"J2000 -> 2026-12-14", {"radec", "--from", "J2000", "--to", "2026-12-14"}, write_degrees, true},
        {"h:m:s in and out", {"radec", "--out", "hms"}, write_sexagesimal, false},
    };
    int status = 0;
    try {
        const ScratchDirectory scratch;
        const std::string& dir = scratch.path();
        std::printf("program: %s\nloop: %s\nlines: %ld, runs: %d (medians shown)\n\n", program.c_str(),
                    loop.c_str(), lines, runs);
        std::printf("%-20s %9s %9s %9s %9s %9s %9s %8s\n", "radec", "seconds", "loop s", "x loop", "to_chars s",
                    "x to_ch", "x copy", "peak MB");
        const std::string in = dir + "/in.txt";
        const std::string out = dir + "/out.txt";
        void (*generated)(const std::string&, long) = nullptr;
        for (const Case& c : cases) {
            if (c.generate != generated) c.generate(in, lines);
            generated = c.generate;
            std::vector<double> times;
            std::vector<double> loops;
            std::vector<double> to_chars;
            std::vector<double> copies;
            long peak_kb = 0;
            for (int i = 0; i < runs; ++i) {
                timed_run(program, c.args, in, out, lines, c.name, times, peak_kb);
                if (c.beside_loop) {
                    loops.push_back(run_program(loop, {}, "", in, out).seconds);
                    to_chars.push_back(run_program(loop, {"to_chars"}, "", in, out).seconds);
                }
                copies.push_back(run_copy(in, out).seconds);
            }
            const double t = median(times);
            if (c.beside_loop) {
                const double l = median(loops);
                const double tc = median(to_chars);
                std::printf("%-20s %9.3f %9.3f %9.2f %9.3f %9.2f %9.1f %8.1f\n", c.name, t, l, t / l, tc, t / tc,
                            t / median(copies), peak_kb / 1024.0);
            } else {
                std::printf("%-20s %9.3f %9s %9s %9s %9s %9.1f %8.1f\n", c.name, t, "-", "-", "-", "-",
                            t / median(copies), peak_kb / 1024.0);
            }
            std::fflush(stdout);
        }
        std::printf("\nx loop: the median of radec over the loop's (from_chars, scalar sin/cos/atan2/asin, one\n"
                    "matrix, digits from integers); target <= 1.2 on every route; x to_ch: over the same loop\n"
                    "writing with to_chars; x copy: over a plain byte copy\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "eqconv_radec_bench: %s\n", e.what());
        status = 1;
    }
    return status;
}
