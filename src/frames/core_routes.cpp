// The numerical core's routines in ERFA's array layout.
#include "core_routes.hpp"

#include "eqconv/elements.hpp"
#include "eqconv/precession.hpp"

#include <erfa.h>

#include <cmath>

namespace eqconv::frames_detail {
namespace {

// Equatorial components to ecliptic ones for the obliquity eps (radians):
// v = Rx(eps) v.
void equator_to_ecliptic(double eps, const Vector3& v, double out[3]) {
    const double ce = std::cos(eps);
    const double se = std::sin(eps);
    out[0] = v[0];
    out[1] = v[1] * ce + v[2] * se;
    out[2] = v[2] * ce - v[1] * se;
}

// The core's factor from degrees to radians: pi / 180 with pi = acos(-1).
double radians_per_degree() { return std::acos(-1.0) / 180.0; }

}  // namespace

void newcomb_rotation(double from, double to, double r[3][3]) {
    const Matrix3 m = newcomb_precession_matrix(from, to);
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k) r[j][k] = m.m[j][k];
}

void newcomb_precess(const double r[3][3], double& alpha, double& delta) {
    Matrix3 m{};
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k) m.m[j][k] = r[j][k];
    const RaDec p = rotate_ra_dec(m, {alpha, delta});
    alpha = p.ra_deg;
    delta = p.dec_deg;
}

void fk4_to_fk5_elements(double& omega, double& node, double& incl, double p[3], double q[3]) {
    // The dialogue's steps after its shortcut.
    const OrbitVectors moved = rotate(fk4_to_fk5_matrix, orbit_vectors({omega, node, incl}, obliquity_1950_deg));
    const OrbitAngles out = orbit_angles(moved, obliquity_2000_deg);
    omega = out.omega_deg;
    node = out.node_deg;
    incl = out.incl_deg;

    const double eps = obliquity_2000_deg * radians_per_degree();
    equator_to_ecliptic(eps, moved.p, p);
    equator_to_ecliptic(eps, moved.q, q);
}

void fk4_to_fk5_ecliptic_matrix(double r[3][3]) {
    const double to_rad = radians_per_degree();
    // From the B1950 ecliptic to the FK4 equator: Rx(-eps1950).
    double to_equator[3][3];
    eraIr(to_equator);
    eraRx(-obliquity_1950_deg * to_rad, to_equator);
    // C, then from the FK5 equator to the J2000 ecliptic: Rx(eps2000) C.
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k) r[j][k] = fk4_to_fk5_matrix.m[j][k];
    eraRx(obliquity_2000_deg * to_rad, r);
    eraRxr(r, to_equator, r);
}

}  // namespace eqconv::frames_detail
