// Precession of equatorial coordinates between two epochs (Newcomb).
#include "equinox/precession.hpp"
#include "equinox/angles.hpp"

#include <algorithm>
#include <cmath>

namespace eqconv {

PrecessionRotation precession_rotation(double from, double to) {
    const double D = deg_to_rad();

    // Centuries from 1900.0 to the first epoch, and of the interval.
    const double T0 = (from - 1900.0) / 100.0;
    const double t = (to - from) / 100.0;
    const double t2 = t * t;
    const double t3 = t * t2;

    // Newcomb's angles, arcseconds.
    const double zeta = (2304.250 + 1.396 * T0) * t + 0.302 * t2 + 0.018 * t3;
    const double z = zeta + 0.791 * t2 + 0.001 * t3;
    const double theta = (2004.682 - 0.853 * T0) * t - 0.426 * t2 - 0.042 * t3;

    const double zr = zeta / 3600.0 * D;
    const double Zr = z / 3600.0 * D;
    const double tr = theta / 3600.0 * D;

    const double czeta = std::cos(zr);
    const double szeta = std::sin(zr);
    const double cz = std::cos(Zr);
    const double sz = std::sin(Zr);
    const double ctheta = std::cos(tr);
    const double stheta = std::sin(tr);

    // R3(-z) . R2(theta) . R3(-zeta), written out.  The subtracted terms are
    // stored negated: negation is exact and a + (-b) equals a - b in IEEE
    // arithmetic, so applying the matrix gives the bits of the written-out
    // expressions  X' = A X - B Y - C Z  and so on.
    PrecessionRotation rot{};
    rot.m[0][0] = czeta * ctheta * cz - szeta * sz;
    rot.m[0][1] = -(szeta * ctheta * cz + czeta * sz);
    rot.m[0][2] = -(stheta * cz);
    rot.m[1][0] = czeta * ctheta * sz + szeta * cz;
    rot.m[1][1] = czeta * cz - szeta * ctheta * sz;
    rot.m[1][2] = -(stheta * sz);
    rot.m[2][0] = czeta * stheta;
    rot.m[2][1] = -(szeta * stheta);
    rot.m[2][2] = ctheta;
    return rot;
}

void rotate(const PrecessionRotation& rot, double& x, double& y, double& z) {
    const auto& m = rot.m;
    const double xn = m[0][0] * x + m[0][1] * y + m[0][2] * z;
    const double yn = m[1][0] * x + m[1][1] * y + m[1][2] * z;
    const double zn = m[2][0] * x + m[2][1] * y + m[2][2] * z;
    x = xn;
    y = yn;
    z = zn;
}

void precess(const PrecessionRotation& rot, double& alpha, double& delta) {
    const double D = deg_to_rad();

    const double ar = alpha * D;
    const double dr = delta * D;
    double x = std::cos(dr) * std::cos(ar);
    double y = std::sin(ar) * std::cos(dr);
    double z = std::sin(dr);

    rotate(rot, x, y, z);

    alpha = std::atan2(y, x) / D;
    // A direction that ends on a pole can have |z| a rounding above 1.
    delta = std::asin(std::clamp(z, -1.0, 1.0)) / D;
    if (alpha < 0.0) {
        alpha = alpha + 360.0;
    }
}

void PRECRD(double from, double to, double& alpha, double& delta) {
    precess(precession_rotation(from, to), alpha, delta);
}

void PRCANG(double from, double to, double& x, double& y, double& z) {
    rotate(precession_rotation(from, to), x, y, z);
}

}  // namespace eqconv
