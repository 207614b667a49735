// The records of a table and the slots of their fields, read from a byte
// stream in constant memory.
#pragma once

#include "eqconv/streams.hpp"
#include "eqconv/tables.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eqconv::tables {

// How the records of a format are cut.
struct Layout {
    char delimiter = ',';
    // A field that begins with '"' is quoted (doubled quotes inside).
    bool quotes = true;
    // Quoted fields may hold line breaks (csv); otherwise a record is a line.
    bool multiline = false;
};

// A field's bytes in its record: the slot between its separators (inside
// its quotes when quoted), and the value within the slot (the padding blanks
// trimmed).
struct Slot {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    std::uint32_t value_begin = 0;
    std::uint32_t value_end = 0;
};

// One record: its bytes as read, line ends included.  `content_begin` and
// `content_end` bound the part that holds fields (a gmn line's leading CR,
// a BOM and the line end are outside it).
struct Record {
    std::string_view text;
    std::uint64_t line = 0;
    std::uint32_t content_begin = 0;
    std::uint32_t content_end = 0;
    // The input's lines end in a CR alone (read from its first line end).
    bool cr_ends_lines = false;
    std::string_view content() const { return text.substr(content_begin, content_end - content_begin); }
};

// Where a byte of a record stands in the input: line and byte column.
struct Place {
    std::uint64_t line;
    std::uint32_t column;
};
Place place_of(const Record& record, std::uint32_t offset);

// The longest record read unless a caller raises it: far beyond any real
// table's line, small enough that a file without line ends (or /dev/zero)
// is refused before it fills the memory.
constexpr std::size_t default_max_record = std::size_t{64} << 20;

// Cuts a stream into records.  A record ends at a line end (outside quotes
// for a multi-line layout): LF or CR LF, or, in an input whose first line
// ends in a CR alone (old Mac files), a CR alone (a CR that follows a LF
// begins the next line, as in a gmn file); in an input of LF line ends a
// CR alone is a byte of its line.  A last record without a line end ends
// at the end of the stream.  Each byte is looked at once, however long
// the record: a record cut by the end of the bytes read so far is resumed
// where its scan stopped.  A record longer than `max_record` bytes is a
// BadFieldError naming its line.  The record stays valid until the next
// call.
class RecordScanner {
public:
    RecordScanner(ByteSource& in, std::string source, std::size_t max_record = default_max_record);
    void set_layout(const Layout& layout) { layout_ = layout; }
    const Layout& layout() const { return layout_; }
    const std::string& source() const { return source_; }

    // The bytes at the start of the stream (up to `n`, fewer at its end),
    // without consuming them.
    std::string_view peek(std::size_t n);
    bool next(Record& record);

private:
    bool fill();
    std::size_t scan(bool& complete);
    bool lone_cr(std::size_t at, bool& wait);
    std::size_t next_line_feed(std::size_t from);
    [[noreturn]] void too_long() const;

    ByteSource& in_;
    std::string source_;
    std::size_t max_record_;
    Layout layout_;
    std::string buf_;
    std::size_t end_ = 0;  // the bytes read: buf_[0, end_)
    std::size_t pos_ = 0;
    bool ended_ = false;
    std::uint64_t line_ = 1;
    // The previous record ended with a LF: a CR that begins this one is
    // the start of its line, not a line end.
    bool after_line_feed_ = false;
    // Whether a CR alone ends a line: unknown until the first line end.
    enum class CrEnds : std::uint8_t { unknown, yes, no };
    CrEnds cr_ends_ = CrEnds::unknown;
    // The scan of the record at pos_: where it goes on, whether it is
    // inside a quoted field (opened at open_quote_), whether a field starts
    // there.
    std::size_t scan_ = 0;
    bool in_quote_ = false;
    std::size_t open_quote_ = std::string::npos;
    bool field_start_ = true;
    // The next LF at or after lf_searched_from_ (npos: none up to
    // lf_searched_to_), so that a file of CR line ends is searched once.
    std::size_t lf_at_ = std::string::npos;
    std::size_t lf_searched_to_ = 0;
};

// The number of line ends in a record's bytes, as RecordScanner reads
// them: its LFs, and where `cr_ends_lines` its CRs alone (one at the start
// when `leading_cr_ends`: it begins the line when the record before ended
// with a LF).
std::uint64_t line_ends_in(std::string_view text, bool cr_ends_lines, bool leading_cr_ends);

// Splits the content of a record into slots: all of them, or the first
// `limit` (the rest of the record is then not looked at).
void split_fields(const Record& record, const Layout& layout, std::vector<Slot>& slots,
                  std::size_t limit = static_cast<std::size_t>(-1));

// The text of a slot's value.
inline std::string_view value_of(const Record& record, const Slot& slot) {
    return record.text.substr(slot.value_begin, slot.value_end - slot.value_begin);
}

// Whether a field's text stands for a missing value: empty, None, nan, NaN,
// NAN or "...".
bool is_placeholder(std::string_view text);

// Whether a text is a decimal number (an optional sign, digits with an
// optional point, an optional exponent).
bool is_number(std::string_view text);

}  // namespace eqconv::tables
