// How the commands write angles: decimal degrees with a chosen number of
// decimals, or hours, minutes, seconds and degrees, minutes, seconds with a
// matching precision.  Rounding is the dialogue's (its Fw.d fields): half
// away from zero, decided on the exact value of the double, never "-0".
// Texts have no padding; the caller separates them.  Nothing allocates once
// `out` has room.
#pragma once

#include <string>

namespace eqconv::convert {

// Decimals after the point, --digits: 0 to 12 (1e-12 degree is already
// below the rounding of a double near 360).  Without a point for 0.
inline constexpr int max_digits = 12;

// put_degrees: `value` with `digits` decimals (-5.250000).
void put_degrees(std::string& out, double value, int digits);

// put_circle: an angle of the full circle (alpha, omega, Omega) with
// `digits` decimals, in [0, 360): one that rounds to 360 is written as 0.
// `value` is in [0, 360].
void put_circle(std::string& out, double value, int digits);

// put_hms: alpha (degrees, [0, 360]) as hh:mm:ss.s, the seconds of time with
// digits - 2 decimals (at least none): 1e-6 degree is 0.00024 s, so 6
// digits give 4 decimals.  Rounded once on the seconds of the whole angle,
// so that 59.99995 s carries into the minutes and hours, and 24h is 00h.
void put_hms(std::string& out, double alpha_deg, int digits);

// put_dms: delta (degrees, [-90, 90]) as +dd:mm:ss.s or -dd:mm:ss.s, the
// seconds of arc with digits - 3 decimals (at least none), carried as for
// put_hms.  A delta that rounds to zero is "+".
void put_dms(std::string& out, double delta_deg, int digits);

// The same texts written at `p` (room for 48 bytes), for a value computed
// within `tolerance` (degrees) of the one whose text is wanted: each
// returns the end of the text when every value within `tolerance` of
// `value` gives that same text, and nullptr, having written nothing that
// counts, when one near a rounding boundary might not; the caller then
// writes the value wanted with the functions above.  With tolerance 0 the
// text is the one above wherever it is returned.
char* put_degrees_if_clear(char* p, double value, int digits, double tolerance);
char* put_circle_if_clear(char* p, double value, int digits, double tolerance);
char* put_hms_if_clear(char* p, double alpha_deg, int digits, double tolerance);
char* put_dms_if_clear(char* p, double delta_deg, int digits, double tolerance);

}  // namespace eqconv::convert
