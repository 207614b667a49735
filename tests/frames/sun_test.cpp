// The Sun's longitude at an instant and the instants of a longitude:
// against the equinoxes and solstices of the Astronomical Almanac, against
// the solar longitude conversion, and the inverse against the direct
// routine.
#include <eqconv/sun.hpp>

#include "eqconv/frames.hpp"

#include <erfa.h>
#include <erfam.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace eqconv {
namespace {

constexpr double second = 1.0 / 86400.0;

double days(const Instant& t) { return t.tt_jd1 + t.tt_jd2; }

// An angle difference in degrees, in (-180, 180].
double difference(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d <= -180.0) d += 360.0;
    return d;
}

// The apparent longitude of an almanac from the geometric mean one on the
// ecliptic of the date: plus the nutation in longitude (ERFA eraNut06a,
// IAU 2000A adjusted to IAU 2006), minus the annual aberration 20.49552"/R
// (the constant of aberration, R the Earth-Sun distance in au from
// eraEpv00).
double apparent(const Instant& t) {
    const double geometric = solar_longitude_at(t, mean_equinox_of(t, "date"));
    double dpsi = 0.0;
    double deps = 0.0;
    eraNut06a(t.tt_jd1, t.tt_jd2, &dpsi, &deps);
    double h[2][3];
    double b[2][3];
    eraEpv00(t.tt_jd1, t.tt_jd2, h, b);
    const double aberration = 20.49552 / eraPm(h[0]) / 3600.0;
    return geometric + dpsi * ERFA_DR2D - aberration;
}

struct Season {
    const char* utc;  // published instant, UTC, to the minute
    double apparent;  // the Sun's apparent longitude then, degrees
};

TEST(SolarLongitudeAt, AlmanacEquinoxesAndSolstices) {
    // The Astronomical Almanac (and USNO's "Earth's Seasons" tables): the
    // instants at which the Sun's apparent longitude is 0, 90, 180 and 270
    // degrees, given to the minute in UT.  Rounding to the minute is 30 s
    // at most, 0.00035 degree; the tolerance is 40 s of the Sun's motion.
    const std::vector<Season> seasons = {
        {"2000-03-20T07:35", 0.0},   {"2000-06-21T01:48", 90.0}, {"2000-09-22T17:27", 180.0},
        {"2000-12-21T13:37", 270.0}, {"2020-03-20T03:50", 0.0},  {"2020-06-20T21:44", 90.0},
        {"2020-09-22T13:31", 180.0}, {"2020-12-21T10:02", 270.0}, {"2024-03-20T03:06", 0.0},
        {"2024-06-20T20:51", 90.0},  {"2024-09-22T12:44", 180.0}, {"2024-12-21T09:20", 270.0},
    };
    for (const Season& s : seasons) {
        SCOPED_TRACE(s.utc);
        const Instant t = parse_instant(s.utc, TimeScale::utc);
        EXPECT_NEAR(difference(apparent(t), s.apparent), 0.0, 40.0 * 0.0000114);
    }
}

TEST(SolarLongitudeAt, OtherEclipticsAreTheConversionOfJ2000) {
    // B1950 and a date: the J2000 longitude moved by the solar longitude
    // conversion (which drops the Sun's latitude of a few arc seconds on
    // the J2000 ecliptic: 1e-7 degree in longitude).
    const Epoch j2000 = parse_epoch("J2000");
    const Instant t = parse_instant("2018-12-14T12:00", TimeScale::utc);
    const double on_j2000 = solar_longitude_at(t, j2000);
    for (const char* to : {"B1950", "2026-12-14", "J1900"}) {
        SCOPED_TRACE(to);
        const Epoch e = parse_epoch(to);
        EXPECT_NEAR(difference(solar_longitude_at(t, e), EclipticTransform(j2000, e).solar_longitude(on_j2000)), 0.0,
                    1e-6);
    }
    // The plain years 1950 and 2000 name B1950 and J2000.
    EXPECT_EQ(solar_longitude_at(t, parse_epoch("2000")), on_j2000);
    EXPECT_EQ(solar_longitude_at(t, parse_epoch("1950")), solar_longitude_at(t, parse_epoch("B1950")));
    EXPECT_THROW(solar_longitude_at(t, parse_epoch("1987.5")), EpochError);
}

