/*
 * Looks for each line feed with memchr in one fixed buffer and returns a view of the bytes before
 * it. When none is left there, next() calls before_read_ and passes to next_across_reads, which
 * gathers the pieces in carried_ while fill() overwrites the buffer. Earlier views point into the
 * buffer or carried_, so the callback has to finish with them before either changes.
 */
#include "line_views.hpp"

#include "eqconv/lines.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

namespace eqconv::cli {
namespace {

constexpr std::size_t buffer_size = 1 << 16;
constexpr std::size_t max_record = records::max_record;

}  // namespace

LineViews::LineViews(ByteSource& source, std::function<void()> before_read)
    : source_(source), before_read_(std::move(before_read)), buf_(buffer_size) {
    carried_.reserve(max_record);
}

bool LineViews::fill() {
    pos_ = 0;
    len_ = source_.read(buf_.data(), buf_.size());
    return len_ > 0;
}

bool LineViews::next(std::string_view& line) {
    if (!ended_ && pos_ < len_) {
        const char* begin = buf_.data() + pos_;
        if (const void* nl = std::memchr(begin, '\n', len_ - pos_)) {
            // The whole line is in the buffer.
            std::size_t n = static_cast<std::size_t>(static_cast<const char*>(nl) - begin);
            pos_ += n + 1;
            // The CR goes before the length is compared, so max_record bytes followed by CR LF do
            // not count as cut.
            if (n > 0 && begin[n - 1] == '\r') --n;
            last_cut_ = n > max_record;
            line = std::string_view(begin, std::min(n, max_record));
            return true;
        }
    }
    before_read_();
    return next_across_reads(line);
}

// As records::RecordReader::next: the line's first max_record bytes kept,
// its length counted.
bool LineViews::next_across_reads(std::string_view& line) {
    carried_.clear();
    last_cut_ = false;
    if (ended_) return false;
    std::size_t line_length = 0;
    char last_byte = '\0';
    const auto keep = [&](const char* begin, std::size_t n) {
        if (n == 0) return;
        if (carried_.size() < max_record) carried_.append(begin, std::min(n, max_record - carried_.size()));
        line_length += n;
        // Remembered apart from carried_, which may be full before the CR arrives; it also finds a
        // CR that ended one read when the line feed opens the next.
        last_byte = begin[n - 1];
    };
    for (;;) {
        if (pos_ == len_ && !fill()) {
            ended_ = true;
            last_cut_ = line_length > carried_.size();
            line = carried_;
            return line_length > 0;  // a last line without line feed
        }
        const char* begin = buf_.data() + pos_;
        const std::size_t avail = len_ - pos_;
        const char* nl = static_cast<const char*>(std::memchr(begin, '\n', avail));
        const std::size_t seg = nl ? static_cast<std::size_t>(nl - begin) : avail;
        keep(begin, seg);
        if (nl) {
            pos_ += seg + 1;
            if (line_length > 0 && last_byte == '\r') {
                --line_length;
                // A line of max_record + 1 bytes ending in CR never stored that CR: its length
                // falls to max_record and nothing is popped.
                if (carried_.size() > line_length) carried_.pop_back();
            }
            last_cut_ = line_length > carried_.size();
            line = carried_;
            return true;
        }
        pos_ = len_;
    }
}

}  // namespace eqconv::cli
