// The table command on a generated GMN trajectory summary of 1,000,000 rows,
// J2000 to the mean equinox of each row's date, beside a loop that only
// splits each row into its fields and writes them back.
//
//   eqconv_table_bench [program [runs [rows]]]
//
// program: the eqconv executable (default, or "": the one built with this bench);
// runs:    runs of each measurement, the median is shown (default 5);
// rows:    data rows of the generated file (default 1,000,000).
//
// Each run is a child process of its own, the file on standard input and
// standard output into a file; wall time around fork and wait, peak resident
// memory from wait4.  The split loop reads the same file with a 64 KiB
// buffer, cuts each line at its ';' into a vector of fields and writes the
// fields back joined by ';': the least that any conversion of the fields of
// every row has to do.  The target: the conversion in at most 3 times the
// loop's time, its memory flat (the same peak for a file ten times shorter).
#include "generated_gmn.hpp"
#include "measure.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace eqconv::bench;

// Cuts each line at its ';' and writes the fields back joined by ';',
// through a 64 KiB output buffer.
int split_loop(const std::string& from, const std::string& to) {
    std::FILE* in = std::fopen(from.c_str(), "rb");
    std::FILE* out = std::fopen(to.c_str(), "wb");
    if (!in || !out) return 104;
    static char buf[1 << 16];
    std::string pending, written;
    std::vector<std::string_view> fields;
    auto emit = [&](std::string_view line) {
        fields.clear();
        std::size_t start = 0;
        for (;;) {
            const std::size_t at = line.find(';', start);
            fields.push_back(line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
            if (at == std::string_view::npos) break;
            start = at + 1;
        }
        for (std::size_t k = 0; k < fields.size(); ++k) {
            if (k) written += ';';
            written.append(fields[k]);
        }
        if (written.size() >= sizeof buf) {
            std::fwrite(written.data(), 1, written.size(), out);
            written.clear();
        }
    };
    for (;;) {
        const std::size_t n = std::fread(buf, 1, sizeof buf, in);
        if (n == 0) break;
        pending.append(buf, n);
        std::size_t start = 0;
        for (;;) {
            const std::size_t lf = pending.find('\n', start);
            if (lf == std::string::npos) break;
            emit(std::string_view(pending).substr(start, lf + 1 - start));
            start = lf + 1;
        }
        pending.erase(0, start);
    }
    emit(pending);
    std::fwrite(written.data(), 1, written.size(), out);
    std::fclose(in);
    return std::fclose(out) == 0 ? 0 : 107;
}

}  // namespace

int main(int argc, char** argv) {
    const Arguments arguments = read_arguments(argc, argv, EQCONV_EXE, 1L);
    const std::string& program = arguments.program;
    const int runs = arguments.runs;
    const long rows = arguments.count;

    int status = 0;
    try {
        const ScratchDirectory scratch;
        const std::string& dir = scratch.path();
        const std::string in = dir + "/traj_summary.txt", small = dir + "/small.txt", out = dir + "/out.txt";
        write_gmn(in, rows);
        write_gmn(small, std::max(1L, rows / 10));
        std::printf("program: %s\nrows: %ld (%.0f MB), runs: %d (medians shown)\n\n", program.c_str(), rows,
                    static_cast<double>(fs::file_size(in)) / 1e6, runs);
        std::vector<double> convert, loop, convert_cpu, loop_cpu;
        long peak_kb = 0, small_peak_kb = 0;
        for (int i = 0; i < runs; ++i) {
            const Measure m = run_program(program, {"table", "-q", "--to=date"}, "", in, out);
            if (count_lines(out) != count_lines(in)) throw std::runtime_error("the output's lines differ");
            convert.push_back(m.seconds);
            convert_cpu.push_back(m.cpu_seconds);
            peak_kb = std::max(peak_kb, m.peak_kb);
            small_peak_kb = std::max(small_peak_kb, run_program(program, {"table", "-q", "--to=date"}, "", small, out).peak_kb);
            const Measure l = in_child([&] { return split_loop(in, out); });
            loop.push_back(l.seconds);
            loop_cpu.push_back(l.cpu_seconds);
        }
        const double t = median(convert), l = median(loop);
        const double tc = median(convert_cpu), lc = median(loop_cpu);
        std::printf("%-34s %9s %9s %12s %9s\n", "", "wall s", "cpu s", "rows/s", "peak MB");
        std::printf("%-34s %9.3f %9.3f %12.0f %9.1f\n", "table --to=date (J2000 -> date)", t, tc, rows / t,
                    peak_kb / 1024.0);
        std::printf("%-34s %9.3f %9.3f %12.0f\n", "split into fields and write back", l, lc, rows / l);
        std::printf("\nratio: %.2f x the split loop in wall time, %.2f x in cpu time (target <= 3)\n", t / l, tc / lc);
        std::printf("peak memory: %.1f MB for %ld rows, %.1f MB for %ld\n", peak_kb / 1024.0, rows,
                    small_peak_kb / 1024.0, std::max(1L, rows / 10));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "eqconv_table_bench: %s\n", e.what());
        status = 1;
    }
    return status;
}
