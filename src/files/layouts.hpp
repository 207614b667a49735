// The two fixed-column files of meteor work, as tables: which bytes of a
// line hold which field, the column whose decimal point marks the field as
// present, and how the field is read and written.  Reading, writing, the
// tests, the explanation screens and the README are all checked against
// these tables; no column number stands anywhere else in the code.
//
// Columns are 1-based byte positions.  A line is read as its first 78 bytes,
// a shorter line taken as filled up with blanks; bytes 79 on are dropped.
#pragma once

#include "eqconv/texts.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace eqconv::files {

// How a field is read or written: a text of w bytes (Aw), an integer
// right-justified in w bytes (Iw), or a decimal number in w bytes with d
// digits after the point (Fw.d).
struct FieldForm {
    enum class Kind : std::uint8_t { text, integer, real };
    Kind kind;
    int width;
    int decimals = 0;
};

constexpr FieldForm text_form(int width) { return {FieldForm::Kind::text, width, 0}; }
constexpr FieldForm integer_form(int width) { return {FieldForm::Kind::integer, width, 0}; }
constexpr FieldForm real_form(int width, int decimals) { return {FieldForm::Kind::real, width, decimals}; }

struct Field {
    std::string_view name;  // as a report or the help names it
    int first;              // first column
    int last;               // last column
    int point;              // column that must hold "." for the field to count; 0: none
    FieldForm read;         // how it is read (its width is that of the columns)
    FieldForm write;        // how it is written back, from the first column;
                            // columns the write does not reach become blanks
    constexpr int width() const { return last - first + 1; }
};

// Bytes of a line that are read and written.
inline constexpr int line_length = 78;

// The summary orbit file: one meteor orbit a line, 1950.0 to 2000.0.  The
// radiant (alpha, delta) and the elements (omega, Omega, i) are two groups,
// each converted where all its decimal points stand; a header line holds the
// label "(1950)" or "(2000)" of the radiant columns.
namespace summary_orbit {

inline constexpr Field ra{"radiant right ascension", 23, 28, 27, real_form(6, 1), real_form(6, 1)};
inline constexpr Field dec{"radiant declination", 29, 34, 33, real_form(6, 1), real_form(6, 1)};
inline constexpr Field omega{"argument of perihelion", 61, 66, 65, real_form(6, 1), real_form(6, 1)};
inline constexpr Field node{"longitude of the ascending node", 67, 72, 71, real_form(6, 1), real_form(6, 1)};
inline constexpr Field incl{"inclination", 73, 78, 77, real_form(6, 1), real_form(6, 1)};
inline constexpr Field label{"label of the radiant columns", 30, 35, 0, text_form(6), text_form(6)};
// The labels written there: "(1950)" in a file yet to be converted.
inline constexpr texts::Text label_1950 = texts::text<u8"(1950)">;
inline constexpr texts::Text label_2000 = texts::text<u8"(2000)">;
static_assert(label_1950.cp932.size() == 6 && label_2000.cp932.size() == 6);

inline constexpr std::array radiant{ra, dec};
inline constexpr std::array elements{omega, node, incl};

}  // namespace summary_orbit

// The WQF data file: meteor data lines with a right ascension in hours,
// minutes, seconds and a declination in degrees, minutes, seconds whose sign
// stands alone in its own column, so that -0 degrees 45 minutes keeps it.  A
// line is converted where both decimal points stand; the first line of an
// output carries the conversion marker.
namespace wqf {

inline constexpr Field hours{"hours of right ascension", 7, 8, 0, integer_form(2), integer_form(2)};
inline constexpr Field minutes{"minutes of right ascension", 9, 11, 0, integer_form(3), integer_form(3)};
inline constexpr Field seconds{"seconds of right ascension", 12, 17, 15, real_form(6, 2), real_form(6, 2)};
inline constexpr Field sign{"sign of the declination", 22, 22, 0, text_form(1), text_form(1)};
inline constexpr Field degrees{"degrees of declination", 23, 24, 0, integer_form(2), integer_form(2)};
inline constexpr Field arc_minutes{"minutes of declination", 25, 27, 0, integer_form(3), integer_form(3)};
// Read with two decimals, written with one and a blank after it.
inline constexpr Field arc_seconds{"seconds of declination", 28, 33, 31, real_form(6, 2), real_form(5, 1)};
inline constexpr Field marker{"conversion marker", 56, 78, 0, text_form(23), text_form(23)};
// The markers written there, one for each direction.
inline constexpr texts::Text marker_1950_to_2000 = texts::text<u8"[1950.0→2000.0 変換済]">;
inline constexpr texts::Text marker_2000_to_1950 = texts::text<u8"[2000.0→1950.0 変換済]">;
static_assert(marker_1950_to_2000.cp932.size() == 23 && marker_2000_to_1950.cp932.size() == 23);

inline constexpr std::array fields{hours, minutes, seconds, sign, degrees, arc_minutes, arc_seconds};

}  // namespace wqf

// A field lies in the line, is read over exactly its columns, is written
// within them, and its decimal point is one that the read form can hold.
constexpr bool well_formed(const Field& f) {
    const bool point_ok = f.point == 0 || (f.point >= f.first && f.point <= f.last);
    return f.first >= 1 && f.last <= line_length && f.first <= f.last && f.read.width == f.width() &&
           f.write.width <= f.width() && point_ok;
}

static_assert(well_formed(summary_orbit::ra) && well_formed(summary_orbit::dec) &&
              well_formed(summary_orbit::omega) && well_formed(summary_orbit::node) &&
              well_formed(summary_orbit::incl) && well_formed(summary_orbit::label));
static_assert(well_formed(wqf::hours) && well_formed(wqf::minutes) && well_formed(wqf::seconds) &&
              well_formed(wqf::sign) && well_formed(wqf::degrees) && well_formed(wqf::arc_minutes) &&
              well_formed(wqf::arc_seconds) && well_formed(wqf::marker));

}  // namespace eqconv::files
