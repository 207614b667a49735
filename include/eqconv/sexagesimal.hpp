// eqconv/sexagesimal.hpp: hours, minutes and seconds of time and degrees,
// minutes and seconds of arc, to and from degrees.
//
// Truncation toward zero throughout (2.99 gives 2, -0.5 gives 0); seconds
// are never rounded here, only where a caller writes them with a fixed
// number of decimals.  No range checks.
#pragma once

#include <cstdint>

namespace eqconv {

// Hours (or degrees), minutes, seconds.
struct Sexagesimal {
    std::int32_t whole;
    std::int32_t minutes;
    double seconds;
};

// hms_to_degrees (the older program's HMSDEG): ((m / 60 + h) + s / 3600) * 15,
// in that order.  No sign rule: each part adds with its own sign.
double hms_to_degrees(std::int32_t hours, std::int32_t minutes, double seconds);

// dms_to_degrees (the older program's DMSDEG): (|m| / 60 + |d|) + |s| / 3600,
// negated when d, m or s is negative (a negative zero of s does not count).
// A minus sign on a zero degree part cannot be carried by the integer; a
// caller that needs it keeps the sign apart and negates the result.
double dms_to_degrees(std::int32_t degrees, std::int32_t minutes, double seconds);

// degrees_to_hms (the older program's DEGHMS): s = x / 15, plus 24 once if
// negative; h = trunc(s); s = (s - h) * 60; m = trunc(s); s = (s - m) * 60.
// 360 degrees gives 24 h; below -360 the parts stay negative.
Sexagesimal degrees_to_hms(double degrees);

// degrees_to_dms (the older program's DEGDMS): d = trunc(x); s = (x - d) * 60,
// made non-negative when d is not 0; m = trunc(s); s = (s - m) * 60, made
// non-negative when m is not 0.  The sign of a negative angle therefore
// stands on the first non-zero part.
Sexagesimal degrees_to_dms(double degrees);

}  // namespace eqconv
