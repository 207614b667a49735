// Degrees to radians, shared by the precession and the element conversion.
#pragma once

#include <cmath>

namespace eqconv {

// D = pi / 180, with pi taken as arccos(-1).
inline double deg_to_rad() {
    static const double D = std::acos(-1.0) / 180.0;
    return D;
}

}  // namespace eqconv
