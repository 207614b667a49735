// Throughput and peak memory of `eqconv radec`, `sollong` and `elements`,
// run through the real program on generated lists of 1,000,000 lines, beside
// another build of the program (the one before a change, for a ratio taken
// in the same hour) and a plain byte copy of the same input.
//
//   eqconv_value_commands_bench [program [runs [lines [other]]]]
//
// program: the eqconv executable (default, or "": the one built with this bench);
// runs:    runs of each measurement, the median is shown (default 5);
// lines:   lines of the generated input (default 1,000,000);
// other:   an eqconv executable to time beside it (optional).
//
// Each run is a child process of its own with the input file on standard
// input and the output into a file (bench/measure.hpp); the program, the
// other one and the byte copy take turns, so that the load of a shared
// machine falls on all alike.  The outputs of the two programs are compared
// byte for byte.  Files live in a temporary directory removed at the end.
#include "measure.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace eqconv::bench;

// Solar longitudes with an annotation: "123.456789 n1234".
void write_longitudes(const std::string& path, long lines) {
    std::FILE* f = create_input(path);
    Sequence r;
    std::fprintf(f, "# solar longitude (degrees)\n");
    for (long i = 1; i < lines; ++i) std::fprintf(f, "%u.%06u n%ld\n", r.next(360), r.next(1000000), i);
    std::fclose(f);
}

// omega, Omega and i with an annotation: "123.456789 45.678901 12.345678 n1234".
void write_orbits(const std::string& path, long lines) {
    std::FILE* f = create_input(path);
    Sequence r;
    std::fprintf(f, "# omega Omega i (degrees)\n");
    for (long i = 1; i < lines; ++i)
        std::fprintf(f, "%u.%06u %u.%06u %u.%06u n%ld\n", r.next(360), r.next(1000000), r.next(360),
                     r.next(1000000), r.next(180), r.next(1000000), i);
    std::fclose(f);
}

std::string contents(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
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
    const std::string other = argc > 4 ? std::filesystem::absolute(argv[4]).string() : std::string();
    const int runs = arguments.runs;
    const long lines = arguments.count;

    const Case cases[] = {
        {"radec 1950 2000", {"radec"}, write_degrees},
        {"radec B1950 J2000", {"radec", "--from", "B1950", "--to", "J2000"}, write_degrees},
        {"sollong B1950 J2000", {"sollong", "--from", "B1950", "--to", "J2000"}, write_longitudes},
        {"sollong J2000 date", {"sollong", "--from", "J2000", "--to", "2026-12-14"}, write_longitudes},
        {"elements 1950 2000", {"elements"}, write_orbits},
        {"elements B1950 J2000", {"elements", "--from", "B1950", "--to", "J2000"}, write_orbits},
        {"elements J2000 date", {"elements", "--from", "J2000", "--to", "2026-12-14"}, write_orbits},
    };
    int status = 0;
    try {
        const ScratchDirectory scratch;
        const std::string& dir = scratch.path();
        std::printf("program: %s\nother: %s\nlines: %ld, runs: %d (medians shown)\n\n", program.c_str(),
                    other.empty() ? "-" : other.c_str(), lines, runs);
        std::printf("%-22s %9s %9s %9s %9s %8s\n", "command", "seconds", "other s", "x other", "x copy", "peak MB");
        const std::string in = dir + "/in.txt";
        const std::string out = dir + "/out.txt";
        const std::string other_out = dir + "/other.txt";
        void (*generated)(const std::string&, long) = nullptr;
        for (const Case& c : cases) {
            if (c.generate != generated) c.generate(in, lines);
            generated = c.generate;
            std::vector<double> times;
            std::vector<double> others;
            std::vector<double> copies;
            long peak_kb = 0;
            for (int i = 0; i < runs; ++i) {
                timed_run(program, c.args, in, out, lines, c.name, times, peak_kb);
                if (!other.empty()) {
                    others.push_back(run_program(other, c.args, "", in, other_out).seconds);
                    if (i == 0 && contents(out) != contents(other_out))
                        throw std::runtime_error(std::string(c.name) + ": the two programs' outputs differ");
                }
                copies.push_back(run_copy(in, out).seconds);
            }
            const double t = median(times);
            if (!other.empty()) {
                const double o = median(others);
                std::printf("%-22s %9.3f %9.3f %9.2f %9.1f %8.1f\n", c.name, t, o, t / o, t / median(copies),
                            peak_kb / 1024.0);
            } else {
                std::printf("%-22s %9.3f %9s %9s %9.1f %8.1f\n", c.name, t, "-", "-", t / median(copies),
                            peak_kb / 1024.0);
            }
            std::fflush(stdout);
        }
        std::printf("\nx other: the median of the program over the other's; x copy: over a plain byte copy\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "eqconv_value_commands_bench: %s\n", e.what());
        status = 1;
    }
    return status;
}
