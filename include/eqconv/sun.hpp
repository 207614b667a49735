// The Sun's ecliptic longitude at an instant, and the instants at which it
// reaches a given longitude: the solar longitude of meteor work.
#pragma once

#include <eqconv/epoch.hpp>
#include <eqconv/instant.hpp>
#include <eqconv/rotation.hpp>

#include <vector>

namespace eqconv {

// SolarLongitude: the Sun's geometric ecliptic longitude on the mean
// ecliptic and equinox of one epoch, at any instant.
//
//   Built from the epoch of the ecliptic (B1950, J2000, a Julian epoch, a
//   date or a Julian date; the plain years 1950 and 2000 name B1950 and
//   J2000, as for the elements).  Throws EpochError for any other plain
//   year.
//
//   at(t): the longitude in degrees, [0, 360), at the TT instant t.
//     The Earth's heliocentric position from ERFA eraEpv00 (Bretagnon and
//     Francou's VSOP87 fitted to DE405, BCRS axes = ICRS), turned round:
//     the direction from the Earth's centre to the Sun's centre at the same
//     instant.  That vector is taken to the mean ecliptic and equinox of
//     J2000 by eraEcm06 (IAU 2006, with the frame bias; obliquity
//     84381.406"), and from there to the ecliptic of the epoch by the
//     rotation of EclipticTransform(J2000, epoch).direction: for a date
//     eraEcm06(date) eraEcm06(J2000)^T, for B1950 the rotation of 'sollong'
//     from J2000 to B1950 (so that sun --to B1950 is sun --to J2000
//     followed by sollong --from J2000 --to B1950, to 2e-6 deg: sollong
//     takes the Sun's latitude on J2000 as 0).  The longitude of that
//     direction is returned; its latitude (below 0.6" on the ecliptic of
//     the date, up to 45" on the J2000 ecliptic at 1900 and 2100, from the
//     ecliptic's own motion) is dropped.
//
//     Geometric and mean, as meteor catalogues give the solar longitude:
//     not applied are the light time (8.3 minutes: the Sun as seen is
//     where it was, -20.5" of aberration in longitude), the annual
//     aberration, nutation (up to +-17" in longitude) and the deflection of
//     light.  The apparent longitude of an almanac is this longitude, on
//     the ecliptic of the date, plus the nutation in longitude minus
//     20.496"/R (R in au).
//
//     Accuracy: eraEpv00 gives the Earth's heliocentric position to 4.6 km
//     (ERFA's figure, 1900 to 2100), 6e-6 deg seen from the Earth; the
//     precession models add nothing visible over those years.  Outside
//     1900 to 2100 eraEpv00 degrades slowly (ERFA: it is a fit to DE405
//     over 1900 to 2100); the result is given for every instant the
//     instant routines take, without a warning.
//     Checked against the equinoxes and solstices of the Astronomical
//     Almanac (apparent longitude 0, 90, 180, 270 deg on the ecliptic of the
//     date, instants given to the minute) and against astropy (see the
//     tests).
//
//   rate(t): dL/dt in degrees per day at t (0.953 at aphelion to 1.019 at
//     perihelion), from the Earth's velocity of eraEpv00.
class SolarLongitude {
public:
    explicit SolarLongitude(const Epoch& ecliptic);

    double at(const Instant& t) const noexcept;
    double rate(const Instant& t) const noexcept;

private:
    // ICRS -> ecliptic of the epoch.
    Matrix3 matrix_ = identity_matrix;
    // The Sun's direction on the epoch's ecliptic, and its time derivative.
    void sun(const Instant& t, Vector3& p, Vector3& v) const noexcept;
};

// solar_longitude_at: SolarLongitude(ecliptic).at(t), for a single value.
double solar_longitude_at(const Instant& t, const Epoch& ecliptic);

// solar_longitude_of_date: the Sun's geometric longitude at t on the mean
// ecliptic and equinox of t itself: SolarLongitude(mean_equinox_of(t)).at(t).
double solar_longitude_of_date(const Instant& t);

// apparent_solar_longitude: the Sun's apparent longitude at t, as an
// almanac gives it: on the true ecliptic and equinox of t, the geometric
// longitude of date plus the nutation in longitude (IAU 2006/2000A, ERFA
// eraNut06a) plus the annual aberration of the Sun, -20.4898"/R with R the
// Earth-Sun distance in au (J. Meeus, Astronomical Algorithms, 2nd ed.,
// 1998, eq. 25.10; the light time of 8.3 minutes is inside that constant).
// Deflection of light (below 0.01") is not applied.  Degrees in [0, 360).
double apparent_solar_longitude(const Instant& t);

// within_ephemeris_years: whether t lies within 100 Julian years of J2000
// (1900 to 2100), the span over which eraEpv00 holds the accuracy above;
// outside it the longitudes are still given, less accurate.
bool within_ephemeris_years(const Instant& t) noexcept;

// solar_longitude_times: the instants within calendar year `year` of time
// scale `scale` (from its 1 January 0h, included, to the next 1 January 0h,
// excluded, both in `scale`) at which the Sun's longitude of
// SolarLongitude(ecliptic) equals `longitude` (degrees, any finite value;
// taken modulo 360).
//
//   The Sun's longitude grows monotonically, by 360 deg in a little more
//   than 365.24 days, so a calendar year holds one such instant, none (a
//   longitude passed shortly before 1 January and next reached shortly
//   after 31 December) or two (one in the first hours of 1 January, one in
//   the last of 31 December of a year of 366 days).  Returned in order.
//
//   Each instant is found by Newton's iteration on at(t) - longitude with
//   rate(t), from the year's start and then a year on from each instant
//   found, until the step is below 1e-7 s; the longitude at the instant
//   returned equals `longitude` to 1e-10 deg (about 1e-5 s).
//
//   Throws EpochError for an ecliptic the constructor refuses, for a year
//   outside -4799 to 9998, or a longitude that is not finite.
std::vector<Instant> solar_longitude_times(double longitude, int year, const Epoch& ecliptic, TimeScale scale);

}  // namespace eqconv
