/*
 * Converts between degrees and sexagesimal parts; the splitting functions peel off whole units
 * with trunc32 and multiply the remainder by 60.
 */
#include "util/sexagesimal.hpp"

#include <cmath>

namespace eqconv {
namespace {

// Truncation toward zero into a 32-bit integer, saturating so that an absurd
// angle cannot overflow.
std::int32_t trunc32(double v) {
    // NaN fails both comparisons below, and casting it to an integer would be undefined.
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<std::int32_t>(v);
}

}  // namespace

double HMSDEG(std::int32_t h, std::int32_t m, double s) {
    return ((m / 60.0 + h) + s / 3600.0) * 15.0;
}

double DMSDEG(std::int32_t d, std::int32_t m, double s) {
    double magnitude = (std::fabs(static_cast<double>(m)) / 60.0 + std::fabs(static_cast<double>(d))) +
                       std::fabs(s) / 3600.0;
    return (d < 0 || m < 0 || s < 0.0) ? -magnitude : magnitude;
}

void DEGHMS(double x, std::int32_t& h, std::int32_t& m, double& s) {
    s = x / 15.0;
    if (s < 0.0) s = s + 24.0;
    h = trunc32(s);
    s = (s - h) * 60.0;
    m = trunc32(s);
    s = (s - m) * 60.0;
}

void DEGDMS(double x, std::int32_t& d, std::int32_t& m, double& s) {
    s = x;
    d = trunc32(s);
    s = (s - d) * 60.0;
    // Drops the sign once the degrees carry it: -12.5 gives -12, 30, 0. For -0.5 the degrees are
    // 0, so the minutes keep it: 0, -30, 0.
    if (d != 0) s = std::fabs(s);
    m = trunc32(s);
    s = (s - m) * 60.0;
    if (m != 0) s = std::fabs(s);
}

}  // namespace eqconv
