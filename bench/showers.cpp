// The showers command on generated GMN trajectory summaries of 200,000 and
// 1,000,000 rows, beside the table command converting the same file to
// B1950.
//
//   eqconv_showers_bench [program [runs [rows]]]
//
// program: the eqconv executable (default, or "": the one built with this bench);
// runs:    runs of each measurement, the median is shown (default 5);
// rows:    data rows of the larger file (default 1,000,000; the smaller has
//          a fifth of them).
//
// Half the meteors are drawn round rows of the built-in GMN shower table
// (within 1.5 degrees of solar longitude and 3 degrees of its radiant, Vg
// within 15%), so that they reach the score of the rows near them; the
// others are the generator's own, spread over the sky.  Each run is a child
// process of its own, the file on standard input and standard output into a
// file; processor time (user and system) from wait4.  The target: showers
// in at most 2 times the processor time of table --to=B1950, its memory
// flat (the same peak for the file of a fifth of the rows).
#include "gmn_summary.hpp"
#include "measure.hpp"

#include "eqconv/showers.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace eqconv::bench;

void write_meteors(const std::string& path, long rows, const eqconv::ShowerTable& table) {
    const auto reference = table.rows();
    write_gmn(path, rows, [&](Sequence& r, double& sol, double& lam, double& bet, double& vg) {
        if (r.next(2) == 0) return;
        const eqconv::ShowerRow& row = reference[r.next(static_cast<std::uint32_t>(reference.size()))];
        const auto jitter = [&](double size) { return size * (r.next(20001) / 10000.0 - 1.0); };
        sol = std::fmod(row.sollong_deg + jitter(1.5) + 360.0, 360.0);
        lam = std::fmod(row.lon_deg + sol + jitter(3.0) + 720.0, 360.0);
        bet = std::fmax(-90.0, std::fmin(90.0, row.lat_deg + jitter(3.0)));
        vg = row.vg_kms * (1.0 + jitter(0.15));
    });
}

}  // namespace

int main(int argc, char** argv) {
    const Arguments arguments = read_arguments(argc, argv, EQCONV_EXE, 5L);
    const std::string& program = arguments.program;
    const int runs = arguments.runs;
    const long large = arguments.count;

    int status = 0;
    try {
        const ScratchDirectory scratch;
        const std::string& dir = scratch.path();
        const eqconv::ShowerTable table = eqconv::ShowerTable::gmn();
        std::printf("program: %s\nruns: %d (medians shown)\n\n", program.c_str(), runs);
        std::printf("%-10s %-30s %9s %9s %12s %9s\n", "rows", "", "wall s", "cpu s", "rows/s", "peak MB");
        for (const long rows : {large / 5, large}) {
            const std::string in = dir + "/traj_summary.txt", out = dir + "/out.txt";
            write_meteors(in, rows, table);
            std::vector<double> showers, showers_cpu, table_b1950, table_cpu;
            long peak_kb = 0;
            for (int i = 0; i < runs; ++i) {
                const Measure s = run_program(program, {"showers", "-q"}, "", in, out);
                if (count_lines(out) != count_lines(in)) throw std::runtime_error("the output's lines differ");
                showers.push_back(s.seconds);
                showers_cpu.push_back(s.cpu_seconds);
                peak_kb = std::max(peak_kb, s.peak_kb);
                const Measure t = run_program(program, {"table", "-q", "--to=B1950"}, "", in, out);
                table_b1950.push_back(t.seconds);
                table_cpu.push_back(t.cpu_seconds);
            }
            const double s = median(showers), sc = median(showers_cpu);
            const double t = median(table_b1950), tc = median(table_cpu);
            std::printf("%-10ld %-30s %9.3f %9.3f %12.0f %9.1f\n", rows, "showers", s, sc, rows / s, peak_kb / 1024.0);
            std::printf("%-10ld %-30s %9.3f %9.3f %12.0f\n", rows, "table --to=B1950", t, tc, rows / t);
            std::printf("%-10ld ratio: %.2f x table --to=B1950 in cpu time, %.2f x in wall time (target <= 2)\n\n",
                        rows, sc / tc, s / t);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "eqconv_showers_bench: %s\n", e.what());
        status = 1;
    }
    return status;
}
