// eqconv/numeric_fields.hpp: numeric fields of fixed width, read and
// written: Iw (an integer in w bytes) and Fw.d (a decimal number in w bytes
// with d digits after the point), as every fixed-column file and screen of
// the program holds them.
//
// Reading (read_integer, read_real)
//   Given:    the bytes of one field (its width is their length); for Fw.d
//             the d of the form.
//   Returned: the value, and FieldFault::ok; or the fault, with the value
//             left as it was.
// Writing (put_integer, put_fixed)
//   Given:    the value, w and d (at most 1024, a record's length).
//   Returned: exactly w bytes appended to a string.
//
// Units: none; the values are numbers as written.  Blanks are ignored
// wherever they stand in a field read, and a field of blanks only is zero.
// Nothing here knows columns, lines or files (eqconv/formatted_records.hpp
// carries formats out on records), and nothing throws but std::bad_alloc.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eqconv::records {

// Why a field was rejected; ok when it was read.
enum class FieldFault : std::uint8_t {
    ok,
    sign_without_digits,   // "-" or "+" alone
    bad_character,         // a letter, a comma, a second point, a 2-byte character
    out_of_range,          // beyond 32-bit integers, or too large for a double
    missing_digits,        // a point without digits, an exponent without digits
};

// The fault in words, as a report ends with it.
const char* describe(FieldFault fault);

// Iw: an optional sign and decimal digits.
FieldFault read_integer(std::string_view field, std::int32_t& value);

// Fw.d: an optional sign, digits with at most one point, an optional exponent
// (E, D or Q in either case with a signed integer, or a bare sign and an
// integer as in "1.5-3").  Without a point the last d digits are the
// fraction.  The value is the double nearest to the decimal number, however
// many digits it has, a tie going to the even one.  A number that rounds
// beyond the largest double is out_of_range; one that rounds below the
// smallest subnormal reads as zero of its sign.
FieldFault read_real(std::string_view field, int d, double& value);

// Iw: the value right-justified in w bytes, "-" before a negative value;
// w asterisks when it does not fit.  Appends exactly w bytes.
void put_integer(std::string& out, std::int32_t value, int w);

// Fw.d: the value rounded to d decimals, half away from zero, decided on the
// exact stored double; never "-0.0"; the leading "0" of a magnitude below one
// is dropped only when that makes the text fit; w asterisks when it does not
// fit; "nan"/"inf" with the sign of the value.  Appends exactly w bytes.
// w and d are at most a record's length (1024), as in any format; a larger d
// whose text would be longer than that gives asterisks too.
void put_fixed(std::string& out, double value, int w, int d);

}  // namespace eqconv::records
