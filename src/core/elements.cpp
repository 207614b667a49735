// Orbital elements from the equinox 1950.0 (FK4) to 2000.0 (FK5).
#include "eqconv/elements.hpp"

#include "angles.hpp"

#include <cmath>

namespace eqconv {
namespace {

// Below this magnitude of sin omega or sin Omega the inclination is taken
// from the pole P x Q.  The quotients s / sin(omega) and
// -(Q_x cos omega + P_x sin omega) / sin(Omega) carry an absolute error of
// about 4.4e-16 / |divisor|: omega and Omega are stored with an absolute
// rounding of up to half an ulp of 2 pi (4.4e-16), so near 180 and 360 deg
// their sines are known only to that, and the numerator of the cosine keeps
// an absolute rounding of the same order after its cancellation.  The error
// of i passed on by atan2 is at most that.  At 1e-6 the quotients are good
// to about 5e-10 rad (3e-8 deg), far below the 0.001 deg that any result is
// shown with, and only orbits whose new omega or Omega lies within 0.2
// arcsec of 0 or 180 deg leave the quotients; all others keep them bit for
// bit.
constexpr double small_divisor = 1e-6;

}  // namespace

OrbitVectors orbit_vectors(OrbitAngles elements, double obliquity_deg) {
    const double to_rad = detail::radians_per_degree();
    const double omega = elements.omega_deg * to_rad;
    const double node = elements.node_deg * to_rad;
    const double incl = elements.incl_deg * to_rad;
    const double eps = obliquity_deg * to_rad;
    const double ce = std::cos(eps);
    const double se = std::sin(eps);
    const double cw = std::cos(omega);
    const double sw = std::sin(omega);
    const double cn = std::cos(node);
    const double sn = std::sin(node);
    const double ci = std::cos(incl);
    const double si = std::sin(incl);

    OrbitVectors v{};
    v.p[0] = cw * cn - sw * sn * ci;
    v.p[1] = (cw * sn + sw * cn * ci) * ce - sw * si * se;
    v.p[2] = (cw * sn + sw * cn * ci) * se + sw * si * ce;
    v.q[0] = -sw * cn - cw * sn * ci;
    v.q[1] = (cw * cn * ci - sw * sn) * ce - cw * si * se;
    v.q[2] = (cw * cn * ci - sw * sn) * se + cw * si * ce;
    return v;
}

OrbitVectors rotate(const Matrix3& m, const OrbitVectors& vectors) {
    return {rotate(m, vectors.p), rotate(m, vectors.q)};
}

OrbitAngles orbit_angles(const OrbitVectors& equatorial, double obliquity_deg) {
    const double to_rad = detail::radians_per_degree();
    const double two_pi = 2.0 * std::acos(-1.0);
    const double eps = obliquity_deg * to_rad;
    const double ce = std::cos(eps);
    const double se = std::sin(eps);
    const Vector3& p = equatorial.p;
    const Vector3& q = equatorial.q;

    // Ecliptic z components of P and Q: sin(omega) sin(i) and cos(omega) sin(i).
    const double s = p[2] * ce - p[1] * se;
    const double c = q[2] * ce - q[1] * se;

    double omega = std::atan2(s, c);
    if (omega < 0.0) omega = omega + two_pi;
    const double cw = std::cos(omega);
    const double sw = std::sin(omega);

    // The node direction P cos(omega) - Q sin(omega), read in the ecliptic.
    const double sin_node = (p[1] * cw - q[1] * sw) / ce;
    const double cos_node = p[0] * cw - q[0] * sw;
    double node = std::atan2(sin_node, cos_node);
    if (node < 0.0) node = node + two_pi;
    const double sn = std::sin(node);

    double sin_incl;
    double cos_incl;
    if (std::fabs(sw) >= small_divisor && std::fabs(sn) >= small_divisor) {
        sin_incl = s / sw;
        cos_incl = -(q[0] * cw + p[0] * sw) / sn;
    } else {
        // From the pole K = P x Q: its ecliptic z component is cos(i), and
        // s, c are the components of sin(i) along two orthogonal directions.
        const double ky = p[2] * q[0] - p[0] * q[2];
        const double kz = p[0] * q[1] - p[1] * q[0];
        sin_incl = std::sqrt(s * s + c * c);
        cos_incl = kz * ce - ky * se;
    }
    double incl = std::atan2(sin_incl, cos_incl);
    if (incl < 0.0) incl = incl + two_pi;

    return {omega / to_rad, node / to_rad, incl / to_rad};
}

OrbitAngles elements_1950_to_2000(OrbitAngles elements) {
    if (std::fabs(elements.incl_deg) < in_ecliptic_below_deg) {
        elements.node_deg = elements.node_deg + node_advance_1950_to_2000_deg;
        return elements;
    }
    return orbit_angles(rotate(fk4_to_fk5_matrix, orbit_vectors(elements, obliquity_1950_deg)),
                        obliquity_2000_deg);
}

PerihelionDirection perihelion_direction(const OrbitAngles& e) {
    const double to_rad = detail::radians_per_degree();
    double lon = std::fmod(e.node_deg + e.omega_deg, 360.0);
    if (lon < 0.0) lon += 360.0;
    if (lon >= 360.0) lon -= 360.0;
    const double lat = std::asin(std::sin(e.incl_deg * to_rad) * std::sin(e.omega_deg * to_rad)) / to_rad;
    return {lon + 0.0, lat};
}

}  // namespace eqconv
