// Orbital elements from the equinox 1950.0 (FK4) to 2000.0 (FK5).
//
// The argument of perihelion omega, the longitude of the ascending node Omega
// and the inclination i of a heliocentric orbit, referred to the ecliptic and
// mean equinox of 1950.0, are turned into the same elements referred to the
// ecliptic and mean equinox of 2000.0.  The orbit's orientation vectors
//   P: unit vector from the Sun toward perihelion,
//   Q: unit vector in the orbital plane 90 degrees ahead of P,
// are built in the equatorial frame of 1950.0 (obliquity 23.445788 deg),
// turned by the fixed matrix C into the equatorial frame of 2000.0, and read
// back off relative to the ecliptic of 2000.0 (obliquity 23.43929111 deg).
//
// Only this direction and these two equinoxes exist.  The other elements
// (q, e, T) do not depend on the equinox and are not handled.  Inputs are
// not checked; any finite values are accepted.
#pragma once

#include <array>

namespace eqconv {

// C: equatorial components of 1950.0 (FK4) to those of 2000.0 (FK5).  The
// IAU 1976 precession matrix from B1950.0 to J2000.0, applied after a
// rotation of 0.525 arcsec about the pole that increases right ascension
// (the FK4 equinox correction).  C[j][k] is row j, column k.
inline constexpr double C[3][3] = {
    {0.9999256794956877, -0.0111814832204662, -0.0048590038153592},
    {0.0111814832391717, 0.9999374848933135, -0.0000271625947142},
    {0.0048590037723143, -0.0000271702937440, 0.9999881946023742},
};

// ELM2000: omega, node, incl in degrees, overwritten with the 2000.0 values.
//   An orbit with |incl| < 0.001 deg (strictly) lies in the ecliptic and has
//   no defined node: only node is advanced by the general precession in
//   longitude over the fifty years, 0.69824 deg, and not wrapped; omega and
//   incl are returned unchanged.
//   Otherwise all three come back in [0, 360] (incl in [0, 180]); a negative
//   inclination comes out positive with omega and node turned by 180 deg.
void ELM2000(double& omega, double& node, double& incl);

// ELMPQ: elements (radians) on the ecliptic of 1950.0 to the orientation
// vectors P (into EPXYZ) and Q (into EQXYZ), equatorial components of 1950.0:
// the ecliptic components turned about X by the obliquity 23.445788 deg.
void ELMPQ(double omega, double node, double incl,
           std::array<double, 3>& EPXYZ, std::array<double, 3>& EQXYZ);

// ROTVEC: R = C . R0, each row summed in column order.  R0 and R must be
// different arrays.
void ROTVEC(const std::array<double, 3>& R0, std::array<double, 3>& R);

// PQELM: orientation vectors P (PXYZ) and Q (QXYZ), equatorial components of
// 2000.0, to elements in radians on the ecliptic of 2000.0, each in [0, 2pi]
// (incl in [0, pi]).  With s, c the ecliptic Z components of P and Q:
//   omega = atan2(s, c);
//   node  = atan2(sin, cos) of the node direction P cos omega - Q sin omega;
//   incl  = atan2(s / sin omega, -(Q1 cos omega + P1 sin omega) / sin node).
// Where sin omega or sin node is below 1e-6 in magnitude (omega or node
// within 0.2 arcsec of 0 or 180 deg) the last line divides by zero or by a
// value dominated by rounding; there the inclination is taken from the
// orbit's pole instead: sin i = sqrt(s^2 + c^2), cos i = ecliptic Z component
// of P x Q.  An orbit with P x Q on the ecliptic pole (i = 0 or 180) has no
// defined omega or node; they come out as whatever the arc tangents give.
void PQELM(const std::array<double, 3>& PXYZ, const std::array<double, 3>& QXYZ,
           double& omega, double& node, double& incl);

}  // namespace eqconv
