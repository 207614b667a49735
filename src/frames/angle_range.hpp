// Bringing angles in degrees into the ranges the frames module returns.
#pragma once

#include <algorithm>
#include <cmath>

namespace eqconv::frames_detail {

// wrap_degrees: any finite angle (degrees) to [0, 360).  fmod is exact, so
// an angle already in range comes back unchanged; -0 comes back as +0, and
// an angle a hair below 0 (or 360 itself) as 0 rather than 360.  NaN stays.
inline double wrap_degrees(double angle) {
    double a = std::fmod(angle, 360.0);
    if (a < 0.0) {
        a += 360.0;
    }
    if (a >= 360.0) {
        a -= 360.0;
    }
    return a + 0.0;
}

// clamp_latitude: a latitude or declination (degrees) limited to
// [-90, 90] against the rounding of the conversion back from radians; -0
// comes back as +0.  NaN stays.
inline double clamp_latitude(double angle) {
    if (std::isnan(angle)) {
        return angle;
    }
    return std::clamp(angle, -90.0, 90.0) + 0.0;
}

}  // namespace eqconv::frames_detail
