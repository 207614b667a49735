// One line of a fixed-column file as the conversions see it, and the reading
// and writing of its fields.
#pragma once

#include "layouts.hpp"
#include "eqconv/value_ranges.hpp"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace eqconv::files {

// Where a line came from, for reports: the source as a report names it
// ("input file \"x\"", "standard input"), the line number, from 1, and the
// name that stands in front of LINE:COLUMN ("x", "standard input").
struct LinePlace {
    std::string_view source;
    std::uint64_t line;
    std::string_view name;
};

// What a conversion checks beyond the numbers themselves (eqconv/files.hpp):
// the byte-order mark, and the values (ranges, commas for points, a file of
// another kind).  The dialogue checks neither.
struct Checks {
    bool byte_order_mark;
    bool values;
};
inline constexpr Checks dialogue_checks{false, false};
inline constexpr Checks lenient_checks{true, false};
inline constexpr Checks strict_checks{true, true};

// The first 78 bytes of a line, filled up with blanks.
class Line {
public:
    // Takes the first 78 bytes of `record`; a shorter record is filled up
    // with blanks.
    void assign(std::string_view record);

    char at(int column) const { return bytes_[static_cast<std::size_t>(column - 1)]; }
    std::string_view view(const Field& f) const {
        return std::string_view(bytes_.data() + (f.first - 1), static_cast<std::size_t>(f.width()));
    }
    std::span<char> columns(const Field& f) {
        return std::span<char>(bytes_).subspan(static_cast<std::size_t>(f.first - 1),
                                               static_cast<std::size_t>(f.width()));
    }
    // Whether every field of the group with a decimal point column has its
    // point there.
    template <std::size_t N>
    bool points_stand(const std::array<Field, N>& group) const {
        for (const Field& f : group)
            if (f.point != 0 && at(f.point) != '.') return false;
        return true;
    }
    // The line without its trailing blanks (only the byte 0x20 counts: a tab,
    // a zero byte or a full-width space stays, and since no Shift-JIS trail
    // byte is 0x20 no character is cut).
    std::string_view trimmed() const;

private:
    std::array<char, line_length> bytes_{};
};

// Reading a numeric field.  A field that is not a number for its read form
// throws BadFieldError naming the source, the line, the columns of the field
// in the line and its bytes.  Blanks inside a field are ignored; a blank field
// is 0.
double read_real(const Line& line, const Field& f, const LinePlace& where);
std::int32_t read_integer(const Line& line, const Field& f, const LinePlace& where);

// Refusals of a line that reads: BadFieldError naming the line as
// NAME:LINE:COLUMN (the first column of the bytes at fault) and `message`,
// with the columns from `first` to `last` in the error.
[[noreturn]] void refuse_line(const LinePlace& where, int first, int last, const std::string& message);
// A value read from the fields `first` to `last` of the line that lies
// outside `range`.
[[noreturn]] void refuse_range(const Line& line, const Field& first, const Field& last, const LinePlace& where,
                               const ValueRange& range);
// A comma standing for the decimal point of a field of `group`, between two
// digits: refused.
template <std::size_t N>
void refuse_comma_points(const Line& line, const std::array<Field, N>& group, const LinePlace& where);

// Writing a field back: its columns are blanked, then the value is written
// with the field's write form from its first column.  A value too large for
// the form is written as asterisks.
void write_real(Line& line, const Field& f, double value);
void write_integer(Line& line, const Field& f, std::int32_t value);
void write_text(Line& line, const Field& f, std::string_view bytes);

void refuse_comma_point(const Line& line, const Field& f, const LinePlace& where);

template <std::size_t N>
void refuse_comma_points(const Line& line, const std::array<Field, N>& group, const LinePlace& where) {
    for (const Field& f : group) refuse_comma_point(line, f, where);
}

}  // namespace eqconv::files
