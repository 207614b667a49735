// An orbit's elements read back from its orientation vectors P and Q on one
// ecliptic, continuous at every inclination.  (P and Q from the elements are
// the core's orbit_vectors for an obliquity of 0.)
#pragma once

#include <eqconv/frames.hpp>

namespace eqconv::frames_detail {

// Below this sin i the orbit is taken to lie in the ecliptic: its node is
// put at the equinox.  The components of P x Q carry a rounding of a few
// 1e-16, so below it the direction of the node is mostly rounding; and a
// node put anywhere moves the orbit's pole by at most 2 sin i, so the
// elements still give back P and Q to 2e-14.
inline constexpr double in_ecliptic_sine = 1e-14;

// elements_from_vectors: P and Q (ecliptic components, orthonormal) to
// omega, node, incl in degrees, omega and node in [0, 360), incl in [0, 180]:
//   h = P x Q, the orbit's pole; incl = atan2(|h_xy|, h_z);
//   node = atan2(h_x, -h_y), the direction of z x h, or 0 when |h_xy| is
//     below in_ecliptic_sine;
//   omega = atan2(P . (h x n), P . n), n = (cos node, sin node, 0).
// Since omega is measured from the node that was chosen, omega + node
// (direct orbits) or omega - node (retrograde ones) is the longitude of
// perihelion to rounding whatever the node is, and incl is continuous
// through 0 and 180.
OrbitAngles elements_from_vectors(const Vector3& p, const Vector3& q);

}  // namespace eqconv::frames_detail
