#include "scanner.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

namespace eqconv::tables {
namespace {

constexpr std::size_t chunk = 1 << 18;
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

bool is_blank(char c) { return c == ' '; }

}  // namespace

Place place_of(const Record& record, std::uint32_t offset) {
    const std::string_view before = record.text.substr(0, offset);
    const auto breaks = static_cast<std::uint64_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t last = before.rfind('\n');
    const std::size_t start = last == std::string_view::npos ? 0 : last + 1;
    return {record.line + breaks, static_cast<std::uint32_t>(offset - start + 1)};
}

RecordScanner::RecordScanner(ByteSource& in, std::string source) : in_(in), source_(std::move(source)) {}

bool RecordScanner::fill() {
    if (ended_) return false;
    const std::size_t old = buf_.size();
    buf_.resize(old + chunk);
    const std::size_t n = in_.read(buf_.data() + old, chunk);
    buf_.resize(old + n);
    if (n == 0) ended_ = true;
    return n != 0;
}

std::string_view RecordScanner::peek(std::size_t n) {
    while (buf_.size() - pos_ < n && fill()) {
    }
    return std::string_view(buf_).substr(pos_, n);
}

// One past the line feed that ends the record starting at `from`, or the end
// of the buffer with `complete` false; `open_quote` is the quote a record
// cut at the buffer's end is still inside (npos when none).
std::size_t RecordScanner::record_end(std::size_t from, bool& complete, std::size_t& open_quote) const {
    const char* data = buf_.data();
    const std::size_t size = buf_.size();
    open_quote = std::string::npos;
    if (!layout_.multiline) {
        const void* lf = std::memchr(data + from, '\n', size - from);
        complete = lf != nullptr;
        return lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) + 1 : size;
    }
    std::size_t i = from;
    bool field_start = true;
    while (i < size) {
        const char c = data[i];
        if (field_start && c == '"') {
            open_quote = i;
            ++i;
            for (;;) {
                const void* q = std::memchr(data + i, '"', size - i);
                if (!q) {
                    complete = false;
                    return size;
                }
                i = static_cast<std::size_t>(static_cast<const char*>(q) - data) + 1;
                if (i == size) {
                    // A quote at the end of the input closes its field; one
                    // at the end of the bytes read so far may be doubled.
                    if (ended_) open_quote = std::string::npos;
                    complete = ended_;
                    return size;
                }
                if (data[i] != '"') break;
                ++i;
            }
            open_quote = std::string::npos;
            field_start = false;
            continue;
        }
        if (c == '\n') {
            complete = true;
            return i + 1;
        }
        field_start = c == layout_.delimiter;
        ++i;
    }
    complete = false;
    return size;
}

bool RecordScanner::next(Record& record) {
    if (pos_ >= chunk) {
        buf_.erase(0, pos_);
        pos_ = 0;
    }
    if (pos_ == buf_.size() && !fill()) return false;
    bool complete = false;
    std::size_t open_quote = std::string::npos;
    std::size_t end = record_end(pos_, complete, open_quote);
    while (!complete && fill()) end = record_end(pos_, complete, open_quote);
    if (!complete && open_quote != std::string::npos) {
        Record r{std::string_view(buf_).substr(pos_), line_, 0, 0};
        const Place at = place_of(r, static_cast<std::uint32_t>(open_quote - pos_));
        throw BadFieldError(source_ + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) +
                                ": a quoted field is not closed before the end of the input",
                            source_, at.line, static_cast<int>(at.column), static_cast<int>(at.column));
    }
    if (end - pos_ > std::numeric_limits<std::uint32_t>::max())
        throw BadFieldError(source_ + ":" + std::to_string(line_) + ":1: a record of 4 GiB or more", source_, line_, 1,
                            1);
    const std::string_view text = std::string_view(buf_).substr(pos_, end - pos_);
    record.text = text;
    record.line = line_;
    std::size_t begin = 0;
    if (line_ == 1 && text.starts_with(byte_order_mark)) begin = byte_order_mark.size();
    while (begin < text.size() && text[begin] == '\r') ++begin;
    std::size_t stop = text.size();
    if (stop > begin && text[stop - 1] == '\n') --stop;
    if (stop > begin && text[stop - 1] == '\r') --stop;
    record.content_begin = static_cast<std::uint32_t>(begin);
    record.content_end = static_cast<std::uint32_t>(std::max(begin, stop));
    line_ += static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '\n'));
    pos_ = end;
    return true;
}

void split_fields(const Record& record, const Layout& layout, std::vector<Slot>& slots, std::size_t limit) {
    slots.clear();
    const char* text = record.text.data();
    const std::uint32_t end = record.content_end;
    std::uint32_t s = record.content_begin;
    for (;;) {
        Slot slot;
        std::uint32_t next = s;
        bool quoted = false;
        if (layout.quotes && s < end && text[s] == '"') {
            std::uint32_t i = s + 1;
            while (i < end) {
                if (text[i] == '"') {
                    if (i + 1 < end && text[i + 1] == '"') {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            // A quoted field is its quotes and nothing else up to the
            // delimiter; anything else is taken as an unquoted field.
            if (i < end && (i + 1 == end || text[i + 1] == layout.delimiter)) {
                slot.begin = s + 1;
                slot.end = i;
                next = i + 1;
                quoted = true;
            }
        }
        if (!quoted) {
            // Fields are short: a plain loop beats memchr's setup.
            next = s;
            while (next < end && text[next] != layout.delimiter) ++next;
            slot.begin = s;
            slot.end = next;
        }
        slot.value_begin = slot.begin;
        slot.value_end = slot.end;
        while (slot.value_begin < slot.value_end && is_blank(text[slot.value_begin])) ++slot.value_begin;
        while (slot.value_end > slot.value_begin && is_blank(text[slot.value_end - 1])) --slot.value_end;
        slots.push_back(slot);
        if (next >= end || slots.size() == limit) break;
        s = next + 1;  // past the delimiter
        if (s > end) break;
        if (s == end) {  // a delimiter at the very end: one more, empty field
            slots.push_back(Slot{end, end, end, end});
            break;
        }
    }
}

bool is_placeholder(std::string_view text) {
    return text.empty() || text == "None" || text == "nan" || text == "NaN" || text == "NAN" || text == "...";
}

bool is_number(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t exponent = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++exponent;
        if (exponent == 0) return false;
    }
    return i == t.size();
}

}  // namespace eqconv::tables
