#include "eqconv/lines.hpp"

#include <algorithm>
#include <cstring>

namespace eqconv::records {
namespace {

constexpr char eof_mark = '\x1A';
constexpr std::size_t buffer_size = 1 << 16;

}  // namespace

RecordReader::RecordReader(ByteSource& source, bool eof_byte)
    : source_(source), eof_byte_(eof_byte), buf_(buffer_size) {}

bool RecordReader::fill() {
    pos_ = 0;
    len_ = source_.read(buf_.data(), buf_.size());
    return len_ > 0;
}

bool RecordReader::next(std::string& record) {
    record.clear();
    last_cut_ = false;
    if (ended_) return false;
    std::size_t line_length = 0;  // bytes of this line so far, kept or not
    char last_byte = '\0';        // the line's last byte so far
    auto keep = [&](const char* begin, std::size_t n) {
        if (n == 0) return;
        if (record.size() < max_record) record.append(begin, std::min(n, max_record - record.size()));
        line_length += n;
        last_byte = begin[n - 1];
    };
    for (;;) {
        if (pos_ == len_ && !fill()) {
            ended_ = true;
            last_cut_ = line_length > record.size();
            return line_length > 0;  // a last line without line feed
        }
        const char* begin = buf_.data() + pos_;
        std::size_t avail = len_ - pos_;
        const char* nl = static_cast<const char*>(std::memchr(begin, '\n', avail));
        std::size_t seg = nl ? static_cast<std::size_t>(nl - begin) : avail;
        if (eof_byte_) {
            if (const void* mark = std::memchr(begin, eof_mark, seg)) {
                std::size_t k = static_cast<std::size_t>(static_cast<const char*>(mark) - begin);
                ended_ = true;
                if (line_length == 0 && k == 0) return false;  // 1A opens the line: end of file
                keep(begin, k);
                last_cut_ = line_length > record.size();
                return true;
            }
        }
        keep(begin, seg);
        if (nl) {
            pos_ += seg + 1;
            // The CR of a CR LF is not part of the line.  When the line was
            // longer than a record the CR was never kept; it only counted.
            if (line_length > 0 && last_byte == '\r') {
                --line_length;
                if (record.size() > line_length) record.pop_back();
            }
            last_cut_ = line_length > record.size();
            return true;
        }
        pos_ = len_;
    }
}

}  // namespace eqconv::records
