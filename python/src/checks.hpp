// The ranges the module's functions take their values in.  Stricter than
// the C++ library, which takes any finite value through its trigonometric
// functions: a right ascension of -10 or a declination of 95 in a pipeline
// is a fault upstream, reported here rather than turned into some direction.
#pragma once

#include <cmath>

namespace eqconv::python {

inline constexpr const char* not_finite = "not a finite number";

// nullptr when x is finite and within [low, high]; the reason otherwise.
inline const char* within(double x, double low, double high, const char* reason) {
    if (!std::isfinite(x)) return not_finite;
    return x >= low && x <= high ? nullptr : reason;
}

// nullptr when x is a whole number within [low, high].
inline const char* whole_within(double x, double low, double high, const char* reason) {
    if (!std::isfinite(x)) return not_finite;
    return x >= low && x <= high && std::trunc(x) == x ? nullptr : reason;
}

}  // namespace eqconv::python
