// The table command on one record of growing length: the cost of a record
// must grow with its length, not with its square (a reader that scans an
// unfinished record again for each chunk it reads is quadratic).
//
//   eqconv_long_record_bench [program [runs [megabytes]]]
//
// program:   the eqconv executable (default, or "": the one built with this bench);
// runs:      runs of each measurement, the median is shown (default 3);
// megabytes: the longest record (default 100); records of a quarter and a
//            half of it are measured too.
//
// Three kinds of record, each a row of a csv converted J2000 to B1950 with
// --max-record raised past it: a long unquoted field, a long quoted field
// (the multi-line scan, quotes looked for), and a gmn-like file of CR line
// ends whose one LF-free stretch is the whole file (CR-only lines, each
// short, in a file as long).  Shown: the median wall and cpu time of each
// length, its megabytes per second, and the ratio of the longest to the
// shortest time (4 for a linear reader, 16 for a quadratic one).
#include "measure.hpp"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace eqconv::bench;

enum class Kind { unquoted, quoted, cr_lines };

void write_input(const std::string& path, Kind kind, long bytes) {
    std::FILE* f = create_input(path);
    std::string chunk(1 << 16, 'x');
    if (kind == Kind::cr_lines) {
        std::fputs("ra,dec\r", f);
        for (long written = 0; written < bytes; written += 12) std::fputs("12.5,-32.25\r", f);
    } else {
        std::fputs("name,ra,dec\n", f);
        if (kind == Kind::quoted) std::fputc('"', f);
        for (long written = 0; written < bytes; written += static_cast<long>(chunk.size()))
            std::fwrite(chunk.data(), 1, chunk.size(), f);
        if (kind == Kind::quoted) std::fputc('"', f);
        std::fputs(",12.5,-32.25\n", f);
    }
    if (std::fclose(f) != 0) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments = read_arguments(argc, argv, EQCONV_EXE, 4L);
    if (argc <= 2) arguments.runs = 3;
    const long megabytes = argc > 3 ? arguments.count : 100;
    int status = 0;
    try {
        const ScratchDirectory scratch;
        const std::string in = scratch.path() + "/long.csv", out = scratch.path() + "/out.csv";
        const std::string limit = "--max-record=" + std::to_string(2 * megabytes) + "M";
        std::printf("program: %s\nruns: %d (medians shown)\n\n", arguments.program.c_str(), arguments.runs);
        std::printf("%-22s %8s %9s %9s %9s\n", "record", "MB", "wall s", "cpu s", "MB/s");
        const char* names[] = {"one unquoted field", "one quoted field", "CR line ends"};
        for (const Kind kind : {Kind::unquoted, Kind::quoted, Kind::cr_lines}) {
            std::vector<double> times;
            for (const long mb : {megabytes / 4, megabytes / 2, megabytes}) {
                write_input(in, kind, mb << 20);
                std::vector<double> wall, cpu;
                for (int i = 0; i < arguments.runs; ++i) {
                    const Measure m = run_program(arguments.program,
                                                  {"table", "-q", "--from=J2000", "--to=B1950", "--radec=ra,dec",
                                                   limit, "-"},
                                                  "", in, out);
                    wall.push_back(m.seconds);
                    cpu.push_back(m.cpu_seconds);
                }
                const double w = median(wall), c = median(cpu);
                times.push_back(c);
                std::printf("%-22s %8ld %9.3f %9.3f %9.0f\n", names[static_cast<int>(kind)], mb, w, c,
                            static_cast<double>(mb) / w);
            }
            std::printf("%-22s ratio of cpu times, 4x the length: %.1f (linear 4, quadratic 16)\n\n", "",
                        times.back() / times.front());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "eqconv_long_record_bench: %s\n", e.what());
        status = 1;
    }
    return status;
}
