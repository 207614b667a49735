// The ranges the module's functions take their values in.  Stricter than
// the C++ library, which takes any finite value through its trigonometric
// functions: a right ascension of -10 or a declination of 95 in a pipeline
// is a fault upstream, reported here rather than turned into some direction.
#pragma once

#include "eqconv/value_ranges.hpp"

#include <cmath>
#include <cstddef>
#include <string>

namespace eqconv::python {

inline constexpr const char* not_finite = "not a finite number";

// nullptr when x is finite and within [low, high]; the reason otherwise.
inline const char* within(double x, double low, double high, const char* reason) {
    if (!std::isfinite(x)) return not_finite;
    return x >= low && x <= high ? nullptr : reason;
}

// nullptr when x is finite and within `range`; the reason otherwise, in the
// words of the library's table ("a declination must lie within -90 to 90
// degrees").
template <const ValueRange& range>
const char* within(double x) {
    static const std::string reason = range.sentence();
    if (!std::isfinite(x)) return not_finite;
    return range.holds(x) ? nullptr : reason.c_str();
}

// Whether each of the n values at x is finite and within `range`: what
// within<range> tells of each, for a whole block in one pass without
// branches (a NaN fails both comparisons, an infinity the range).  Written
// as a select of doubles, which g++ vectorises (an and of bools it does not).
template <const ValueRange& range>
bool all_within(const double* x, std::size_t n) {
    double outside = 0.0;
    for (std::size_t k = 0; k < n; ++k) outside = x[k] >= range.low && x[k] <= range.high ? outside : 1.0;
    return outside == 0.0;
}

// nullptr when x is a whole number within [low, high].
inline const char* whole_within(double x, double low, double high, const char* reason) {
    if (!std::isfinite(x)) return not_finite;
    return x >= low && x <= high && std::trunc(x) == x ? nullptr : reason;
}

// The ranges of the angles the frames and the table columns take.
inline constexpr auto check_ra = within<alpha_range>;
inline constexpr auto check_dec = within<delta_range>;
inline constexpr auto check_omega = within<omega_range>;
inline constexpr auto check_node = within<node_range>;
inline constexpr auto check_incl = within<incl_range>;
inline constexpr auto check_longitude = within<longitude_range>;
inline constexpr auto check_ecliptic_longitude = within<ecliptic_longitude_range>;
inline constexpr auto check_ecliptic_latitude = within<ecliptic_latitude_range>;

}  // namespace eqconv::python
