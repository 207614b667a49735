// The elements of an orbit read back from its orientation vectors P and Q
// on one ecliptic.
#include "frames/orbit_vectors.hpp"

#include "frames/angle_range.hpp"

#include <cmath>

namespace eqconv::frames_detail {

OrbitAngles elements_from_vectors(const Vector3& p, const Vector3& q) {
    const Vector3 h = cross(p, q);
    const double sin_incl = std::hypot(h[0], h[1]);
    const double incl = std::atan2(sin_incl, h[2]);

    const double node = sin_incl < in_ecliptic_sine ? 0.0 : std::atan2(h[0], -h[1]);
    const Vector3 n{std::cos(node), std::sin(node), 0.0};
    const Vector3 m = cross(h, n);  // in the orbital plane, 90 deg ahead of the node
    const double omega = std::atan2(p[0] * m[0] + p[1] * m[1] + p[2] * m[2],
                                    p[0] * n[0] + p[1] * n[1]);

    OrbitAngles out;
    out.omega_deg = wrap_degrees(omega * degrees_per_radian);
    out.node_deg = wrap_degrees(node * degrees_per_radian);
    const double incl_deg = incl * degrees_per_radian;
    out.incl_deg = (incl_deg > 180.0 ? 180.0 : incl_deg) + 0.0;
    return out;
}

}  // namespace eqconv::frames_detail
