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

namespace {

// Whether the byte at `i` of `text` ends a line: a LF, or a CR not followed
// by a LF (and, at the start, only when `leading_cr_ends`).
bool ends_line(std::string_view text, std::size_t i, bool leading_cr_ends) {
    if (text[i] == '\n') return true;
    if (text[i] != '\r') return false;
    if (i == 0 && !leading_cr_ends) return false;
    return i + 1 == text.size() || text[i + 1] != '\n';
}

}  // namespace

std::uint64_t line_ends_in(std::string_view text, bool cr_ends_lines, bool leading_cr_ends) {
    auto n = static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '\n'));
    if (!cr_ends_lines) return n;
    for (std::size_t i = text.find('\r'); i != std::string_view::npos; i = text.find('\r', i + 1))
        if (ends_line(text, i, leading_cr_ends)) ++n;
    return n;
}

Place place_of(const Record& record, std::uint32_t offset) {
    const std::string_view before = record.text.substr(0, offset);
    std::uint64_t breaks = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        // A CR just before `offset` whose LF follows it is not yet a break.
        if (record.text[i] == '\n' || (record.cr_ends_lines && ends_line(record.text, i, false))) {
            ++breaks;
            start = i + 1;
        }
    }
    return {record.line + breaks, static_cast<std::uint32_t>(offset - start + 1)};
}

RecordScanner::RecordScanner(ByteSource& in, std::string source, std::size_t max_record)
    : in_(in), source_(std::move(source)), max_record_(max_record) {}

bool RecordScanner::fill() {
    if (ended_) return false;
    // The buffer grows by doubling and is never shrunk, so that a source
    // that hands out a few bytes a read costs no more than one that fills
    // the chunk.
    if (buf_.size() - end_ < chunk) buf_.resize(std::max(buf_.size() * 2, end_ + chunk));
    const std::size_t n = in_.read(buf_.data() + end_, chunk);
    end_ += n;
    if (n == 0) ended_ = true;
    return n != 0;
}

std::string_view RecordScanner::peek(std::size_t n) {
    while (end_ - pos_ < n && fill()) {
    }
    return std::string_view(buf_.data() + pos_, std::min(n, end_ - pos_));
}

// The first LF at or after `from`, or npos when the bytes read hold none.
// What was searched is remembered, so that no byte is searched twice while
// a record without a LF (a file of CR line ends) is read.
std::size_t RecordScanner::next_line_feed(std::size_t from) {
    if (lf_at_ != std::string::npos && lf_at_ >= from) return lf_at_;
    const std::size_t start = lf_at_ == std::string::npos ? std::max(from, lf_searched_to_) : from;
    const std::size_t size = end_;
    const void* lf = start < size ? std::memchr(buf_.data() + start, '\n', size - start) : nullptr;
    lf_at_ = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - buf_.data()) : std::string::npos;
    lf_searched_to_ = size;
    return lf_at_;
}

// Whether the CR at `at` ends the record alone (not before a LF, not the
// first byte of a line after a LF); `wait` when that needs the byte after
// it, not read yet.
bool RecordScanner::lone_cr(std::size_t at, bool& wait) {
    wait = false;
    if (cr_ends_ == CrEnds::no || (at == pos_ && after_line_feed_)) return false;
    bool alone = ended_;
    if (at + 1 < end_)
        alone = buf_[at + 1] != '\n';
    else
        wait = !ended_;
    if (alone) cr_ends_ = CrEnds::yes;
    return alone;
}

