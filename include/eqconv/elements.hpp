// eqconv/elements.hpp: the angular orbital elements omega, Omega, i from
// the ecliptic and mean equinox of 1950.0 (FK4) to those of 2000.0 (FK5).
//
// The argument of perihelion omega, the longitude of the ascending node
// Omega and the inclination i of a heliocentric orbit are turned through the
// orbit's orientation vectors
//   P: unit vector from the Sun toward perihelion,
//   Q: unit vector in the orbital plane 90 degrees ahead of P,
// built in the equatorial frame of 1950.0, turned into the equatorial frame
// of 2000.0 by the fixed matrix fk4_to_fk5_matrix, and read back off against
// the ecliptic of 2000.0.  The other elements (q, e, T) do not depend on the
// equinox and are not handled.  Inputs are not checked; any finite values
// are accepted.
//
// Accuracy: that of the matrix (the rigid rotation between the FK4 and FK5
// equators, good to a few milliarcseconds near 1950) and of the two
// obliquities; the elements come back to about 1e-12 degree of the rotated
// vectors.  Not applied: the E-terms of aberration (they do not concern
// directions of orbital planes) and the motion of the ecliptic between the
// catalogue epoch and the orbit's epoch.
#pragma once

#include "eqconv/rotation.hpp"

namespace eqconv {

// omega, Omega, i in degrees.
struct OrbitAngles {
    double omega_deg;  // argument of perihelion
    double node_deg;   // longitude of the ascending node
    double incl_deg;   // inclination
};

// The direction of perihelion on an orbit's own ecliptic, degrees.
struct PerihelionDirection {
    double lon_deg;  // longitude of perihelion, node + omega, in [0, 360)
    double lat_deg;  // latitude of perihelion, asin(sin i sin omega), in [-90, 90]
};

// perihelion_direction: the longitude of perihelion (the node plus omega,
// brought into [0, 360)) and its latitude asin(sin i sin omega), as meteor
// orbit catalogues (GMN trajectory summaries among them) give them beside
// omega, the node and i.  NaN in gives NaN out.
PerihelionDirection perihelion_direction(const OrbitAngles& e);

// P and Q, Cartesian components in one frame.
struct OrbitVectors {
    Vector3 p;
    Vector3 q;
};

// Mean obliquity of the ecliptic at 1950.0, degrees: Newcomb's value,
// 23 deg 26' 44.84" (Explanatory Supplement, 1961), the ecliptic of the FK4
// system.
inline constexpr double obliquity_1950_deg = 23.445788;

// Mean obliquity of the ecliptic at J2000.0, degrees: 84381.448 arcsec, the
// IAU 1976 value (Lieske et al. 1977), the ecliptic of the FK5 system.
inline constexpr double obliquity_2000_deg = 23.43929111;

// The rotation from the equatorial frame of 1950.0 (FK4) to that of 2000.0
// (FK5): the IAU 1976 precession matrix from B1950.0 to J2000.0 (Lieske et
// al. 1977) applied after a rotation of 0.525 arcsec about the pole that
// increases right ascension, the FK4 equinox correction of Fricke (1982);
// the rotation part of the FK4 to FK5 transformation of Aoki et al. (1983).
// Recomputed from those two it agrees to 5e-17.
inline constexpr Matrix3 fk4_to_fk5_matrix{{
    {0.9999256794956877, -0.0111814832204662, -0.0048590038153592},
    {0.0111814832391717, 0.9999374848933135, -0.0000271625947142},
    {0.0048590037723143, -0.0000271702937440, 0.9999881946023742},
}};

// General precession in longitude from 1950.0 to 2000.0, degrees: Newcomb's
// 5025.64" + 2.22" T per tropical century (T from 1900) at the middle of the
// interval, 1975.0, times one half century.  Only the node of an orbit that
// lies in the ecliptic is moved by it.
inline constexpr double node_advance_1950_to_2000_deg = 0.69824;

// Below this |i| (degrees) elements_1950_to_2000 takes an orbit as lying in
// the ecliptic.
inline constexpr double in_ecliptic_below_deg = 0.001;

// elements_1950_to_2000 (the older program's ELM2000): omega, Omega, i
// referred to the ecliptic and mean equinox of 1950.0, to the same referred
// to 2000.0.
//   |i| < 0.001 deg (strictly): the orbit lies in the ecliptic and has no
//   defined node; only Omega is advanced by node_advance_1950_to_2000_deg
//   and not wrapped; omega and i come back as given.
//   Otherwise: orbit_angles(rotate(fk4_to_fk5_matrix, orbit_vectors(e,
//   obliquity_1950_deg)), obliquity_2000_deg).  All three come back in
//   [0, 360] (i in [0, 180]); a negative inclination comes out positive with
//   omega and Omega turned by 180 deg.
OrbitAngles elements_1950_to_2000(OrbitAngles elements);

// orbit_vectors (the older program's ELMPQ): P and Q of an orbit whose
// elements (degrees) are referred to an ecliptic of obliquity
// `obliquity_deg`, as components in the equatorial frame of that ecliptic:
//   P = (cw cn - sw sn ci,  (cw sn + sw cn ci) ce - sw si se,
//                           (cw sn + sw cn ci) se + sw si ce)
//   Q = (-sw cn - cw sn ci, (cw cn ci - sw sn) ce - cw si se,
//                           (cw cn ci - sw sn) se + cw si ce)
// with cw = cos omega, sn = sin Omega, ci = cos i, se = sin obliquity, ...
OrbitVectors orbit_vectors(OrbitAngles elements, double obliquity_deg);

// rotate: P and Q each turned by m (the older program's ROTVEC, applied to
// both with m = fk4_to_fk5_matrix).
OrbitVectors rotate(const Matrix3& m, const OrbitVectors& vectors);

// orbit_angles (the older program's PQELM): P and Q given in an equatorial
// frame, to elements (degrees) referred to the ecliptic of obliquity
// `obliquity_deg` of that frame, each in [0, 360] (i in [0, 180]).  With s,
// c the ecliptic z components of P and Q:
//   omega = atan2(s, c);
//   Omega = atan2 of the node direction P cos omega - Q sin omega;
//   i     = atan2(s / sin omega, -(Q_x cos omega + P_x sin omega) / sin Omega).
// Where |sin omega| or |sin Omega| is below 1e-6 (omega or Omega within 0.2
// arcsec of 0 or 180 deg) that division is by zero or by a value dominated
// by rounding; there i is taken from the orbit's pole instead: sin i =
// sqrt(s^2 + c^2), cos i = ecliptic z component of P x Q.  An orbit whose
// pole is the ecliptic pole (i = 0 or 180) has no defined omega or Omega;
// they come out as whatever the arc tangents give.
OrbitAngles orbit_angles(const OrbitVectors& equatorial, double obliquity_deg);

}  // namespace eqconv
