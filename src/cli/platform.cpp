/*
 * Reads standard input straight from its descriptor, past the C library's buffer, and tells
 * whether a path names the file behind standard output. Each system has its own branch with the
 * same three functions.
 */
#include "platform.hpp"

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

namespace eqconv::cli {

#ifdef _WIN32

void use_binary_standard_streams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}

std::size_t StandardInput::read(char* buf, std::size_t n) {
    // _read returns an int, so a request is held to 2^30 bytes to keep the count from overflowing;
    // a larger one simply gets a short read.
    const unsigned chunk = n > (1u << 30) ? (1u << 30) : static_cast<unsigned>(n);
    const int got = _read(0, buf, chunk);
    if (got < 0) {
        const std::error_code code(errno, std::generic_category());
        throw FileError("cannot read standard input: " + code.message(), "-", code);
    }
    return static_cast<std::size_t>(got);
}

bool is_standard_output(const std::string&) { return false; }

#else

void use_binary_standard_streams() {}

std::size_t StandardInput::read(char* buf, std::size_t n) {
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buf, n);
        if (got >= 0) return static_cast<std::size_t>(got);
        // A signal that arrives before any data is no failure, so the read is tried again; a
        // return of 0 is the end of input.
        if (errno != EINTR) {
            const std::error_code code(errno, std::generic_category());
            throw FileError("cannot read standard input: " + code.message(), "-", code);
        }
    }
}

bool is_standard_output(const std::string& path) {
    struct stat out {};
    struct stat file {};
    // Device and inode together identify a file, so links and other spellings of the path match; a
    // path that cannot be examined gives false.
    return fstat(STDOUT_FILENO, &out) == 0 && S_ISREG(out.st_mode) && stat(path.c_str(), &file) == 0 &&
           out.st_dev == file.st_dev && out.st_ino == file.st_ino;
}

#endif

}  // namespace eqconv::cli
