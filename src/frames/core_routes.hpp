// The numerical core's own routines (eqconv/precession.hpp,
// eqconv/elements.hpp) in the array layout of ERFA, as the frames module
// uses them for the plain years.
#pragma once

namespace eqconv::frames_detail {

// newcomb_rotation: Newcomb's precession matrix from decimal year `from` to
// decimal year `to`, into r, row-major as ERFA's r-matrices.
void newcomb_rotation(double from, double to, double r[3][3]);

// newcomb_precess: alpha, delta (degrees) turned by a matrix from
// newcomb_rotation with the core's arithmetic, bit for bit the dialogue's
// numbers: alpha in [0, 360], delta in [-90, 90].
void newcomb_precess(const double r[3][3], double& alpha, double& delta);

// fk4_to_fk5_elements: the dialogue's element conversion without its
// shortcut for |i| < 0.001 deg.  omega, node, incl in degrees (ecliptic and
// equinox of B1950) are overwritten with the elements on the J2000 ecliptic
// of the FK5 equator and the obliquity 23.43929111 deg, in [0, 360] (incl
// in [0, 180]), as its reading back gives them.  p and q receive the orbit's
// orientation vectors on that ecliptic, so that a caller can read the
// elements its own way where those are ill-conditioned.
void fk4_to_fk5_elements(double& omega, double& node, double& incl, double p[3], double q[3]);

// fk4_to_fk5_ecliptic_matrix: the same rotation as a matrix, B1950 ecliptic
// components to J2000 ecliptic components: Rx(23.43929111 deg) C
// Rx(-23.445788 deg), with C the FK4 to FK5 matrix and Rx ERFA's rotation
// about the X axis.
void fk4_to_fk5_ecliptic_matrix(double r[3][3]);

}  // namespace eqconv::frames_detail
