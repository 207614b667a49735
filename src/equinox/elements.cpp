// Orbital elements from the equinox 1950.0 (FK4) to 2000.0 (FK5).
#include "equinox/elements.hpp"
#include "equinox/angles.hpp"

#include <cmath>

namespace eqconv {

namespace {

// Mean obliquity of the ecliptic, degrees.
constexpr double kObliquity1950 = 23.445788;
constexpr double kObliquity2000 = 23.43929111;

// An orbit whose |i| is below this (degrees) lies in the ecliptic.
constexpr double kInEcliptic = 0.001;

// General precession in longitude from 1950.0 to 2000.0, degrees.
constexpr double kNodeAdvance = 0.69824;

// Below this magnitude of sin omega or sin node the inclination is taken
// from the pole P x Q.  The quotients s / sin(omega) and
// -(Q1 cos omega + P1 sin omega) / sin(node) carry an absolute error of about
// 4.4e-16 / |divisor|: omega and node are stored with an absolute rounding
// of up to half an ulp of 2 pi (4.4e-16), so near 180 and 360 deg their
// sines are known only to that, and the numerator of the cosine keeps an
// absolute rounding of the same order after its cancellation.  The error of
// i passed on by atan2 is at most that.  At 1e-6 the quotients are good to
// about 5e-10 rad (3e-8 deg), far below the 0.001 deg that any result is
// shown with, and only orbits whose new omega or node lies within 0.2 arcsec
// of 0 or 180 deg leave the quotients; all others keep them bit for bit.
constexpr double kSmallDivisor = 1e-6;

}  // namespace

void ELMPQ(double omega, double node, double incl,
           std::array<double, 3>& EPXYZ, std::array<double, 3>& EQXYZ) {
    const double D = deg_to_rad();
    const double eps = kObliquity1950 * D;
    const double ce = std::cos(eps);
    const double se = std::sin(eps);
    const double cw = std::cos(omega);
    const double sw = std::sin(omega);
    const double cn = std::cos(node);
    const double sn = std::sin(node);
    const double ci = std::cos(incl);
    const double si = std::sin(incl);

    EPXYZ[0] = cw * cn - sw * sn * ci;
    EPXYZ[1] = (cw * sn + sw * cn * ci) * ce - sw * si * se;
    EPXYZ[2] = (cw * sn + sw * cn * ci) * se + sw * si * ce;
    EQXYZ[0] = -sw * cn - cw * sn * ci;
    EQXYZ[1] = (cw * cn * ci - sw * sn) * ce - cw * si * se;
    EQXYZ[2] = (cw * cn * ci - sw * sn) * se + cw * si * ce;
}

void ROTVEC(const std::array<double, 3>& R0, std::array<double, 3>& R) {
    for (int j = 0; j < 3; ++j) {
        R[j] = C[j][0] * R0[0] + C[j][1] * R0[1] + C[j][2] * R0[2];
    }
}

void PQELM(const std::array<double, 3>& PXYZ, const std::array<double, 3>& QXYZ,
           double& omega, double& node, double& incl) {
    const double twopi = 2.0 * std::acos(-1.0);
    const double D = deg_to_rad();
    const double eps = kObliquity2000 * D;
    const double ce = std::cos(eps);
    const double se = std::sin(eps);

    // Ecliptic Z components of P and Q: sin(w) sin(i) and cos(w) sin(i).
    const double s = PXYZ[2] * ce - PXYZ[1] * se;
    const double c = QXYZ[2] * ce - QXYZ[1] * se;

    double w = std::atan2(s, c);
    if (w < 0.0) {
        w = w + twopi;
    }
    const double cw = std::cos(w);
    const double sw = std::sin(w);

    // The node direction P cos(w) - Q sin(w), read in the ecliptic.
    const double sinn = (PXYZ[1] * cw - QXYZ[1] * sw) / ce;
    const double cosn = PXYZ[0] * cw - QXYZ[0] * sw;
    double n = std::atan2(sinn, cosn);
    if (n < 0.0) {
        n = n + twopi;
    }
    const double sn = std::sin(n);

    double sini;
    double cosi;
    if (std::fabs(sw) >= kSmallDivisor && std::fabs(sn) >= kSmallDivisor) {
        sini = s / sw;
        cosi = -(QXYZ[0] * cw + PXYZ[0] * sw) / sn;
    } else {
        // From the pole K = P x Q: its ecliptic Z component is cos(i), and
        // s, c are the components of sin(i) along two orthogonal directions.
        const double ky = PXYZ[2] * QXYZ[0] - PXYZ[0] * QXYZ[2];
        const double kz = PXYZ[0] * QXYZ[1] - PXYZ[1] * QXYZ[0];
        sini = std::sqrt(s * s + c * c);
        cosi = kz * ce - ky * se;
    }
    double i = std::atan2(sini, cosi);
    if (i < 0.0) {
        i = i + twopi;
    }

    omega = w;
    node = n;
    incl = i;
}

void ELM2000(double& omega, double& node, double& incl) {
    if (std::fabs(incl) < kInEcliptic) {
        node = node + kNodeAdvance;
        return;
    }

    const double D = deg_to_rad();
    const double w = omega * D;
    const double n = node * D;
    const double i = incl * D;

    std::array<double, 3> P;
    std::array<double, 3> Q;
    std::array<double, 3> P1;
    std::array<double, 3> Q1;
    ELMPQ(w, n, i, P, Q);
    ROTVEC(P, P1);
    ROTVEC(Q, Q1);
    PQELM(P1, Q1, omega, node, incl);

    omega = omega / D;
    node = node / D;
    incl = incl / D;
}

}  // namespace eqconv
