// What the benchmarks share: a fixed pseudo-random sequence for generated
// inputs, a child process measured for wall time and peak memory, the
// program and a plain byte copy run that way, the median of runs.
#pragma once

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

// The program built with the benchmarks (set by bench/CMakeLists.txt).
#ifndef EQCONV_EXE
#define EQCONV_EXE "eqconv"
#endif

namespace eqconv::bench {

// A fixed pseudo-random sequence (64-bit LCG), so every run sees the same
// input.
struct Sequence {
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    std::uint32_t next(std::uint32_t n) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>((state >> 33) % n);
    }
};

struct Measure {
    double seconds;
    long peak_kb;
    double cpu_seconds = 0.0;  // user and system time of the child
};

// Runs `child` in a process of its own and measures it: wall time around
// fork and wait, peak resident memory from wait4.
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
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return {seconds, usage.ru_maxrss, cpu};
}

// The program with `args`, in `dir` (unless empty), `from` on standard input
// and standard output into `to`.
inline Measure run_program(const std::string& program, const std::vector<std::string>& args, const std::string& dir,
                           const std::string& from, const std::string& to) {
    return in_child([&]() -> int {
        if (!dir.empty() && chdir(dir.c_str()) != 0) return 101;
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

// A plain byte copy with a 64 KiB buffer: the floor for any program that
// reads and writes every byte.
inline Measure run_copy(const std::string& from, const std::string& to) {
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

// The command line every benchmark takes: [program [runs [count]]], the
// program "" or left out for the one built with the benchmark.
struct Arguments {
    std::string program;
    int runs = 5;
    long count = 1000000;
};
inline Arguments read_arguments(int argc, char** argv, const char* built_program, long least_count) {
    Arguments a;
    a.program = std::filesystem::absolute(argc > 1 && *argv[1] ? argv[1] : built_program).string();
    if (argc > 2) a.runs = std::max(1, std::atoi(argv[2]));
    if (argc > 3) a.count = std::max(least_count, std::atol(argv[3]));
    return a;
}

// A fresh temporary directory, removed with what it holds at the end.
class ScratchDirectory {
public:
    ScratchDirectory() : path_((std::filesystem::temp_directory_path() / "eqconv-bench-XXXXXX").string()) {
        if (!mkdtemp(path_.data())) throw std::runtime_error("cannot create a temporary directory");
    }
    ~ScratchDirectory() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A generated input file, opened for writing; throws when it cannot be.
inline std::FILE* create_input(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot create " + path);
    return f;
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline long count_lines(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    long n = 0;
    char buf[1 << 16];
    while (f.read(buf, sizeof buf) || f.gcount() > 0) n += std::count(buf, buf + f.gcount(), '\n');
    return n;
}

// One run of `program` with `args` on `in` into `out`, which must then hold
// `lines` lines (else a runtime_error naming `name`): its time added to
// `times`, its peak memory kept in `peak_kb` when larger.
inline void timed_run(const std::string& program, const std::vector<std::string>& args, const std::string& in,
                      const std::string& out, long lines, const std::string& name, std::vector<double>& times,
                      long& peak_kb) {
    const Measure m = run_program(program, args, "", in, out);
    if (count_lines(out) != lines) throw std::runtime_error(name + ": output lines differ");
    times.push_back(m.seconds);
    peak_kb = std::max(peak_kb, m.peak_kb);
}

// A generated list of positions for radec: decimal degrees with an
// annotation, "123.456789 -12.345678 M 1234", a comment line first.
inline void write_degrees(const std::string& path, long lines) {
    std::FILE* f = create_input(path);
    Sequence r;
    std::fprintf(f, "# alpha delta (degrees), 1950.0\n");
    for (long i = 1; i < lines; ++i)
        std::fprintf(f, "%u.%06u %s%u.%06u M %ld\n", r.next(360), r.next(1000000), r.next(2) ? "-" : "", r.next(90),
                     r.next(1000000), i);
    std::fclose(f);
}

}  // namespace eqconv::bench
