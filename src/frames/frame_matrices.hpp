// The rotations that take the J2000 frames to those of another epoch.
#pragma once

#include <eqconv/epoch.hpp>
#include <eqconv/rotation.hpp>

namespace eqconv::frames_detail {

// equator_from_j2000: the rotation from the J2000 catalogue equator (FK5 =
// ICRS) to the mean equator and equinox of epoch e (r_e = R r_J2000): the
// identity for J2000, ERFA eraPmat06 (IAU 2006 precession with the frame
// bias) for a mean of date.  e must be J2000 or a mean of date: B1950 is not
// a rotation away from J2000 (E-terms), and decimal years are another model.
Matrix3 equator_from_j2000(const Epoch& e);

// fk4_to_fk5_ecliptic_matrix: B1950 ecliptic components to J2000 ecliptic
// components, Rx(23.43929111 deg) C Rx(-23.445788 deg), with C the FK4 to
// FK5 matrix (eqconv/elements.hpp) and Rx ERFA's rotation about the X axis:
// the rotation of the dialogue's element conversion between the ecliptics.
Matrix3 fk4_to_fk5_ecliptic_matrix();

// ecliptic_from_j2000: the rotation from the J2000 ecliptic to the mean
// ecliptic and equinox of epoch e:
//   J2000: the identity;
//   mean of date: eraEcm06(date) eraEcm06(J2000)^T (IAU 2006);
//   B1950: the transpose of fk4_to_fk5_ecliptic_matrix().
// e must not be a decimal year (1950 and 2000 are mapped to B1950 and J2000
// by the caller).
Matrix3 ecliptic_from_j2000(const Epoch& e);

// through_j2000: the rotation from the frame of `from` to that of `to` by
// way of J2000: A(to) A(from)^T, with A one of the two above.
Matrix3 through_j2000(Matrix3 (*from_j2000)(const Epoch&), const Epoch& from, const Epoch& to);

// turn_direction: the direction of spherical angles (lon, lat) (radians)
// turned by r, back in radians (ERFA eraS2c, the product, eraC2s: sound at
// the poles, where the longitude comes back as 0).
void turn_direction(const Matrix3& r, double& lon, double& lat);

}  // namespace eqconv::frames_detail

namespace eqconv::frames_detail {

// The E-terms of aberration of the FK4 catalogue, the vector A of the
// Explanatory Supplement (Seidelmann 1992, 3.591-2), as ERFA's eraFk45z
// takes it: a B1950 direction r0 without them is r0 - A + (r0 . A) r0.
inline constexpr Vector3 fk4_e_terms{-1.62557e-6, -0.31919e-6, -0.13843e-6};

// fk4_to_fk5_fixed_matrix: what eraFk45z applies, at Besselian epoch
// 1950.0, to a direction with the E-terms removed: its matrix M of p-vectors
// (Seidelmann 1992, 3.591-4), the position part plus w times the velocity
// part, w the Julian centuries (in ERFA's units) from J2000 to B1950 of its
// fictitious proper motion.  The same product as eraFk45z's to rounding.
Matrix3 fk4_to_fk5_fixed_matrix();

// fk5_to_fk4_position_matrix: the position to position part of eraFk524's
// matrix M^-1 of p-vectors (Seidelmann 1992, 3.592-1): what it applies to a
// J2000 direction with no FK5 proper motion, parallax or radial velocity,
// before it adds the E-terms.  At Besselian epoch 1950.0 eraFk54z applies no
// fictitious motion after it (it is scaled by bepoch - 1950), so a B1950
// direction is this product with the E-terms added.
Matrix3 fk5_to_fk4_position_matrix();

}  // namespace eqconv::frames_detail
