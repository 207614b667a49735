// Sexagesimal conversions of the WQF data file: hours, minutes and seconds of
// time and degrees, minutes and seconds of arc, to and from degrees.
// Truncation toward zero throughout; seconds are never rounded here.
#pragma once

#include <cstdint>

namespace eqconv {

// HMSDEG: ((m / 60 + h) + s / 3600) * 15 degrees.  No sign rule, no range
// check: each part adds with its own sign.
double HMSDEG(std::int32_t h, std::int32_t m, double s);

// DMSDEG: (|m| / 60 + |d|) + |s| / 3600, negated when d, m or s is negative
// (a negative zero of s does not count).
double DMSDEG(std::int32_t d, std::int32_t m, double s);

// DEGHMS: degrees to hours, minutes and seconds of time; a negative angle has
// 24 hours added once; 360 degrees gives 24 h.  x is not written.
void DEGHMS(double x, std::int32_t& h, std::int32_t& m, double& s);

// DEGDMS: degrees to degrees, minutes and seconds of arc; the sign stands on
// the first non-zero part.  x is not written.
void DEGDMS(double x, std::int32_t& d, std::int32_t& m, double& s);

}  // namespace eqconv