// One past the line end of the record at pos_, with `complete`; or, with
// `complete` false, the end of the bytes read (the scan resumes at scan_).
std::size_t RecordScanner::scan(bool& complete) {
    const char* data = buf_.data();
    const std::size_t size = end_;
    std::size_t i = scan_;
    complete = false;
    if (!layout_.multiline) {
        for (;;) {
            const std::size_t lf = next_line_feed(i);
            const std::size_t limit = lf == std::string::npos ? size : lf;
            const void* cr =
                i < limit && cr_ends_ != CrEnds::no ? std::memchr(data + i, '\r', limit - i) : nullptr;
            if (!cr) {
                if (lf == std::string::npos) break;
                if (cr_ends_ == CrEnds::unknown) cr_ends_ = CrEnds::no;
                complete = true;
                return lf + 1;
            }
            i = static_cast<std::size_t>(static_cast<const char*>(cr) - data);
            bool wait = false;
            if (lone_cr(i, wait)) {
                complete = true;
                return i + 1;
            }
            if (wait) {
                scan_ = i;  // the byte after the CR decides
                return size;
            }
            ++i;
        }
        scan_ = size;
        return size;
    }
    while (i < size) {
        if (in_quote_) {
            const void* q = std::memchr(data + i, '"', size - i);
            if (!q) {
                i = size;
                break;
            }
            const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(q) - data);
            if (at + 1 == size && !ended_) {
                // A quote at the end of the bytes read may be doubled.
                i = at;
                break;
            }
            if (at + 1 < size && data[at + 1] == '"') {
                i = at + 2;
                continue;
            }
            // A quote at the end of the input closes its field.
            in_quote_ = false;
            open_quote_ = std::string::npos;
            field_start_ = false;
            i = at + 1;
            continue;
        }
        const char c = data[i];
        if (c == '\r' && i == pos_ && after_line_feed_) {
            ++i;  // the CR that begins a line after a LF: its first field starts after it
            continue;
        }
        if (field_start_ && c == '"') {
            in_quote_ = true;
            open_quote_ = i;
            ++i;
            continue;
        }
        if (c == '\n') {
            if (cr_ends_ == CrEnds::unknown) cr_ends_ = CrEnds::no;
            complete = true;
            return i + 1;
        }
        if (c == '\r') {
            bool wait = false;
            if (lone_cr(i, wait)) {
                complete = true;
                return i + 1;
            }
            if (wait) break;
        }
        field_start_ = c == layout_.delimiter;
        ++i;
    }
    scan_ = i;
    return size;
}

void RecordScanner::too_long() const {
    throw BadFieldError(source_ + ":" + std::to_string(line_) + ":1: a record longer than " +
                            std::to_string(max_record_) + " bytes, the longest read (a file without line ends?)",
                        source_, line_, 1, 1);
}

bool RecordScanner::next(Record& record) {
    if (pos_ >= chunk) {
        std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
        end_ -= pos_;
        lf_at_ = lf_at_ == std::string::npos || lf_at_ < pos_ ? std::string::npos : lf_at_ - pos_;
        lf_searched_to_ = std::max(lf_searched_to_, pos_) - pos_;
        pos_ = 0;
    }
    if (pos_ == end_ && !fill()) return false;
    scan_ = pos_;
    in_quote_ = false;
    open_quote_ = std::string::npos;
    field_start_ = true;
    bool complete = false;
    std::size_t end = scan(complete);
    while (!complete) {
        if (end - pos_ > max_record_) too_long();
        if (!fill()) {
            end = scan(complete);  // the end of the input decides what waited for it
            break;
        }
        end = scan(complete);
    }
    if (end - pos_ > max_record_) too_long();
    if (!complete && in_quote_) {
        Record r{std::string_view(buf_.data() + pos_, end_ - pos_), line_, 0, 0, cr_ends_ == CrEnds::yes};
        const Place at = place_of(r, static_cast<std::uint32_t>(open_quote_ - pos_));
        throw BadFieldError(source_ + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) +
                                ": a quoted field is not closed before the end of the input",
                            source_, at.line, static_cast<int>(at.column), static_cast<int>(at.column));
    }
    if (end - pos_ > std::numeric_limits<std::uint32_t>::max())
        throw BadFieldError(source_ + ":" + std::to_string(line_) + ":1: a record of 4 GiB or more", source_, line_, 1,
                            1);
    const std::string_view text(buf_.data() + pos_, end - pos_);
    record.text = text;
    record.line = line_;
    std::size_t begin = 0;
    if (line_ == 1 && text.starts_with(byte_order_mark)) begin = byte_order_mark.size();
    while (begin < text.size() && text[begin] == '\r' && (begin > 0 || after_line_feed_)) ++begin;
    std::size_t stop = text.size();
    if (stop > begin && text[stop - 1] == '\n') --stop;
    if (stop > begin && text[stop - 1] == '\r') --stop;
    record.content_begin = static_cast<std::uint32_t>(begin);
    record.content_end = static_cast<std::uint32_t>(std::max(begin, stop));
    record.cr_ends_lines = cr_ends_ == CrEnds::yes;
    line_ += line_ends_in(text, record.cr_ends_lines, !after_line_feed_);
    after_line_feed_ = text.ends_with('\n');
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
