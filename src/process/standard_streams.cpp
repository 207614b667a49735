/*
 * Reads standard input straight from descriptor 0, gathers output before passing it to a sink, and
 * identifies files by device and inode. The platform parts exist twice: on Windows the identities
 * are always empty, elsewhere the binary mode call does nothing. SourceShowingOutput ties reading
 * to BufferedOutput by flushing before each read. prepare_standard_streams has to run before
 * anything else uses stdout.
 */
#include "standard_streams.hpp"

#include "eqconv/errors.hpp"

#include <cerrno>
#include <cstdio>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace eqconv::process {

#ifdef _WIN32

void use_binary_standard_streams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}

std::size_t StandardInput::read(char* buf, std::size_t n) {
    // _read returns an int, so a request is cut to 1 GiB, which fits; the caller just gets a
    // shorter read.
    const unsigned chunk = n > (1u << 30) ? (1u << 30) : static_cast<unsigned>(n);
    const int got = _read(0, buf, chunk);
    if (got < 0) {
        const std::error_code code(errno, std::generic_category());
        throw FileError("cannot read standard input: " + code.message(), "-", code);
    }
    return static_cast<std::size_t>(got);
}

std::optional<FileIdentity> file_identity(const std::string&) { return std::nullopt; }
std::optional<FileIdentity> standard_output_identity() { return std::nullopt; }
std::optional<FileIdentity> standard_input_identity() { return std::nullopt; }

#else

void use_binary_standard_streams() {}

std::size_t StandardInput::read(char* buf, std::size_t n) {
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buf, n);
        if (got >= 0) return static_cast<std::size_t>(got);
        // A signal that arrives before any byte is read is no failure: the read is tried again.
        if (errno != EINTR) {
            const std::error_code code(errno, std::generic_category());
            throw FileError("cannot read standard input: " + code.message(), "-", code);
        }
    }
}

std::optional<FileIdentity> file_identity(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

namespace {

std::optional<FileIdentity> regular_file_identity(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace

std::optional<FileIdentity> standard_output_identity() { return regular_file_identity(STDOUT_FILENO); }
std::optional<FileIdentity> standard_input_identity() { return regular_file_identity(STDIN_FILENO); }

#endif

BufferedOutput::BufferedOutput(ByteSink& sink) : sink_(sink) {
    // Room for the threshold and the longest line after it.
    buffer_.reserve(threshold + 4096);
}

void BufferedOutput::write() {
    // Cleared only after the sink has returned, so a write that throws leaves the text in the
    // buffer.
    sink_.write(buffer_);
    buffer_.clear();
}

void BufferedOutput::flush() {
    write();
    sink_.flush();
}

void prepare_standard_streams() {
    use_binary_standard_streams();
    // Static because stdout keeps using the buffer after this function returns.
    static char out_buffer[1 << 16];
    std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
}

}  // namespace eqconv::process
