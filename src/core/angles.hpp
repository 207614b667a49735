// Degrees to radians, shared by the numerical core.
#pragma once

#include <cmath>

namespace eqconv::detail {

// pi / 180, with pi taken as arccos(-1); computed once.
inline double radians_per_degree() {
    static const double factor = std::acos(-1.0) / 180.0;
    return factor;
}

}  // namespace eqconv::detail