TEST(SolarLongitudeAt, RateIsTheDerivative) {
    const SolarLongitude sun(parse_epoch("J2000"));
    for (const char* when : {"2021-01-03", "2021-07-05", "2021-10-01"}) {
        SCOPED_TRACE(when);
        Instant t = parse_instant(when, TimeScale::tt);
        Instant before = t;
        Instant after = t;
        before.tt_jd2 -= 0.01;
        after.tt_jd2 += 0.01;
        EXPECT_NEAR(sun.rate(t), difference(sun.at(after), sun.at(before)) / 0.02, 1e-6);
    }
}

TEST(SolarLongitudeTimes, InverseOfTheLongitude) {
    const Epoch j2000 = parse_epoch("J2000");
    const SolarLongitude sun(j2000);
    for (const double l : {0.0, 45.5, 139.2, 261.0, 359.999}) {
        for (const int year : {1950, 2018, 2100}) {
            SCOPED_TRACE(std::to_string(l) + " " + std::to_string(year));
            const std::vector<Instant> found = solar_longitude_times(l, year, j2000, TimeScale::utc);
            ASSERT_EQ(found.size(), 1u);
            EXPECT_NEAR(difference(sun.at(found[0]), l), 0.0, 1e-10);
            EXPECT_EQ(format_instant(found[0], TimeScale::utc, 0).substr(0, 4), std::to_string(year));
        }
    }
    // The December solstice of 2020 (Almanac: 10:02 UT, to the minute),
    // apparent longitude 270: the geometric longitude of date then is 270
    // minus the nutation plus the aberration, both nearly constant over the
    // minute.  Found within the minute's rounding (40 s tolerance).
    const Instant solstice = parse_instant("2020-12-21T10:02", TimeScale::utc);
    const Epoch of_date = mean_equinox_of(solstice, "date");
    const double geometric = solar_longitude_at(solstice, of_date) - difference(apparent(solstice), 270.0);
    const std::vector<Instant> found = solar_longitude_times(geometric, 2020, of_date, TimeScale::utc);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(days(found[0]), days(solstice), 40.0 * second);
    EXPECT_NEAR(difference(apparent(found[0]), 270.0), 0.0, 1e-8);
}

TEST(SolarLongitudeTimes, NoneOrTwoInAYear) {
    const Epoch j2000 = parse_epoch("J2000");
    const SolarLongitude sun(j2000);
    // 2023 has 365 days, fewer than the 365.26 the Sun takes to come back to
    // a longitude on a fixed ecliptic: a longitude passed 0.1 degree before
    // the year began is next reached after it ended.
    const double passed = sun.at(parse_instant("2023-01-01", TimeScale::utc)) - 0.1;
    EXPECT_TRUE(solar_longitude_times(passed, 2023, j2000, TimeScale::utc).empty());
    // 2024 has 366: a longitude reached in the first hour comes again on 31
    // December.
    const double early = sun.at(parse_instant("2024-01-01", TimeScale::tt)) + 0.01;
    const std::vector<Instant> two = solar_longitude_times(early, 2024, j2000, TimeScale::tt);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(format_instant(two[0], TimeScale::tt, 0).substr(0, 10), "2024-01-01");
    EXPECT_EQ(format_instant(two[1], TimeScale::tt, 0).substr(0, 10), "2024-12-31");
    // The year's start itself belongs to it.
    const Instant start = parse_instant("2023-01-01", TimeScale::utc);
    const std::vector<Instant> at_start = solar_longitude_times(sun.at(start), 2023, j2000, TimeScale::utc);
    ASSERT_FALSE(at_start.empty());
    EXPECT_NEAR(days(at_start[0]), days(start), 1e-3 * second);
}

TEST(SolarLongitudeTimes, Errors) {
    const Epoch j2000 = parse_epoch("J2000");
    EXPECT_THROW(solar_longitude_times(NAN, 2020, j2000, TimeScale::utc), EpochError);
    EXPECT_THROW(solar_longitude_times(10.0, 12000, j2000, TimeScale::utc), EpochError);
    EXPECT_THROW(solar_longitude_times(10.0, 2020, parse_epoch("1987"), TimeScale::utc), EpochError);
}

}  // namespace
}  // namespace eqconv
