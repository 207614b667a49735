// Sun-centred ecliptic coordinates of radiants: the longitude from the Sun
// (lambda - lambda_sun) and the latitude beta on the mean ecliptic and
// equinox of J2000, the frame in which meteor astronomers map radiants and
// in which a shower's radiant hardly moves through its activity.
#pragma once

#include <eqconv/epoch.hpp>
#include <eqconv/frames.hpp>
#include <eqconv/instant.hpp>
#include <eqconv/precession.hpp>
#include <eqconv/rotation.hpp>
#include <eqconv/sun.hpp>

#include <span>

namespace eqconv {

// A radiant in sun-centred ecliptic coordinates, degrees: lon_deg =
// lambda - lambda_sun in [0, 360), lat_deg = beta in [-90, 90], both on the
// mean ecliptic and equinox of J2000.  The apex of the Earth's way lies near
// lon_deg = 270, the antihelion source near 180.
struct SunCentredDirection {
    double lon_deg;
    double lat_deg;
};

// SunCentredFrame: radiants of one epoch in sun-centred ecliptic
// coordinates on J2000, and back.
//
//   Built from the epoch of the radiants and of the solar longitudes given
//   with them (B1950, J2000, a Julian epoch, a date, a Julian date; the
//   plain years 1950 and 2000 name the same frames as for the elements).
//   Throws EpochError for another plain year (as EclipticTransform does).
//
//   from_ecliptic(radiant, sollong): lambda, beta and lambda_sun in degrees
//     on the mean ecliptic and equinox of the epoch.  The radiant is turned
//     to J2000 by EclipticTransform(epoch, J2000).direction, the solar
//     longitude by its solar_longitude; returns (lambda' - lambda_sun'
//     wrapped to [0, 360), beta').  On J2000 that is only the difference.
//   from_equatorial(radiant, sollong): alpha, delta on the mean equator and
//     equinox of the epoch, lambda_sun on its ecliptic.  The radiant is
//     moved to J2000 by PositionTransform(epoch, J2000) and read on the
//     J2000 ecliptic by EquatorToEcliptic(J2000) (eraEcm06, IAU 2006
//     obliquity 84381.406"); the solar longitude as above.
//   from_equatorial(radiant, t): the same, lambda_sun the Sun's geometric
//     longitude on J2000 at the TT instant t (SolarLongitude, eraEpv00).
//   to_ecliptic(d, sollong): the inverse of from_ecliptic: lambda, beta on
//     the epoch of a radiant at sun-centred d when the Sun stands at
//     lambda_sun = sollong (degrees on the epoch's ecliptic).
//
//   Accuracy: those of the transforms used (1e-9 degree against ERFA along
//   the J2000 and date routes).  The B1950 ecliptic route is the rotation
//   of EclipticTransform between the B1950 and the IAU 1976 J2000
//   ecliptics; it differs from FK4 to FK5 through the equator (eraFk45z)
//   by the E-terms of aberration, at most 0.35" (1e-4 degree).
//   Any finite values are taken; NaN in any input gives NaN out.  Not
//   applied: nutation, aberration, the radiant's drift.
//
//   The span forms take n = lon.size() values (the others at least as
//   long; the outputs may be the inputs) and give each as the scalar form
//   does within 1e-11 degree (they turn blocks with the fast span forms of
//   the transforms).
class SunCentredFrame {
public:
    explicit SunCentredFrame(const Epoch& epoch);

    SunCentredDirection from_ecliptic(EclipticDirection radiant, double sollong) const noexcept;
    SunCentredDirection from_equatorial(RaDec radiant, double sollong) const noexcept;
    SunCentredDirection from_equatorial(RaDec radiant, const Instant& t) const noexcept;
    EclipticDirection to_ecliptic(SunCentredDirection d, double sollong) const noexcept;

    void from_ecliptic(std::span<const double> lon, std::span<const double> lat, std::span<const double> sollong,
                       std::span<double> lon_out, std::span<double> lat_out) const noexcept;
    void from_equatorial(std::span<const double> ra, std::span<const double> dec, std::span<const double> sollong,
                         std::span<double> lon_out, std::span<double> lat_out) const noexcept;
    void to_ecliptic(std::span<const double> lon, std::span<const double> lat, std::span<const double> sollong,
                     std::span<double> lon_out, std::span<double> lat_out) const noexcept;

private:
    PositionTransform to_j2000_equator_;
    EclipticTransform to_j2000_ecliptic_;
    EclipticTransform from_j2000_ecliptic_;
    EquatorToEcliptic j2000_equator_to_ecliptic_;
    SolarLongitude sun_j2000_;
};

}  // namespace eqconv
