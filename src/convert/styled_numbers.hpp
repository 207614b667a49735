// Numbers written in the style of the field they replace, as the tables of
// meteor work hold them (csv, GMN, IAU MDC, UFOOrbit): the field's decimals,
// with an exponent where it had one, a '+' where the column had one, its
// leading zeros.  They round as C's printf and Python's format do (ties to
// even, on the exact double), so that a column written by pandas or numpy
// comes back in its own digits.
#pragma once

#include <cstddef>

namespace eqconv::convert {

// The style a new value is written in.
struct NumberStyle {
    int decimals = 0;
    bool exponent = false;
    bool plus = false;        // positive values get '+'
    int integer_digits = 0;  // the digits before the point, zeros leading
};

// The most decimals a number is written with.  A double holds 17
// significant digits; from 0.0001 up (below it Python, pandas and C's %g
// write an exponent) they end by the 20th decimal, so a field of more
// decimals gets 20: the value is the same, correctly rounded.
inline constexpr int max_written_decimals = 20;

// Writes `value` into `buf` (at least 64 bytes) and returns its length:
// fixed (or with an exponent) with the decimals (at most
// max_written_decimals), never "-0.000" (a value that rounds to zero has no
// minus), the whole part filled with leading zeros to `integer_digits`
// ("-09.3"); fixed notation that would not fit in 63 bytes is written with an
// exponent.  With `wrap360` (an angle of the full circle), a value whose
// text reads as 360 or more is written as 0 in the same style: the circle's
// angles are written in [0, 360).
std::size_t write_number(char* buf, double value, const NumberStyle& style, bool wrap360);

}  // namespace eqconv::convert
