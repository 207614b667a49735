// Throughput and peak memory of `eqconv radec`, run through the real program
// on a generated list of 1,000,000 positions, one a line, in the forms a
// pipeline feeds it.
//
//   eqconv_radec_bench [program [runs [lines]]]
//
// program: the eqconv executable (default, or "": the one built with this bench);
// runs:    runs of each measurement, the median is shown (default 5);
// lines:   lines of the generated input (default 1,000,000).
//
// As in the file-mode bench: each run is a child process of its own with the
// input file on standard input and the output into a file, its wall time
// taken around fork and wait and its peak resident memory from wait4; a
// plain byte copy of the same input, done the same way, is the floor.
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

// Decimal degrees with an annotation: "123.456789 -12.345678 M 1234".
void write_degrees(const std::string& path, long lines) {
    std::FILE* f = create_input(path);
    Sequence r;
    std::fprintf(f, "# alpha delta (degrees), 1950.0\n");
    for (long i = 1; i < lines; ++i)
        std::fprintf(f, "%u.%06u %s%u.%06u M %ld\n", r.next(360), r.next(1000000), r.next(2) ? "-" : "", r.next(90),
                     r.next(1000000), i);
    std::fclose(f);
}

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
};

}  // namespace

int main(int argc, char** argv) {
    const Arguments arguments = read_arguments(argc, argv, EQCONV_EXE, 2L);
    const std::string& program = arguments.program;
    const int runs = arguments.runs;
    const long lines = arguments.count;
    constexpr double target = 1000000.0;  // lines per second

    const Case cases[] = {
        {"degrees, annotated", {"radec"}, write_degrees},
        {"h:m:s in, h:m:s out", {"radec", "--out", "hms"}, write_sexagesimal},
    };
    int status = 0;
    try {
        const ScratchDirectory scratch;
        const std::string& dir = scratch.path();
        std::printf("program: %s\nlines: %ld, runs: %d (medians shown)\n\n", program.c_str(), lines, runs);
        std::printf("%-22s %9s %12s %9s %9s %12s %8s %8s\n", "radec input", "seconds", "lines/s", "peak MB", "copy s",
                    "copy lines/s", "x copy", "target");
        for (const Case& c : cases) {
            const std::string in = dir + "/in.txt";
            const std::string out = dir + "/out.txt";
            c.generate(in, lines);
            std::vector<double> times;
            std::vector<double> copies;
            long peak_kb = 0;
            for (int i = 0; i < runs; ++i) {
                const Measure m = run_program(program, c.args, "", in, out);
                if (count_lines(out) != lines) throw std::runtime_error(std::string(c.name) + ": output lines differ");
                times.push_back(m.seconds);
                peak_kb = std::max(peak_kb, m.peak_kb);
                copies.push_back(run_copy(in, out).seconds);
            }
            const double t = median(times);
            const double copy = median(copies);
            const double rate = lines / t;
            std::printf("%-22s %9.3f %12.0f %9.1f %9.3f %12.0f %8.1f %8s\n", c.name, t, rate, peak_kb / 1024.0, copy,
                        lines / copy, t / copy, rate >= target ? "met" : "MISSED");
            fs::remove(in);
            fs::remove(out);
        }
        std::printf("\ntarget: >= 1,000,000 lines/s on one core, constant memory\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "eqconv_radec_bench: %s\n", e.what());
        status = 1;
    }
    return status;
}
