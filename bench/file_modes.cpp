// Throughput and peak memory of the two file modes, run through the real
// program on generated files of 1,000,000 lines each.
//
//   eqconv_bench [program [runs [lines]]]
//
// program: the eqconv executable (default, or "": the one built with this bench);
// runs:    runs of each measurement, the median is shown (default 5);
// lines:   lines of each generated file (default 1,000,000).
//
// Each run is a child process of its own, answers on standard input and
// standard output thrown away; its wall time is taken around fork and wait,
// its peak resident memory from wait4.  A plain byte copy of the same input
// file, done in a child process the same way, is the floor: no program that
// reads and writes every byte can be faster.  Files live in a temporary
// directory that is removed at the end.
#include "measure.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace eqconv::bench;

// A WQF data file: a header line, then data lines with the right ascension
// and declination at their columns and other data around them.
void write_wqf(const std::string& path, long lines) {
    std::FILE* f = create_input(path);
    Sequence r;
    std::fprintf(f, "WQF data file, equinox 1950.0, generated\r\n");
    for (long i = 1; i < lines; ++i) {
        const unsigned h = r.next(24), m = r.next(60), cs = r.next(6000);
        const unsigned d = r.next(90), dm = r.next(60), ds = r.next(600);
        const char sign = r.next(2) ? '-' : ' ';
        std::fprintf(f, "%06ld%2u%3u%3u.%02u  12%c%2u%3u%3u.%01u  %5.2f %4u %08ld  mag %+.1f\r\n", i % 1000000, h, m,
                     cs / 100, cs % 100, sign, d, dm, ds / 10, ds % 10, r.next(7000) / 100.0, r.next(9999), i,
                     r.next(100) / 10.0 - 5.0);
    }
    std::fclose(f);
}

// A summary orbit file: a header line with the "(1950)" label, then 78-byte
// lines with the radiant and the three angular elements.
void write_summary(const std::string& path, long lines) {
    std::FILE* f = create_input(path);
    Sequence r;
    std::fprintf(f, "ID     DATE     TIME   Co.Rad(1950)  SD   VG    a     e     q\r\n");
    for (long i = 1; i < lines; ++i) {
        const double alpha = r.next(3600) / 10.0, delta = r.next(1800) / 10.0 - 90.0;
        const double omega = r.next(3600) / 10.0, node = r.next(3600) / 10.0, incl = r.next(1800) / 10.0;
        std::fprintf(f, "X%05ld 1992%02u%02u %02u%02u%02u%6.1f%6.1f %3.1f %4.1f %4.2f %5.3f %5.3f%6.1f%6.1f%6.1f\r\n",
                     i % 100000, 1 + r.next(12), 1 + r.next(28), r.next(24), r.next(60), r.next(60), alpha, delta,
                     r.next(90) / 10.0, 10.0 + r.next(600) / 10.0, 0.5 + r.next(400) / 100.0, r.next(1000) / 1000.0,
                     r.next(1000) / 1000.0, omega, node, incl);
    }
    std::fclose(f);
}

struct Mode {
    const char* name;
    const char* answer;
    void (*generate)(const std::string&, long);
    double target;  // lines per second
};

}  // namespace

int main(int argc, char** argv) {
    const Arguments arguments = read_arguments(argc, argv, EQCONV_EXE, 2L);
    const std::string& program = arguments.program;
    const int runs = arguments.runs;
    const long lines = arguments.count;

    const Mode modes[] = {
        {"WQF data file (4)", "4", write_wqf, 1000000.0},
        {"summary orbit file (3)", "3", write_summary, 500000.0},
    };
    int status = 0;
    try {
        const ScratchDirectory scratch;
        const std::string& dir = scratch.path();
        std::printf("program: %s\nlines per file: %ld, runs: %d (medians shown)\n\n", program.c_str(), lines, runs);
        std::printf("%-24s %9s %12s %9s %9s %12s %8s %8s\n", "mode", "seconds", "lines/s", "peak MB", "copy s",
                    "copy lines/s", "x copy", "target");
        for (const Mode& mode : modes) {
            const std::string in = dir + "/in.dat";
            const std::string out = dir + "/out.dat";
            const std::string answers = dir + "/answers";
            mode.generate(in, lines);
            {
                std::ofstream a(answers, std::ios::binary);
                a << mode.answer << "\nin.dat\nout.dat\n";
            }
            std::vector<double> times;
            std::vector<double> copies;
            long peak_kb = 0;
            for (int i = 0; i < runs; ++i) {
                fs::remove(out);
                const Measure m = run_program(program, {}, dir, answers, "/dev/null");
                if (count_lines(out) != lines) throw std::runtime_error(std::string(mode.name) + ": output lines differ");
                times.push_back(m.seconds);
                peak_kb = std::max(peak_kb, m.peak_kb);
                fs::remove(out);
                copies.push_back(run_copy(in, out).seconds);
            }
            const double t = median(times);
            const double c = median(copies);
            const double rate = lines / t;
            std::printf("%-24s %9.3f %12.0f %9.1f %9.3f %12.0f %8.1f %8s\n", mode.name, t, rate, peak_kb / 1024.0, c,
                        lines / c, t / c, rate >= mode.target ? "met" : "MISSED");
            fs::remove(in);
            fs::remove(out);
        }
        std::printf("\ntargets: WQF >= 1,000,000 lines/s, summary orbit >= 500,000 lines/s, peak < 16 MB\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "eqconv_bench: %s\n", e.what());
        status = 1;
    }
    return status;
}
