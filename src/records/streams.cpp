/*
 * Moves raw bytes between callers and C stdio files, or out of a string held in memory. A read
 * returns the number of bytes it delivered, and 0 means the end of the input unless 0 bytes were
 * asked for. Stdio failures all leave through one helper, as a FileError carrying the file's name
 * and errno.
 */
#include "eqconv/errors.hpp"
#include "eqconv/streams.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace eqconv {
namespace {

[[noreturn]] void fail(const char* verb, const std::string& name, int err) {
    std::error_code code(err, std::generic_category());
    throw FileError(std::string("cannot ") + verb + " " + name + ": " +
                        (err ? code.message() : std::string("unknown error")),
                    name, code);
}

}  // namespace

std::size_t StdioSource::read(char* buf, std::size_t n) {
    if (n == 0) return 0;
    if (!by_line_) {
        std::size_t got = std::fread(buf, 1, n, file_);
        if (got == 0 && std::ferror(file_)) fail("read", name_, errno);
        return got;
    }
    std::size_t got = 0;
    // Stops after a line feed, which is kept, where fread would go on for n bytes.
    while (got < n) {
        int c = std::getc(file_);
        if (c == EOF) {
            if (std::ferror(file_)) fail("read", name_, errno);
            break;
        }
        buf[got++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    return got;
}

void StdioSink::write(std::string_view bytes) {
    if (bytes.empty()) return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) fail("write", name_, errno);
}

void StdioSink::flush() {
    if (std::fflush(file_) != 0) fail("write", name_, errno);
}

std::size_t StringSource::read(char* buf, std::size_t n) {
    // With 10 bytes and chunk_ 4, large reads give 4, 4, 2, then 0.
    std::size_t k = std::min({n, chunk_, bytes_.size() - pos_});
    std::memcpy(buf, bytes_.data() + pos_, k);
    pos_ += k;
    return k;
}

}  // namespace eqconv
