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

// The ranges of the angles the frames take.
inline const char* check_ra(double x) {
    return within(x, 0.0, 360.0, "a right ascension must lie within 0 to 360 degrees");
}
inline const char* check_dec(double x) {
    return within(x, -90.0, 90.0, "a declination must lie within -90 to 90 degrees");
}
inline const char* check_omega(double x) {
    return within(x, 0.0, 360.0, "an argument of perihelion must lie within 0 to 360 degrees");
}
inline const char* check_node(double x) {
    return within(x, 0.0, 360.0, "a longitude of the node must lie within 0 to 360 degrees");
}
inline const char* check_incl(double x) {
    return within(x, 0.0, 180.0, "an inclination must lie within 0 to 180 degrees");
}
inline const char* check_longitude(double x) {
    return within(x, 0.0, 360.0, "a solar longitude must lie within 0 to 360 degrees");
}
inline const char* check_ecliptic_longitude(double x) {
    return within(x, 0.0, 360.0, "an ecliptic longitude must lie within 0 to 360 degrees");
}
inline const char* check_ecliptic_latitude(double x) {
    return within(x, -90.0, 90.0, "an ecliptic latitude must lie within -90 to 90 degrees");
}

}  // namespace eqconv::python
