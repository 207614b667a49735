// eqconv/precession.hpp: precession of equatorial positions between two
// epochs with Newcomb's angles.
//
// Model.  Newcomb's precession angles zeta, z and theta, in the form with
// the coefficients in arcseconds and the starting epoch counted in tropical
// centuries from 1900.0, as given in the Explanatory Supplement to the
// Astronomical Ephemeris (1961) and by Meeus, Astronomical Algorithms, in
// the chapter on precession (the formulas for the FK4 system):
//
//   zeta  = (2304.250 + 1.396 T0) t + 0.302 t^2 + 0.018 t^3
//   z     = zeta                    + 0.791 t^2 + 0.001 t^3
//   theta = (2004.682 - 0.853 T0) t - 0.426 t^2 - 0.042 t^3
//
//   T0 = (from - 1900) / 100,  t = (to - from) / 100   (decimal years)
//
//   new = R3(-z) . R2(theta) . R3(-zeta) . old
//
// Validity.  These are the first terms of Newcomb's theory, made for the FK4
// catalogue epochs near 1900 to 2000.  Within that range they agree with the
// full theory to well under 0.1 arcsecond; far from 1900 the shortened
// series drifts: about 6 arcseconds from the full Newcomb theory and 13 to 20
// arcseconds from IAU 2006 precession at 1000 and 3000.
//
// Not applied: nutation, aberration (also the E-terms), proper motion and
// the FK4 to FK5 equinox correction.  Besselian and Julian years are not
// told apart, and 2000.0 is an ordinary epoch of the same theory: moving a
// B1950 position to the J2000 (FK5) system this way misses up to 1.5
// arcseconds (see eqconv/frames.hpp for the rigorous transformation).
//
// Inputs are not checked: any finite values are accepted.
#pragma once

#include "eqconv/rotation.hpp"

namespace eqconv {

// An equatorial position: right ascension and declination, degrees.
struct RaDec {
    double ra_deg;
    double dec_deg;
};

// newcomb_precession_matrix (the older program's PRCANG): the rotation from
// the mean equator and equinox of epoch `from_year` to that of `to_year`
// (decimal years) through Newcomb's angles above.  Equal epochs give the
// identity matrix exactly.  Building it once and applying it to many
// directions gives, bit for bit, what building it for every direction gives.
Matrix3 newcomb_precession_matrix(double from_year, double to_year);

// rotate_ra_dec: a position turned by a rotation, degrees in and out.
//   Direction (cos d cos a, sin a cos d, sin d); rotated; then
//   ra = atan2(y, x), dec = asin(z) with z limited to [-1, 1] (a direction
//   that lands on a pole can exceed 1 by a rounding).
//   ra comes back in [0, 360]: a negative arc tangent has 360 added once,
//   the only wrap, so a value of magnitude below about 3e-14 degree becomes
//   exactly 360.  dec comes back in [-90, 90].  Any finite input is taken
//   through the trigonometric functions: dec = 100 is the direction
//   (ra + 180, 80).
RaDec rotate_ra_dec(const Matrix3& rotation, RaDec position);

// newcomb_precess (the older program's PRECRD): `position` moved from the
// mean equator and equinox of `from_year` to that of `to_year`, that is
// rotate_ra_dec(newcomb_precession_matrix(from_year, to_year), position).
// Converting 1950 to 2000 and back returns the direction to within 1e-6
// degree; the two are not exact inverses, because T0 differs.
RaDec newcomb_precess(double from_year, double to_year, RaDec position);

}  // namespace eqconv
