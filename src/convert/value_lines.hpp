// Reading the values at the start of a line strictly: every byte of a value
// is checked, nothing is ever read as 0 for want of a number, and a fault is
// reported with the column of the first byte at fault.
//
// A line holds its values first, separated by blanks (spaces or tabs), and
// then anything else, which the caller copies: the annotation.  A value
// ends at a blank or at the end of the line; bytes glued to a number (a
// comma for a point, a letter, a unit) are a fault, not an annotation.
//
// Numbers in degrees: an optional sign, digits with an optional point (5,
// 5.25, .25, 5.), an optional exponent (1.5e-3).  Sexagesimal values: h:m:s
// or h:m, degrees d:m:s or d:m, with a sign only in front (-05:15:45.2,
// -00:30 is negative); hours, degrees and minutes followed by another part
// are whole numbers, the last part may have decimals, and no part has an
// exponent.  Ranges: alpha 0 to 360 degrees (360 itself is taken, as some
// older programs write it for an alpha that rounded up), hours 0 to 23;
// delta -90 to 90; minutes and seconds 0 up to but not including 60; omega
// and Omega 0 to 360, i 0 to 180; a solar longitude 0 to 360.
#pragma once

#include "eqconv/errors.hpp"
#include "eqconv/frames.hpp"
#include "eqconv/instant.hpp"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace eqconv::convert {

// How alpha and delta are written.
enum class PositionForm {
    // Each value by itself: h:m:s (alpha) or d:m:s (delta) when it holds a
    // colon, degrees otherwise.
    automatic,
    // Degrees only.
    degrees,
    // h:m:s and d:m:s, each either with colons or as three numbers separated
    // by blanks (12 30 45.25 -05 15 45.2), which only this form reads: taken
    // as degrees, that line would be alpha 12 and delta 30 followed by an
    // annotation.
    sexagesimal,
};

// A line that does not hold what was expected.  column(): the 1-based byte
// column of the first byte at fault, or one past the end of the line when a
// value is missing (at_end()).  expected(): what was expected, as "delta
// from -90 to 90 degrees".  what(): that and what was found: "expected
// delta from -90 to 90 degrees, found '95'", or "..., found the end of the
// line".
class ValueError : public Error {
public:
    // `found`: the value at fault as a message shows it; empty at the end.
    ValueError(std::size_t column, std::string expected, std::string found, bool at_end);
    std::size_t column() const noexcept { return column_; }
    const std::string& expected() const noexcept { return expected_; }
    bool at_end() const noexcept { return at_end_; }

private:
    std::size_t column_;
    std::string expected_;
    bool at_end_;
};

// Whether the line is copied as it is: empty, only blanks, or a "#" as its
// first byte that is not a blank (a comment).
bool is_copied_line(std::string_view line);

// The values at the start of `line` (blanks before them are skipped).  `end`
// becomes the offset just past the last value: the annotation is
// line.substr(end), with the blanks that separate it.  Throw ValueError.
// Refuses (ValueError) the annotation of `line`, which starts at `end`, when
// its first word is a whole number as a value is written ("00", "+58",
// "-.5", "1e3", "12:30:45"), more likely a value than a note; a word that
// only begins with digits ("20181210010656_eBlUM", a meteor's name) is an
// annotation.  `hint` says what to do instead.
void refuse_numeric_annotation(std::string_view line, std::size_t end, const char* hint);
// Whether refuse_numeric_annotation refuses: the first word after `end` is
// a number.
bool annotation_is_number(std::string_view line, std::size_t end);

RaDec read_position(std::string_view line, PositionForm form, std::size_t& end);
OrbitAngles read_orbit(std::string_view line, std::size_t& end);
double read_longitude(std::string_view line, std::size_t& end);

// The quick reading of the lines that most lists hold, in one pass and
// without a message: the two values at the start of `line` read as
// read_position reads them (the same doubles) when each is plain (degrees
// without an exponent, or h:m:s and d:m:s with colons, as `form` takes
// them) and in range, and the annotation after them is not a number; `end` as for read_position.  False for every other line, faulty
// or not, which read_position then reads or names the fault of.
bool read_plain_position(std::string_view line, PositionForm form, RaDec& p, std::size_t& end);

// The same for read_longitude and read_orbit: each value plain degrees (a
// sign, digits with an optional point, no exponent) and in range; the
// annotation, as for those, anything.
bool read_plain_longitude(std::string_view line, double& longitude, std::size_t& end);
bool read_plain_orbit(std::string_view line, OrbitAngles& o, std::size_t& end);

// An instant written as eqconv::parse_instant reads it, in `scale`: one
// value (2018-12-10T01:06:56.588, JD2458462.54649, MJD58462.04649), or a
// date and its time of day as two values (2018-12-10 01:06:56.588).
Instant read_instant(std::string_view line, TimeScale scale, std::size_t& end);

}  // namespace eqconv::convert
