// The picture commands on a generated GMN trajectory summary of 1,000,000
// rows, beside the table command converting the same file to B1950.
//
//   eqconv_pictures_bench [program [runs [rows]]]
//
// program: the eqconv executable (default, or "": the one built with this bench);
// runs:    runs of each measurement, the median is shown (default 5);
// rows:    data rows of the generated file (default 1,000,000).
//
// Each run is a child process of its own, the file on standard input and
// standard output into a file; processor time (user and system) and peak
// resident memory from wait4.  The target: a map of the rows drawn in at
// most 2 times the processor time of 'table --to=B1950' on them, in the
// same memory for a file ten times shorter.
#include "gmn_summary.hpp"
#include "measure.hpp"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

using namespace eqconv::bench;

int main(int argc, char** argv) {
    const Arguments arguments = read_arguments(argc, argv, EQCONV_EXE, 1L);
    const long rows = arguments.count;
    int status = 0;
    try {
        const ScratchDirectory scratch;
        const std::string& dir = scratch.path();
        const std::string in = dir + "/traj_summary.txt", small = dir + "/small.txt", out = dir + "/out";
        write_gmn(in, rows);
        write_gmn(small, std::max(1L, rows / 10));
        std::printf("program: %s\nrows: %ld (%.0f MB), runs: %d (medians shown)\n\n", arguments.program.c_str(), rows,
                    static_cast<double>(std::filesystem::file_size(in)) / 1e6, arguments.runs);
        struct Command {
            const char* name;
            std::vector<std::string> args;
        };
        const std::vector<Command> commands = {
            {"table -q --to=B1950", {"table", "-q", "--to=B1950"}},
            {"map (points, by shower)", {"map", "--color=shower"}},
            {"map (points, by Vg, hammer)", {"map", "--color=vg", "--projection=hammer"}},
            {"map --kind=density", {"map", "--kind=density"}},
            {"activity --csv", {"activity", "--csv"}},
        };
        std::printf("%-30s %9s %9s %9s %11s %9s\n", "", "wall s", "cpu s", "cpu ratio", "peak MB", "out MB");
        double reference = 0.0;
        for (const Command& c : commands) {
            std::vector<double> wall, cpu;
            long peak_kb = 0;
            for (int i = 0; i < arguments.runs; ++i) {
                const Measure m = run_program(arguments.program, c.args, "", in, out);
                wall.push_back(m.seconds);
                cpu.push_back(m.cpu_seconds);
                peak_kb = std::max(peak_kb, m.peak_kb);
            }
            const double out_mb = static_cast<double>(std::filesystem::file_size(out)) / 1e6;
            const long small_kb = run_program(arguments.program, c.args, "", small, out).peak_kb;
            const double w = median(wall), p = median(cpu);
            if (reference == 0.0) reference = p;
            std::printf("%-30s %9.3f %9.3f %9.2f %5.1f/%5.1f %9.1f\n", c.name, w, p, p / reference, peak_kb / 1024.0,
                        small_kb / 1024.0, out_mb);
        }
        std::printf("\ncpu ratio: to 'table --to=B1950' (target for map: <= 2); peak MB: %ld rows / %ld rows\n", rows,
                    std::max(1L, rows / 10));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "eqconv_pictures_bench: %s\n", e.what());
        status = 1;
    }
    return status;
}
