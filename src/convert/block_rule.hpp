// When the result of a block may be printed.  The span forms of the frames
// (eqconv/frames.hpp, Evaluation::fast) turn many values at once with vector
// trigonometry and agree with the scalar form within 1e-11 degree, not bit
// for bit.  A value from a block is written only where every value within
// block_tolerance of it gives the same text (rounding_clear,
// fixed_decimals.hpp); elsewhere (near a rounding boundary, near the wrap of
// a circle, near the poles of an orbit) the scalar form turns it again and
// the exact printer writes it, so that the bytes are those of the scalar
// path whichever way a value went.  The command line's value lines
// (line_block.hpp) and the two file layouts (files/converters.hpp) take
// their blocks by this one rule.
#pragma once

namespace eqconv::convert {

// A hundred times the block's error, in degrees.
inline constexpr double block_tolerance = 1e-9;

// With more decimals than this the tolerance is no longer small beside the
// last digit (with 8 digits the seconds of arc have 5 decimals, and 1e-9
// degree is 0.36 of their last unit): the block turns every value as the
// scalar form does, and only the printing is quick where it can be.
inline constexpr int most_digits_fast = 7;

// A circle's value (alpha, a longitude, omega, Omega) within `tolerance` of
// 0 or 360 is written from the scalar form: the block's value and the scalar
// one may lie on either side of the wrap.
constexpr bool clear_of_wrap(double value, double tolerance) {
    return value > tolerance && value < 360.0 - tolerance;
}

// Near i = 0 and 180 omega and Omega are each ill-conditioned (their sum or
// difference is not): a rounding of the orbit's pole moves them by about
// 1e-16 / sin i radian, so the block's and the scalar form's may part by
// more than the block's error elsewhere.  Orbits turned to within
// inclination_margin_deg of either are written from the scalar form.
inline constexpr double inclination_margin_deg = 1.0;

constexpr bool clear_of_poles(double incl_deg) {
    return incl_deg >= inclination_margin_deg && incl_deg <= 180.0 - inclination_margin_deg;
}

}  // namespace eqconv::convert
