// Precession of equatorial coordinates between two epochs (Newcomb).
#include "eqconv/precession.hpp"

#include <algorithm>
#include <cmath>

namespace eqconv {

Matrix3 newcomb_precession_matrix(double from_year, double to_year) {
    const double to_rad = radians_per_degree;

    // Centuries from 1900.0 to the first epoch, and of the interval.
    const double t0 = (from_year - 1900.0) / 100.0;
    const double t = (to_year - from_year) / 100.0;
    const double t2 = t * t;
    const double t3 = t * t2;

    // Newcomb's angles, arcseconds.
    const double zeta = (2304.250 + 1.396 * t0) * t + 0.302 * t2 + 0.018 * t3;
    const double z = zeta + 0.791 * t2 + 0.001 * t3;
    const double theta = (2004.682 - 0.853 * t0) * t - 0.426 * t2 - 0.042 * t3;

    const double cos_zeta = std::cos(zeta / 3600.0 * to_rad);
    const double sin_zeta = std::sin(zeta / 3600.0 * to_rad);
    const double cos_z = std::cos(z / 3600.0 * to_rad);
    const double sin_z = std::sin(z / 3600.0 * to_rad);
    const double cos_theta = std::cos(theta / 3600.0 * to_rad);
    const double sin_theta = std::sin(theta / 3600.0 * to_rad);

    // R3(-z) . R2(theta) . R3(-zeta), written out.  The subtracted terms are
    // stored negated: negation is exact and a + (-b) equals a - b in IEEE
    // arithmetic, so applying the matrix gives the bits of the written-out
    // expressions  x' = A x - B y - C z  and so on.
    Matrix3 r{};
    r.m[0][0] = cos_zeta * cos_theta * cos_z - sin_zeta * sin_z;
    r.m[0][1] = -(sin_zeta * cos_theta * cos_z + cos_zeta * sin_z);
    r.m[0][2] = -(sin_theta * cos_z);
    r.m[1][0] = cos_zeta * cos_theta * sin_z + sin_zeta * cos_z;
    r.m[1][1] = cos_zeta * cos_z - sin_zeta * cos_theta * sin_z;
    r.m[1][2] = -(sin_theta * sin_z);
    r.m[2][0] = cos_zeta * sin_theta;
    r.m[2][1] = -(sin_zeta * sin_theta);
    r.m[2][2] = cos_theta;
    return r;
}

RaDec rotate_ra_dec(const Matrix3& rotation, RaDec position) {
    const double to_rad = radians_per_degree;

    const double ra = position.ra_deg * to_rad;
    const double dec = position.dec_deg * to_rad;
    const Vector3 before{std::cos(dec) * std::cos(ra), std::sin(ra) * std::cos(dec), std::sin(dec)};
    const Vector3 after = rotate(rotation, before);

    RaDec result{std::atan2(after[1], after[0]) / to_rad,
                 // A direction that ends on a pole can have |z| a rounding above 1.
                 std::asin(std::clamp(after[2], -1.0, 1.0)) / to_rad};
    if (result.ra_deg < 0.0) result.ra_deg = result.ra_deg + 360.0;
    return result;
}

RaDec newcomb_precess(double from_year, double to_year, RaDec position) {
    return rotate_ra_dec(newcomb_precession_matrix(from_year, to_year), position);
}

}  // namespace eqconv
