/*
 * Converts between decimal degrees and whole, minute and second parts, in hours or degrees.
 * Splitting peels off one truncated part at a time and scales the remainder by 60, without
 * rounding the seconds.
 */
#include "eqconv/sexagesimal.hpp"

#include <cmath>

namespace eqconv {
namespace {

// Truncation toward zero into a 32-bit integer, saturating so that an absurd
// angle cannot overflow.
std::int32_t truncate_to_int32(double v) {
    // NaN would pass both range tests below and reach an undefined cast.
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<std::int32_t>(v);
}

}  // namespace

double hms_to_degrees(std::int32_t hours, std::int32_t minutes, double seconds) {
    return ((minutes / 60.0 + hours) + seconds / 3600.0) * 15.0;
}

double dms_to_degrees(std::int32_t degrees, std::int32_t minutes, double seconds) {
    const double magnitude =
        (std::fabs(static_cast<double>(minutes)) / 60.0 + std::fabs(static_cast<double>(degrees))) +
        std::fabs(seconds) / 3600.0;
    // One negative part makes the whole angle negative: 0, -30, 0 gives -0.5.
    return (degrees < 0 || minutes < 0 || seconds < 0.0) ? -magnitude : magnitude;
}

Sexagesimal degrees_to_hms(double degrees) {
    Sexagesimal r{};
    r.seconds = degrees / 15.0;
    // Adds a single turn: -15 degrees becomes 23 hours.
    if (r.seconds < 0.0) r.seconds = r.seconds + 24.0;
    r.whole = truncate_to_int32(r.seconds);
    r.seconds = (r.seconds - r.whole) * 60.0;
    r.minutes = truncate_to_int32(r.seconds);
    r.seconds = (r.seconds - r.minutes) * 60.0;
    return r;
}

Sexagesimal degrees_to_dms(double degrees) {
    Sexagesimal r{};
    r.seconds = degrees;
    r.whole = truncate_to_int32(r.seconds);
    r.seconds = (r.seconds - r.whole) * 60.0;
    // The first non-zero part carries the sign: -5.5 gives -5, 30, 0, but -0.5 gives 0, -30, 0.
    if (r.whole != 0) r.seconds = std::fabs(r.seconds);
    r.minutes = truncate_to_int32(r.seconds);
    r.seconds = (r.seconds - r.minutes) * 60.0;
    if (r.minutes != 0) r.seconds = std::fabs(r.seconds);
    return r;
}

}  // namespace eqconv
