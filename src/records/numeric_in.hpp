// Iw and Fw.d on input.  Blanks are ignored wherever they stand in the field;
// a field of blanks only is zero.
#pragma once

#include <cstdint>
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

}  // namespace eqconv::records
