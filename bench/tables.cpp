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

// A GMN trajectory summary: the first line, the names, units and dashes,
// then rows of 86 fields padded to their widths, each line ended by LF CR.
// Dates run over three years, a meteor every 95 seconds or so.
void write_gmn(const std::string& path, long rows) {
    std::FILE* f = create_input(path);
    Sequence r;
    std::fprintf(f, "# Summary generated on 2021-03-21 04:05:06.123456 UTC\n\r");
    std::fprintf(f, "# Unique trajectory  ;  Beginning   ;        Beginning         ; IAU ;IAU ; Sol lon ; App LST ;"
                    "  RAgeo  ;  +/-  ;  DECgeo ;  +/-  ;  LAMgeo ;  +/-  ;  BETgeo ;  +/-  ;  Vgeo  ;  +/-  ;"
                    "  LAMhel ;  +/-  ;  BEThel ;  +/-  ;  Vhel  ;  +/-  ;    a     ;  +/-   ;    e    ;  +/-   ;"
                    "    i    ;  +/-   ;   peri  ;  +/-   ;   node  ;  +/-   ;    Pi   ;  +/-   ;    b    ;  +/-   ;"
                    "    q    ;  +/-   ;    f    ;  +/-   ;    M    ;  +/-   ;    Q     ;  +/-   ;    n     ;  +/-   ;"
                    "    T     ;  +/-   ;TisserandJ;  +/-   ;  RAapp  ;  +/-  ;  DECapp ;  +/-  ; Azim +E ;  +/-  ;"
                    "   Elev  ;  +/-  ;  Vinit ;  +/-  ;  Vavg  ;  +/-  ;  LatBeg  ; +/-  ;  LonBeg   ; +/-  ;"
                    "  HtBeg ; +/-  ;  LatEnd  ; +/-  ;  LonEnd   ; +/-  ;  HtEnd ; +/-  ;Duration; Peak ;Peak Ht;"
                    "  F  ;Mass kg ;  Qc  ;MedianFitErr;Beg in;End in;Num ;   Participating    \n\r");
    std::fprintf(f, "#    (identifier)    ;(Julian date) ;        (UTC Time)        ; (No);(code);  (deg)  ;  (deg)\n\r");
    std::fprintf(f, "#---------------------+--------------+--------------------------+-----+----+---------+-------\n\r");
    for (long i = 0; i < rows; ++i) {
        const double jd = 2458484.5 + i * 0.0011 + r.next(1000) * 1e-6;
        const double sol = r.next(36000000) / 1e5, ra = r.next(36000000) / 1e5, dec = r.next(18000000) / 1e5 - 90.0;
        const double lam = r.next(36000000) / 1e5, bet = r.next(18000000) / 1e5 - 90.0;
        const double lamh = r.next(36000000) / 1e5, beth = r.next(18000000) / 1e5 - 90.0;
        const double incl = r.next(18000000) / 1e5, peri = r.next(36000000) / 1e5, node = r.next(36000000) / 1e5;
        std::fprintf(f,
                     " %08ld_%06u_ABCDE;%14.6f;2019-01-01 01:13:47.452689;   -1;... ;%9.5f;%9.5f;%9.5f; 0.0512;"
                     "%+9.5f; 0.0312;%9.5f; 0.0411;%+9.5f; 0.0223;%8.5f; 0.3000;%9.5f; 0.5000;%+9.5f; 0.7000;"
                     "%8.5f; 0.2000;%10.6f;  0.4000;%9.6f;  0.6000;%9.5f;  0.1000;%9.5f;  0.3000;%9.5f;  0.5000;"
                     "%9.5f;  0.7000;%+9.5f;  0.2000;%9.6f;  0.4000;%9.5f;  0.6000;%9.5f;  0.1000;%10.6f;  0.3000;"
                     "%10.6f;  0.5000;%10.6f;  0.7000;%10.6f;  0.2000;%9.5f; 0.0400;%+9.5f; 0.0600;%9.5f; 0.0100;"
                     "%9.5f; 0.0300;%8.5f; 0.0500;%8.5f; 0.0700;%+10.6f;  2.10;%+11.6f;  3.20;%8.4f;  4.30;"
                     "%+10.6f;  5.40;%+11.6f;  6.50;%8.4f;  7.60;    1.23; -2.31;  88.71; 0.55;1.2e-04 ; 25.51;"
                     "       31.22;  True; False;   3;CA0001,US0002      \n\r",
                     i, r.next(1000000), jd, sol, r.next(36000000) / 1e5, ra, dec, lam, bet, 30.0 + r.next(4000) / 100.0,
                     lamh, beth, 35.0 + r.next(400) / 100.0, 1.0 + r.next(300) / 100.0, r.next(1000) / 1000.0, incl, peri,
                     node, 0.0, 0.0, r.next(1000) / 1000.0, r.next(36000) / 100.0, r.next(36000) / 100.0, 3.5, 0.2, 5.5,
                     3.1, ra, dec, r.next(36000) / 100.0, r.next(9000) / 100.0, 40.0, 39.0, 45.1, 12.3, 99.0, 45.2,
                     12.4, 80.1);
    }
    std::fclose(f);
}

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
