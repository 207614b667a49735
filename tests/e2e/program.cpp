/*
 * Runs the converter as a separate process for the end-to-end tests and brings back what it wrote.
 * A test puts fixtures in a Sandbox, then run_eqconv builds a shell line that changes into that
 * directory and redirects the three standard streams through files there. Output comes back as raw
 * bytes, which tests decode with sjis_to_utf8 to compare with readable text. start_eqconv instead
 * leaves the process running, so the caller has to signal and reap it.
 */
#include "program.hpp"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iconv.h>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace eqconv::e2e {
namespace fs = std::filesystem;

Sandbox::Sandbox() {
    std::string templ = (fs::temp_directory_path() / "eqconv-e2e-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so templ holds the real name only after this call.
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    path_ = templ;
}

Sandbox::~Sandbox() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void Sandbox::write(std::string_view name, std::string_view bytes) const {
    std::ofstream f(file(name), std::ios::binary);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Sandbox::read(std::string_view name) const {
    std::ifstream f(file(name), std::ios::binary);
    if (!f) throw std::runtime_error("no file " + file(name));
    return std::string(std::istreambuf_iterator<char>(f), {});
}

bool Sandbox::exists(std::string_view name) const {
    std::error_code ec;
    // The link itself is examined, so a dangling symbolic link still counts as existing.
    return fs::exists(fs::symlink_status(file(name), ec));
}

namespace {

// `s` as one word of the shell.
std::string shell_word(std::string_view s) {
    // Single quotes stop all expansion; an inner quote closes, escapes and reopens them: it's
    // becomes 'it'\''s'.
    std::string w = "'";
    for (const char c : s) {
        if (c == '\'')
            w += "'\\''";
        else
            w += c;
    }
    return w + "'";
}

// A file that cannot be opened reads as empty here, whereas Sandbox::read throws.
std::string read_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

}  // namespace

std::string program_command() {
    const char* program = std::getenv("EQCONV_PROGRAM");
    return program && *program ? program : EQCONV_EXE;
}

bool posix_program() { return program_command().find("wine") == std::string::npos; }

Run run_eqconv(std::string_view input, const Sandbox& dir) { return run_eqconv({}, input, dir); }

Run run_eqconv(const std::vector<std::string>& args, std::string_view input, const Sandbox& dir,
               const std::vector<std::string>& environment) {
    const std::string in = dir.path() + "/.stdin";
    const std::string out = dir.path() + "/.stdout";
    const std::string err = dir.path() + "/.stderr";
    {
        std::ofstream f(in, std::ios::binary);
        f.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    std::string line = "cd " + shell_word(dir.path()) + " && ";
    // Assignments and the command go in unquoted so that the shell splits them into words; only
    // the arguments are quoted.
    for (const std::string& e : environment) line += e + " ";
    line += program_command();
    for (const std::string& a : args) line += " " + shell_word(a);
    line += " < " + shell_word(in) + " > " + shell_word(out) + " 2> " + shell_word(err);
    const int raw = std::system(line.c_str());
    Run run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = read_file(out);
    run.err = screen(read_file(err));
    // Tests count the files in the sandbox, so the capture files must not stay behind.
    fs::remove(in);
    fs::remove(out);
    fs::remove(err);
    return run;
}

int start_eqconv(const Sandbox& dir, const std::string& rest) {
    // exec replaces the shell, so the returned process id receives signals as the program itself.
    const std::string command =
        "cd " + shell_word(dir.path()) + " && ulimit -c 0 && exec " + program_command() + " " + rest;
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        // _exit skips the exit handlers and stream buffers copied from the test process.
        _exit(127);
    }
    return pid;
}

int temporaries_in(const std::string& folder, int expected) {
    int n = 0;
    for (int attempt = 0; attempt < 500; ++attempt) {
        // Each scan counts afresh; with expected 0 the first one is enough.
        n = 0;
        for (const auto& e : fs::directory_iterator(folder))
            n += e.path().filename().string().find(".eqconv-") != std::string::npos;
        if (n >= expected) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return n;
}

namespace {

std::string convert(std::string_view bytes, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
    std::string in(bytes);
    // Room for growth: a one-byte half-width katakana takes three bytes in UTF-8.
    std::string out(in.size() * 4 + 16, '\0');
    char* ip = in.data();
    size_t il = in.size();
    char* op = out.data();
    size_t ol = out.size();
    size_t r = iconv(cd, &ip, &il, &op, &ol);
    // Closed before the check so that the throw does not leak the descriptor.
    iconv_close(cd);
    if (r == static_cast<size_t>(-1)) throw std::runtime_error("bytes that do not convert");
    // iconv lowered ol by the bytes written: 2 bytes in give 24 of room, and 21 left means 3
    // written.
    out.resize(out.size() - ol);
    return out;
}

}  // namespace

std::string sjis_to_utf8(std::string_view bytes) { return convert(bytes, "UTF-8", "CP932"); }
std::string utf8_to_sjis(std::string_view text) { return convert(text, "CP932", "UTF-8"); }

std::string screen(std::string_view out) {
    std::string s;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Only a CR directly before LF is dropped, so CR CR LF becomes CR LF.
        if (out[i] == '\r' && i + 1 < out.size() && out[i + 1] == '\n') continue;
        s.push_back(out[i]);
    }
    return s;
}

}  // namespace eqconv::e2e
