#include "eqconv/lines.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

namespace eqconv::records {
namespace {

constexpr char eof_mark = '\x1A';
constexpr std::size_t buffer_size = 1 << 16;

}  // namespace

RecordReader::RecordReader(ByteSource& source, bool eof_byte, std::function<void()> before_read)
    : source_(source), eof_byte_(eof_byte), before_read_(std::move(before_read)), buf_(buffer_size) {}

bool RecordReader::fill() {
    pos_ = 0;
    len_ = source_.read(buf_.data(), buf_.size());
    return len_ > 0;
}

void RecordReader::call_before_read() const {
    if (before_read_) before_read_();
}

bool RecordReader::next(std::string& record) {
    std::string_view view;
    const bool found = next(view);
    record.assign(view);
    return found;
}

bool RecordReader::next(std::string_view& record) {
    record = {};
    last_cut_ = false;
    if (ended_) return false;
    if (pos_ == len_) {
        // The last read ended with a record: a new one starts the buffer.
        call_before_read();
        if (!fill()) {
            ended_ = true;
            return false;
        }
    }
    if (const std::optional<bool> found = next_in_buffer(record)) return *found;
    call_before_read();
    return next_across_reads(record);
}

// A record that ends in what the buffer holds (at a line feed, or at a 1A
// in a file), as a view; nothing when the record goes on past the buffer.
std::optional<bool> RecordReader::next_in_buffer(std::string_view& record) {
    const char* begin = buf_.data() + pos_;
    const std::size_t avail = len_ - pos_;
    const char* nl = static_cast<const char*>(std::memchr(begin, '\n', avail));
    std::size_t n = nl ? static_cast<std::size_t>(nl - begin) : avail;
    if (eof_byte_) {
        if (const void* mark = std::memchr(begin, eof_mark, n)) {
            n = static_cast<std::size_t>(static_cast<const char*>(mark) - begin);
            ended_ = true;
            if (n == 0) return false;  // 1A opens the line: end of file
            last_cut_ = n > max_record;
            record = std::string_view(begin, std::min(n, max_record));
            return true;
        }
    }
    if (!nl) return std::nullopt;
    pos_ += n + 1;
    if (n > 0 && begin[n - 1] == '\r') --n;  // the CR of a CR LF is not part of the line
    last_cut_ = n > max_record;
    record = std::string_view(begin, std::min(n, max_record));
    return true;
}

// The record from the rest of the buffer on, through as many reads as it
// takes: its first max_record bytes copied, its length counted.
bool RecordReader::next_across_reads(std::string_view& record) {
    carried_.clear();
    std::size_t line_length = 0;  // bytes of this line so far, kept or not
    char last_byte = '\0';        // the line's last byte so far
    auto keep = [&](const char* begin, std::size_t n) {
        if (n == 0) return;
        if (carried_.size() < max_record) carried_.append(begin, std::min(n, max_record - carried_.size()));
        line_length += n;
        last_byte = begin[n - 1];
    };
    for (;;) {
        if (pos_ == len_ && !fill()) {
            ended_ = true;
            last_cut_ = line_length > carried_.size();
            record = carried_;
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
                last_cut_ = line_length > carried_.size();
                record = carried_;
                return true;
            }
        }
        keep(begin, seg);
        if (nl) {
            pos_ += seg + 1;
            // The CR of a CR LF is not part of the line.  When the line was
            // longer than a record the CR was never kept; it only counted.
            // The CR may end one read and the LF open the next.
            if (line_length > 0 && last_byte == '\r') {
                --line_length;
                if (carried_.size() > line_length) carried_.pop_back();
            }
            last_cut_ = line_length > carried_.size();
            record = carried_;
            return true;
        }
        pos_ = len_;
    }
}

}  // namespace eqconv::records
