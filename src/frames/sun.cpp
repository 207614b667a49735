// The Sun's geometric longitude at an instant (ERFA eraEpv00) on the mean
// ecliptic and equinox of an epoch, and the instants of a given longitude.
#include <eqconv/sun.hpp>
#include <eqconv/instant.hpp>

#include "frames/angle_range.hpp"
#include "frames/epoch_rules.hpp"
#include "frames/frame_matrices.hpp"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <string>

namespace eqconv {

namespace {

using frames_detail::wrap_degrees;

// The plain years 1950 and 2000 name the ecliptics of B1950 and J2000.
Epoch named_ecliptic(const Epoch& e) {
    frames_detail::require_element_years(e, e);
    if (e.kind != EpochKind::decimal_year) {
        return e;
    }
    Epoch named = e;
    named.kind = e.year == 1950.0 ? EpochKind::b1950 : EpochKind::j2000;
    if (named.kind == EpochKind::j2000) {
        named.tt_jd1 = ERFA_DJ00;
        named.tt_jd2 = 0.0;
    }
    return named;
}

// An angle in degrees to (-180, 180].
double half_turn(double a) {
    const double w = wrap_degrees(a);
    return w > 180.0 ? w - 360.0 : w;
}

}  // namespace

SolarLongitude::SolarLongitude(const Epoch& ecliptic) {
    const Epoch e = named_ecliptic(ecliptic);
    Matrix3 at_j2000{};
    eraEcm06(ERFA_DJ00, 0.0, at_j2000.m);
    Matrix3 from_j2000 = frames_detail::ecliptic_from_j2000(e);
    eraRxr(from_j2000.m, at_j2000.m, matrix_.m);
}

void SolarLongitude::sun(const Instant& t, Vector3& p, Vector3& v) const noexcept {
    double heliocentric[2][3];
    double barycentric[2][3];
    // Status 1 (outside 1900 to 2100) is the documented loss of accuracy.
    eraEpv00(t.tt_jd1, t.tt_jd2, heliocentric, barycentric);
    Vector3 to_sun{};
    Vector3 motion{};
    for (int k = 0; k < 3; ++k) {
        to_sun[k] = -heliocentric[0][k];
        motion[k] = -heliocentric[1][k];
    }
    p = rotate(matrix_, to_sun);
    v = rotate(matrix_, motion);
}

double SolarLongitude::at(const Instant& t) const noexcept {
    Vector3 p{};
    Vector3 v{};
    sun(t, p, v);
    return wrap_degrees(std::atan2(p[1], p[0]) * degrees_per_radian);
}

double SolarLongitude::rate(const Instant& t) const noexcept {
    Vector3 p{};
    Vector3 v{};
    sun(t, p, v);
    // d/dt atan2(y, x) = (x y' - y x') / (x^2 + y^2), radians a day.
    return (p[0] * v[1] - p[1] * v[0]) / (p[0] * p[0] + p[1] * p[1]) * degrees_per_radian;
}

double solar_longitude_at(const Instant& t, const Epoch& ecliptic) { return SolarLongitude(ecliptic).at(t); }

double solar_longitude_of_date(const Instant& t) { return SolarLongitude(mean_equinox_of(t, "date")).at(t); }

double apparent_solar_longitude(const Instant& t) {
    // Meeus's constant of the Sun's aberration, arcseconds at 1 au.
    constexpr double aberration_arcsec = 20.4898;
    double heliocentric[2][3];
    double barycentric[2][3];
    eraEpv00(t.tt_jd1, t.tt_jd2, heliocentric, barycentric);
    const double distance_au = eraPm(heliocentric[0]);
    double nutation_longitude = 0.0;
    double nutation_obliquity = 0.0;
    eraNut06a(t.tt_jd1, t.tt_jd2, &nutation_longitude, &nutation_obliquity);
    return wrap_degrees(solar_longitude_of_date(t) + nutation_longitude * degrees_per_radian -
                        aberration_arcsec / distance_au / 3600.0);
}

bool within_ephemeris_years(const Instant& t) noexcept {
    return std::fabs((t.tt_jd1 - ERFA_DJ00) + t.tt_jd2) <= 100.0 * ERFA_DJY;
}

std::vector<Instant> solar_longitude_times(double longitude, int year, const Epoch& ecliptic, TimeScale scale) {
    if (!std::isfinite(longitude)) {
        throw EpochError("bad solar longitude: it must be a finite number of degrees");
    }
    if (year < -4799 || year > 9998) {
        throw EpochError("bad year " + std::to_string(year) + ": it must lie between -4799 and 9998");
    }
    const SolarLongitude sun(ecliptic);
    const auto start_of = [&](int y) {
        double jd1 = 0.0;
        double jd2 = 0.0;
        eraCal2jd(y, 1, 1, &jd1, &jd2);
        return instant_from_julian_date(jd1, jd2, scale);
    };
    const Instant begin = start_of(year);
    const Instant end = start_of(year + 1);
    const auto days_between = [](const Instant& a, const Instant& b) {
        return (b.tt_jd1 - a.tt_jd1) + (b.tt_jd2 - a.tt_jd2);
    };

    std::vector<Instant> found;
    // The first crossing at or after the year's start: the longitude still
    // to go, in [0, 360), at the mean rate, then Newton's steps.
    Instant t = begin;
    t.tt_jd2 += wrap_degrees(longitude - sun.at(begin)) / 0.98564736;
    for (int crossing = 0; crossing < 3; ++crossing) {
        for (int step = 0; step < 30; ++step) {
            const double dt = half_turn(longitude - sun.at(t)) / sun.rate(t);
            t.tt_jd2 += dt;
            if (std::fabs(dt) < 1e-7 / 86400.0) {
                break;
            }
        }
        // A first guess just past the start can fall back before it by a
        // hair of rounding: that crossing belongs to the year before.
        if (days_between(begin, t) >= 0.0 && days_between(t, end) > 0.0) {
            found.push_back(t);
        }
        if (days_between(t, end) <= 0.0) {
            break;
        }
        // The next crossing, one year of the Sun on.
        t.tt_jd2 += 365.25;
    }
    // Keep the two-part dates tidy: the whole days in the first part.
    for (Instant& i : found) {
        const double whole = std::floor(i.tt_jd2);
        i.tt_jd1 += whole;
        i.tt_jd2 -= whole;
    }
    return found;
}

}  // namespace eqconv
