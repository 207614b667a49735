// Precession of equatorial coordinates between two epochs (Newcomb).
//
// Newcomb's precession angles zeta, z and theta, with their coefficients in
// arcseconds and the starting epoch counted in centuries from 1900.0, rotate a
// direction from the mean equator and equinox of one epoch to that of another:
//
//   zeta  = (2304.250 + 1.396 T0) t + 0.302 t^2 + 0.018 t^3
//   z     = zeta                    + 0.791 t^2 + 0.001 t^3
//   theta = (2004.682 - 0.853 T0) t - 0.426 t^2 - 0.042 t^3
//
//   T0 = (from - 1900) / 100,  t = (to - from) / 100
//
//   new = R3(-z) . R2(theta) . R3(-zeta) . old
//
// Epochs are decimal years; no distinction between Besselian and Julian
// years is made, and 2000.0 is an ordinary epoch of the same theory.
// Not applied: nutation, aberration, proper motion, E-terms, the FK4 equinox
// correction.  Inputs are not checked; any finite values are accepted.
#pragma once

namespace eqconv {

// The precession rotation between two fixed epochs.  Building it once and
// applying it to many directions gives, bit for bit, the same results as
// PRCANG and PRECRD called with those epochs for each direction.
//
// m[j][k] is row j, column k: new[j] = m[j][0]*old[0] + m[j][1]*old[1]
// + m[j][2]*old[2], summed in that order.
struct PrecessionRotation {
    double m[3][3];
};

// precession_rotation: Newcomb's rotation from epoch `from` to epoch `to`
// (decimal years).  Equal epochs give the identity matrix exactly.
PrecessionRotation precession_rotation(double from, double to);

// rotate: replaces the direction (x, y, z) by rot applied to it.  All three
// new components are formed from the old ones before any is stored.
void rotate(const PrecessionRotation& rot, double& x, double& y, double& z);

// precess: alpha, delta (degrees) turned by rot, overwritten in place.
//   Returns alpha in [0, 360] (360 only when the arc tangent gives a negative
//   value of magnitude below about 3e-14 degree; one addition of 360 is the
//   only wrap) and delta in [-90, 90].
//   alpha outside 0..360 and delta outside -90..90 are taken through the
//   trigonometric functions: delta = 100 is the direction (alpha+180, 80).
//   A direction that lands on a pole can come out with |Z| above 1 by a
//   rounding; Z is limited to [-1, 1] before the arc sine, giving +-90.
void precess(const PrecessionRotation& rot, double& alpha, double& delta);

// PRECRD: moves alpha, delta (degrees) from the mean equator and equinox of
// epoch `from` to that of epoch `to` (decimal years), overwriting both.
// Same as precess(precession_rotation(from, to), alpha, delta).
void PRECRD(double from, double to, double& alpha, double& delta);

// PRCANG: rotates the direction (x, y, z), referred to epoch `from`, into the
// frame of epoch `to`, in place.
// Same as rotate(precession_rotation(from, to), x, y, z).
void PRCANG(double from, double to, double& x, double& y, double& z);

}  // namespace eqconv
