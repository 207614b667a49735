// Decimal numbers with a fixed count of decimals, written exactly: the one
// printer of the program's numbers.  A value is rounded on the exact double
// it holds, never on a decimal text of it, with one of two rules at an exact
// tie:
//   away from zero: the Fortran Fw.d rule of the dialogue's screens and
//     files and of the command line's angles (0.125 to 2 decimals: 0.13);
//   to even: C's printf and Python's format rule, which the tables keep
//     (0.125 to 2 decimals: 0.12).
// A value that rounds to zero is written without a minus.  Nothing here
// allocates; the texts are written into the caller's buffer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace eqconv::convert {

// 10^0 to 10^22, each exact as a double (5^22 < 2^53).
inline constexpr int exact_powers = 23;
inline constexpr double powers_of_ten[exact_powers] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

enum class Tie : std::uint8_t { away_from_zero, to_even };

// rounded_units: `magnitude` (not negative) times 10^d rounded to an integer
// with `tie`, decided on the exact product (Dekker's two-product, so the
// rounding of the product itself cannot tip the result).  False for d
// outside 0..22 and where the product is not below 2^52 (then the caller
// writes the value with fixed_text, which has no such limit); a NaN fails.
bool rounded_units(double magnitude, int d, Tie tie, std::uint64_t& units);

// rounding_clear: whether every value within `margin` of `magnitude` (not
// negative) rounds to the same multiple of 10^-d as `magnitude` itself, away
// from any tie; then `units` is that multiple in units of 10^-d.  Decided on
// the product magnitude 10^d as rounded, its rounding taken into the margin,
// so that it is never reported clear wrongly.  False for d outside 0..22, a
// NaN, an infinity, and a product not below 2^52.  For a value computed
// within `margin` of the one whose text is wanted: where it returns true
// (and, for a negative value, units is 0 or the value lies farther than
// `margin` from 0), both are written alike by either rule.
bool rounding_clear(double magnitude, int d, double margin, std::uint64_t& units);

// put_units: `units` of 10^-d as a decimal text at `p`: the digits, the
// point before the last d of them (a "0" before the point when there are no
// more, no point when d is 0), "-" in front when `negative` and units is not
// 0.  At most 22 + d bytes; returns the end.
char* put_units(char* p, std::uint64_t units, int d, bool negative);

// fixed_text: finite `value` rounded to d decimals (d >= 0) with `tie`, at
// [first, last): "-" only when the text is not all zeros, no point when d is
// 0.  Returns the end, or nullptr when the text does not fit (nothing that
// counts written).  Exact for every double and every d.
char* fixed_text(char* first, char* last, double value, int d, Tie tie);

}  // namespace eqconv::convert
