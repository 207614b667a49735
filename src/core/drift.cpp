// A radiant moved along its drift between two solar longitudes.
#include "eqconv/drift.hpp"

#include <cmath>

namespace eqconv {

double sollong_step(double from_sollong, double to_sollong) noexcept {
    double step = std::fmod(to_sollong - from_sollong, 360.0);
    if (step > 180.0) {
        step -= 360.0;
    } else if (step <= -180.0) {
        step += 360.0;
    }
    return step + 0.0;
}

RaDec drift_radiant(RaDec radiant, double d_alpha, double d_delta, DriftUnit unit, double from_sollong,
                    double to_sollong) noexcept {
    double n = sollong_step(from_sollong, to_sollong);
    if (unit == DriftUnit::per_day) {
        n /= sun_mean_rate_deg_per_day;
    }
    double alpha = radiant.ra_deg + d_alpha * n;
    // delta on the great circle of the meridian, period 360: into
    // (-180, 180], then over a pole where it lies beyond 90.
    double delta = std::fmod(radiant.dec_deg + d_delta * n, 360.0);
    if (delta > 180.0) {
        delta -= 360.0;
    } else if (delta <= -180.0) {
        delta += 360.0;
    }
    if (delta > 90.0) {
        delta = 180.0 - delta;
        alpha += 180.0;
    } else if (delta < -90.0) {
        delta = -180.0 - delta;
        alpha += 180.0;
    }
    alpha = std::fmod(alpha, 360.0);
    if (alpha < 0.0) {
        alpha += 360.0;
    }
    if (alpha >= 360.0) {
        alpha -= 360.0;
    }
    return {alpha + 0.0, delta + 0.0};
}

}  // namespace eqconv
