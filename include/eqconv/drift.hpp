// The daily motion of a meteor shower's radiant: a radiant given at one
// solar longitude moved to another along its drift.
#pragma once

#include "eqconv/precession.hpp"

namespace eqconv {

// The Sun's mean motion in longitude, degrees a day (the mean tropical
// rate, 360 / 365.2422: 0.98564736).  A drift given per day is turned into
// a drift per degree of solar longitude through it.
inline constexpr double sun_mean_rate_deg_per_day = 0.98564736;

// The unit a drift is given in.
enum class DriftUnit {
    per_day,     // degrees a day
    per_degree,  // degrees per degree of solar longitude
};

// drift_radiant: the radiant (alpha, delta, degrees) given at solar
// longitude `from_sollong` moved to `to_sollong` by the drift (d_alpha,
// d_delta) in `unit`.
//
//   The step in solar longitude is to_sollong - from_sollong taken in
//   (-180, 180] (a shower is not followed for more than half a year); per
//   day it becomes days at the Sun's mean rate: step / 0.98564736.  The
//   radiant moves linearly in alpha and delta, as drifts are published:
//     alpha' = alpha + d_alpha n,  delta' = delta + d_delta n
//   (n the step in the drift's unit).  Where delta' leaves [-90, 90] the
//   radiant has gone over the pole along its meridian: delta' becomes
//   180 - delta' (or -180 - delta') and alpha' turns by 180 degrees, the
//   same direction on the sphere, and the path stays continuous there.
//   alpha' is brought into [0, 360).
//
//   A linear drift in alpha near the pole is a drift in hour angle: d_alpha
//   moves the radiant by d_alpha cos(delta) degrees on the sky, as a
//   catalogue's d_alpha at that declination means.  Any finite values are
//   taken; NaN gives NaN.
RaDec drift_radiant(RaDec radiant, double d_alpha, double d_delta, DriftUnit unit, double from_sollong,
                    double to_sollong) noexcept;

// sollong_step: to_sollong - from_sollong in (-180, 180], degrees.
double sollong_step(double from_sollong, double to_sollong) noexcept;

}  // namespace eqconv
