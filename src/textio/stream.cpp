/*
 * Moves bytes between C streams or strings and the record layer. RecordReader refills its buffer
 * from a ByteSource through fill, and next cuts the bytes at line feeds, carrying a line across
 * refills. Once ended_ is set, the source is not asked again. The stdio classes turn C errors into
 * IoError and leave closing the stream to its owner.
 */
#include "textio/stream.hpp"

#include "textio/error.hpp"
#include "textio/transfer.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace eqconv::textio {
namespace {

constexpr char eof_mark = '\x1A';
constexpr std::size_t buffer_size = 1 << 16;

std::string reason(int err) { return err ? std::strerror(err) : "unknown error"; }

}  // namespace

std::size_t StdioSource::read(char* buf, std::size_t n) {
    if (n == 0) return 0;
    if (!by_line_) {
        std::size_t got = std::fread(buf, 1, n, file_);
        if (got == 0 && std::ferror(file_)) throw IoError("cannot read " + what_ + ": " + reason(errno));
        return got;
    }
    std::size_t got = 0;
    while (got < n) {
        int c = std::getc(file_);
        if (c == EOF) {
            if (std::ferror(file_)) throw IoError("cannot read " + what_ + ": " + reason(errno));
            break;
        }
        buf[got++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    return got;
}

void StdioSink::write(std::string_view bytes) {
    if (bytes.empty()) return;
    // Success may only mean that the bytes are in the C buffer; a device error can appear later,
    // at flush or close.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        throw IoError("cannot write " + what_ + ": " + reason(errno));
}

void StdioSink::flush() {
    if (std::fflush(file_) != 0) throw IoError("cannot write " + what_ + ": " + reason(errno));
}

std::size_t StringSource::read(char* buf, std::size_t n) {
    std::size_t k = std::min({n, chunk_, bytes_.size() - pos_});
    std::memcpy(buf, bytes_.data() + pos_, k);
    pos_ += k;
    return k;
}

RecordReader::RecordReader(ByteSource& source, bool eof_byte)
    : source_(source), eof_byte_(eof_byte), buf_(buffer_size) {}

bool RecordReader::fill() {
    pos_ = 0;
    len_ = source_.read(buf_.data(), buf_.size());
    return len_ > 0;
}

bool RecordReader::next(std::string& record) {
    record.clear();
    if (ended_) return false;
    std::size_t line_length = 0;  // bytes of this line so far, kept or not
    for (;;) {
        if (pos_ == len_ && !fill()) {
            ended_ = true;
            return line_length > 0;  // a last line without line feed
        }
        const char* begin = buf_.data() + pos_;
        std::size_t avail = len_ - pos_;
        const char* nl = static_cast<const char*>(std::memchr(begin, '\n', avail));
        std::size_t seg = nl ? static_cast<std::size_t>(nl - begin) : avail;
        if (eof_byte_) {
            // Searches only up to the line feed, so a mark in a later line waits for its own call.
            if (const void* mark = std::memchr(begin, eof_mark, seg)) {
                std::size_t k = static_cast<std::size_t>(static_cast<const char*>(mark) - begin);
                ended_ = true;
                if (line_length == 0 && k == 0) return false;  // 1A opens the line: end of file
                if (record.size() < max_record) record.append(begin, std::min(k, max_record - record.size()));
                return true;
            }
        }
        if (record.size() < max_record) record.append(begin, std::min(seg, max_record - record.size()));
        // Counts dropped bytes too, which shows below whether the line was cut.
        line_length += seg;
        if (nl) {
            pos_ += seg + 1;
            // Only a line kept whole loses its carriage return. With 1023 bytes and a return, both
            // lengths are 1024 and it goes; with 1024 bytes and a return, line_length is 1025 and
            // the last byte kept is data.
            if (record.size() == line_length && !record.empty() && record.back() == '\r') record.pop_back();
            return true;
        }
        pos_ = len_;
    }
}

}  // namespace eqconv::textio
