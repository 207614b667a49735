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
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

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

#ifndef EQCONV_EXE
#define EQCONV_EXE "eqconv"
#endif

namespace {

namespace fs = std::filesystem;

// A fixed pseudo-random sequence (64-bit LCG), so every run sees the same
// input.
struct Sequence {
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    std::uint32_t next(std::uint32_t n) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>((state >> 33) % n);
    }
};

// Decimal degrees with an annotation: "123.456789 -12.345678 M 1234".
void write_degrees(const std::string& path, long lines) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot create " + path);
    Sequence r;
    std::fprintf(f, "# alpha delta (degrees), 1950.0\n");
    for (long i = 1; i < lines; ++i)
        std::fprintf(f, "%u.%06u %s%u.%06u M %ld\n", r.next(360), r.next(1000000), r.next(2) ? "-" : "", r.next(90),
                     r.next(1000000), i);
    std::fclose(f);
}

// Sexagesimal with colons: "12:34:56.78 -12:34:56.7".
void write_sexagesimal(const std::string& path, long lines) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot create " + path);
    Sequence r;
    std::fprintf(f, "# alpha delta (h:m:s d:m:s), 1950.0\n");
    for (long i = 1; i < lines; ++i)
        std::fprintf(f, "%02u:%02u:%02u.%02u %c%02u:%02u:%02u.%u\n", r.next(24), r.next(60), r.next(60), r.next(100),
                     r.next(2) ? '-' : '+', r.next(90), r.next(60), r.next(60), r.next(10));
    std::fclose(f);
}

struct Measure {
    double seconds;
    long peak_kb;
};

// Runs `child` in a process of its own and measures it.
template <class Child>
Measure in_child(Child child) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) _exit(child());
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) throw std::runtime_error("wait4 failed");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("child failed with status " + std::to_string(status));
    return {seconds, usage.ru_maxrss};
}

// The program with `args`, `from` on standard input and `to` as standard output.
Measure run_program(const std::string& program, const std::vector<std::string>& args, const std::string& from,
                    const std::string& to) {
    return in_child([&]() -> int {
        const int in = open(from.c_str(), O_RDONLY);
        const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0) return 102;
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        return 103;
    });
}

// A plain byte copy with a 64 KiB buffer.
Measure run_copy(const std::string& from, const std::string& to) {
    return in_child([&]() -> int {
        const int in = open(from.c_str(), O_RDONLY);
        const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0) return 104;
        static char buf[1 << 16];
        for (;;) {
            const ssize_t n = read(in, buf, sizeof buf);
            if (n < 0) return 105;
            if (n == 0) break;
            if (write(out, buf, static_cast<size_t>(n)) != n) return 106;
        }
        return close(out) == 0 ? 0 : 107;
    });
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

long count_lines(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    long n = 0;
    char buf[1 << 16];
    while (f.read(buf, sizeof buf) || f.gcount() > 0) n += std::count(buf, buf + f.gcount(), '\n');
    return n;
}

struct Case {
    const char* name;
    std::vector<std::string> args;
    void (*generate)(const std::string&, long);
};

}  // namespace

int main(int argc, char** argv) {
    const std::string program = fs::absolute(argc > 1 && *argv[1] ? argv[1] : EQCONV_EXE).string();
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const long lines = argc > 3 ? std::max(2L, std::atol(argv[3])) : 1000000L;
    constexpr double target = 1000000.0;  // lines per second

    std::string dir = (fs::temp_directory_path() / "eqconv-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const Case cases[] = {
        {"degrees, annotated", {"radec"}, write_degrees},
        {"h:m:s in, h:m:s out", {"radec", "--out", "hms"}, write_sexagesimal},
    };
    int status = 0;
    try {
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
                const Measure m = run_program(program, c.args, in, out);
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
    std::error_code ec;
    fs::remove_all(dir, ec);
    return status;
}
