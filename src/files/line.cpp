/*
 * Copies a record into a blank-filled buffer, reads numbers out of its columns and writes them
 * back in place. Readers take the columns from a Field, leave the parsing to the records functions
 * and turn any fault into a BadFieldError with the source, line and columns. Writers format into a
 * string first and share one helper that blanks the columns before copying. The refuse functions
 * report lines whose bytes can be read but whose values or commas are not accepted.
 */
#include "line.hpp"

#include "eqconv/errors.hpp"
#include "eqconv/quoting.hpp"
#include "eqconv/numeric_fields.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace eqconv::files {
namespace {

[[noreturn]] void bad_field(const Line& line, const Field& f, const LinePlace& where, records::FieldFault fault) {
    throw BadFieldError("bad number in columns " + std::to_string(f.first) + "-" + std::to_string(f.last) +
                            " of line " + std::to_string(where.line) + " of " + std::string(where.source) +
                            ": " + records::describe(fault) + " (|" + std::string(line.view(f)) + "|)",
                        std::string(where.source), where.line, f.first, f.last);
}

// Blanks the field's columns and copies the formatted bytes to its start.
void put(Line& line, const Field& f, std::string_view formatted) {
    std::span<char> range = line.columns(f);
    // Checked before anything is changed, so an overlong text leaves the line as it was and cannot
    // run into the next field.
    if (formatted.size() > range.size()) throw std::logic_error("field written beyond its columns");
    std::fill(range.begin(), range.end(), ' ');
    std::memcpy(range.data(), formatted.data(), formatted.size());
}

}  // namespace

void Line::assign(std::string_view record) {
    // A Line can be reused: the fill below overwrites what a longer, earlier record left behind.
    // With a record of 30 bytes, columns 31 to 78 become blanks.
    const std::size_t n = std::min(record.size(), bytes_.size());
    std::memcpy(bytes_.data(), record.data(), n);
    std::fill(bytes_.begin() + static_cast<std::ptrdiff_t>(n), bytes_.end(), ' ');
}

// The view points into this Line, so it holds only until the next assign or write. A line of
// blanks gives an empty view.
std::string_view Line::trimmed() const {
    std::size_t n = bytes_.size();
    while (n > 0 && bytes_[n - 1] == ' ') --n;
    return std::string_view(bytes_.data(), n);
}

void refuse_line(const LinePlace& where, int first, int last, const std::string& message) {
    throw BadFieldError(quoted(where.name, file_place) + ":" + std::to_string(where.line) + ":" + std::to_string(first) +
                            ": " + message,
                        std::string(where.source), where.line, first, last);
}

void refuse_range(const Line& line, const Field& first, const Field& last, const LinePlace& where,
                  const ValueRange& range) {
    // The view starts in the first field but runs on through the line's one array to the end of
    // the last field. Hours to seconds of a WQF line, columns 7 to 17, give 17 - 7 + 1 = 11 bytes.
    const std::string_view bytes(&line.view(first)[0], static_cast<std::size_t>(last.last - first.first + 1));
    refuse_line(where, first.first, last.last,
                "expected " + std::string(range.name) + " " + range.from_to() + ", found |" + std::string(bytes) +
                    "| in columns " + std::to_string(first.first) + "-" + std::to_string(last.last));
}

void refuse_comma_point(const Line& line, const Field& f, const LinePlace& where) {
    if (f.point == 0 || line.at(f.point) != ',') return;
    const auto digit = [&](int column) { return line.at(column) >= '0' && line.at(column) <= '9'; };
    // Both neighbours must be digits within the field. With the point in column 27 of columns
    // 23-28, "  12,5" is refused, while a comma beside a blank passes.
    if (f.point > f.first && f.point < f.last && digit(f.point - 1) && digit(f.point + 1))
        refuse_line(where, f.point, f.point,
                    "expected the " + std::string(f.name) + " with a decimal point in column " +
                        std::to_string(f.point) + ", found |" + std::string(line.view(f)) +
                        "| (a comma is not a decimal point)");
}

double read_real(const Line& line, const Field& f, const LinePlace& where) {
    double value = 0.0;
    const records::FieldFault fault = records::read_real(line.view(f), f.read.decimals, value);
    if (fault != records::FieldFault::ok) bad_field(line, f, where, fault);
    return value;
}

std::int32_t read_integer(const Line& line, const Field& f, const LinePlace& where) {
    std::int32_t value = 0;
    const records::FieldFault fault = records::read_integer(line.view(f), value);
    if (fault != records::FieldFault::ok) bad_field(line, f, where, fault);
    return value;
}

void write_real(Line& line, const Field& f, double value) {
    std::string text;  // a field is a few bytes: no allocation
    // The write form may be narrower than the columns: 12.3 as seconds of declination fills
    // columns 28-32 as " 12.3", and put leaves column 33 blank.
    records::put_fixed(text, value, f.write.width, f.write.decimals);
    put(line, f, text);
}

void write_integer(Line& line, const Field& f, std::int32_t value) {
    std::string text;
    records::put_integer(text, value, f.write.width);
    put(line, f, text);
}

void write_text(Line& line, const Field& f, std::string_view bytes) {
    // A longer text is cut to the write width here, so put does not throw for it.
    put(line, f, bytes.substr(0, static_cast<std::size_t>(f.write.width)));
}

}  // namespace eqconv::files
