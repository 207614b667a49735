// An orbit's orientation vectors P and Q from its angular elements, and the
// elements read back from them, on one ecliptic.
#pragma once

#include <eqconv/frames.hpp>

namespace eqconv::frames_detail {

// Below this sin i the orbit is taken to lie in the ecliptic: its node is
// put at the equinox.  The components of P x Q carry a rounding of a few
// 1e-16, so below it the direction of the node is mostly rounding; and a
// node put anywhere moves the orbit's pole by at most 2 sin i, so the
// elements still give back P and Q to 2e-14.
inline constexpr double kInEclipticSine = 1e-14;

// orientation_vectors: omega, node, incl (radians) to the ecliptic
// components of P (toward perihelion) and Q (90 deg ahead of P in the
// direction of motion):
//   P = (cw cn - sw sn ci,  cw sn + sw cn ci,  sw si)
//   Q = (-sw cn - cw sn ci, -sw sn + cw cn ci, cw si),
// the unit vectors along X and Y turned by omega about Z, by incl about X
// and by node about Z.
void orientation_vectors(double omega, double node, double incl, double p[3], double q[3]);

// elements_from_vectors: P and Q (ecliptic components, orthonormal) to
// omega, node, incl in degrees, omega and node in [0, 360), incl in [0, 180]:
//   h = P x Q, the orbit's pole; incl = atan2(|h_xy|, h_z);
//   node = atan2(h_x, -h_y), the direction of z x h, or 0 when |h_xy| is
//     below kInEclipticSine;
//   omega = atan2(P . (h x n), P . n), n = (cos node, sin node, 0).
// Since omega is measured from the node that was chosen, omega + node
// (direct orbits) or omega - node (retrograde ones) is the longitude of
// perihelion to rounding whatever the node is, and incl is continuous
// through 0 and 180.
OrbitAngles elements_from_vectors(const double p[3], const double q[3]);

}  // namespace eqconv::frames_detail
