// The dialogue's own numerical routines, as the frames module uses them.
#include "frames/dialogue_core.hpp"

#include "equinox/angles.hpp"
#include "equinox/elements.hpp"
#include "equinox/precession.hpp"

#include <erfa.h>

#include <array>
#include <cmath>

namespace eqconv::frames_detail {

namespace {

// The obliquities that the dialogue's element conversion uses, degrees.
constexpr double kObliquityB1950 = 23.445788;
constexpr double kObliquityJ2000 = 23.43929111;

// Equatorial components to ecliptic ones for the obliquity eps (radians):
// v = Rx(eps) v.
void equator_to_ecliptic(double eps, const std::array<double, 3>& v, double out[3]) {
    const double ce = std::cos(eps);
    const double se = std::sin(eps);
    out[0] = v[0];
    out[1] = v[1] * ce + v[2] * se;
    out[2] = v[2] * ce - v[1] * se;
}

}  // namespace

void newcomb_rotation(double from, double to, double r[3][3]) {
    const PrecessionRotation rot = precession_rotation(from, to);
    for (int j = 0; j < 3; ++j) {
        for (int k = 0; k < 3; ++k) {
            r[j][k] = rot.m[j][k];
        }
    }
}

void newcomb_precess(const double r[3][3], double& alpha, double& delta) {
    PrecessionRotation rot;
    for (int j = 0; j < 3; ++j) {
        for (int k = 0; k < 3; ++k) {
            rot.m[j][k] = r[j][k];
        }
    }
    precess(rot, alpha, delta);
}

void fk4_to_fk5_elements(double& omega, double& node, double& incl, double p[3], double q[3]) {
    // The dialogue's steps after its shortcut, with its conversion factor.
    const double D = deg_to_rad();
    std::array<double, 3> P;
    std::array<double, 3> Q;
    std::array<double, 3> P1;
    std::array<double, 3> Q1;
    ELMPQ(omega * D, node * D, incl * D, P, Q);
    ROTVEC(P, P1);
    ROTVEC(Q, Q1);
    PQELM(P1, Q1, omega, node, incl);
    omega = omega / D;
    node = node / D;
    incl = incl / D;

    equator_to_ecliptic(kObliquityJ2000 * D, P1, p);
    equator_to_ecliptic(kObliquityJ2000 * D, Q1, q);
}

void fk4_to_fk5_ecliptic_matrix(double r[3][3]) {
    const double D = deg_to_rad();
    // From the B1950 ecliptic to the FK4 equator: Rx(-eps1950).
    double to_equator[3][3];
    eraIr(to_equator);
    eraRx(-kObliquityB1950 * D, to_equator);
    // C, then from the FK5 equator to the J2000 ecliptic: Rx(eps2000) C.
    for (int j = 0; j < 3; ++j) {
        for (int k = 0; k < 3; ++k) {
            r[j][k] = C[j][k];
        }
    }
    eraRx(kObliquityJ2000 * D, r);
    eraRxr(r, to_equator, r);
}

}  // namespace eqconv::frames_detail
