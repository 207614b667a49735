// Precession of equatorial coordinates with Newcomb's angles:
// newcomb_precess, newcomb_precession_matrix and rotate_ra_dec.
#include "eqconv/precession.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace eqconv {
namespace {

const double kPi = std::acos(-1.0);
const double kDeg = kPi / 180.0;

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The conversions with the position passed in and out by reference, as the
// tables below are written.
void precess_in_place(double from, double to, double& alpha, double& delta) {
    const RaDec p = newcomb_precess(from, to, {alpha, delta});
    alpha = p.ra_deg;
    delta = p.dec_deg;
}

void rotate_in_place(const Matrix3& m, double& x, double& y, double& z) {
    const Vector3 v = rotate(m, {x, y, z});
    x = v[0];
    y = v[1];
    z = v[2];
}

// Angle between two directions given in degrees, in degrees.
double separation(double a1, double d1, double a2, double d2) {
    const double x1 = std::cos(d1 * kDeg) * std::cos(a1 * kDeg);
    const double y1 = std::cos(d1 * kDeg) * std::sin(a1 * kDeg);
    const double z1 = std::sin(d1 * kDeg);
    const double x2 = std::cos(d2 * kDeg) * std::cos(a2 * kDeg);
    const double y2 = std::cos(d2 * kDeg) * std::sin(a2 * kDeg);
    const double z2 = std::sin(d2 * kDeg);
    const double cx = y1 * z2 - z1 * y2;
    const double cy = z1 * x2 - x1 * z2;
    const double cz = x1 * y2 - y1 * x2;
    return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), x1 * x2 + y1 * y2 + z1 * z2) /
           kDeg;
}

// The conversion done the long way, every call from scratch: the angles, the
// rotation written out term by term, then right ascension and declination.
// Used to show that building the rotation once changes no bit.
void precrd_long_way(double from, double to, double& alpha, double& delta) {
    const double D = std::acos(-1.0) / 180.0;
    double X = std::cos(delta * D) * std::cos(alpha * D);
    double Y = std::sin(alpha * D) * std::cos(delta * D);
    double Z = std::sin(delta * D);

    const double T0 = (from - 1900.0) / 100.0;
    const double t = (to - from) / 100.0;
    const double t2 = t * t;
    const double t3 = t * t2;
    const double zeta = (2304.250 + 1.396 * T0) * t + 0.302 * t2 + 0.018 * t3;
    const double z = zeta + 0.791 * t2 + 0.001 * t3;
    const double theta = (2004.682 - 0.853 * T0) * t - 0.426 * t2 - 0.042 * t3;
    const double cZ = std::cos(zeta / 3600.0 * D), sZ = std::sin(zeta / 3600.0 * D);
    const double cz = std::cos(z / 3600.0 * D), sz = std::sin(z / 3600.0 * D);
    const double cT = std::cos(theta / 3600.0 * D), sT = std::sin(theta / 3600.0 * D);

    const double Xn = (cZ * cT * cz - sZ * sz) * X - (sZ * cT * cz + cZ * sz) * Y - sT * cz * Z;
    const double Yn = (cZ * cT * sz + sZ * cz) * X + (cZ * cz - sZ * cT * sz) * Y - sT * sz * Z;
    const double Zn = cZ * sT * X - sZ * sT * Y + cT * Z;

    alpha = std::atan2(Yn, Xn) / D;
    delta = std::asin(std::clamp(Zn, -1.0, 1.0)) / D;
    if (alpha < 0.0) {
        alpha = alpha + 360.0;
    }
}

// Directions spread over the sky, poles and out-of-range values included.
std::vector<std::pair<double, double>> sky_sample() {
    std::vector<std::pair<double, double>> out;
    for (double a = -370.0; a <= 370.0; a += 7.3) {
        for (double d = -100.0; d <= 100.0; d += 3.7) {
            out.emplace_back(a, d);
        }
        out.emplace_back(a, 90.0);
        out.emplace_back(a, -90.0);
        out.emplace_back(a, 0.0);
    }
    return out;
}

const double kEpochPairs[][2] = {
    {1950.0, 2000.0}, {2000.0, 1950.0}, {1900.0, 2100.0}, {1950.0, 1992.44},
    {1992.44, 1875.5}, {1950.0, 1950.0}, {-4000.0, 6000.0},
};

TEST(NewcombPrecess, ExpectedResults) {
    // Degrees; tolerance 1e-6 degree on both coordinates.  Source: an
    // independent evaluation of Newcomb's angles with elementary rotation
    // matrices in numpy (float64), rounded to six decimals.
    struct Row {
        double from, to, a, d, a_out, d_out;
    };
    const Row rows[] = {
        {1950.0, 2000.0, 0.0, 0.0, 0.640365, 0.278333},         // ordinary
        {2000.0, 1950.0, 0.0, 0.0, 359.359635, -0.278333},      // backwards, wrap
        {1950.0, 2000.0, 359.9, 0.0, 0.540364, 0.278336},       // passes 360
        {1950.0, 2000.0, 123.4, 90.0, 180.320208, 89.721662},   // north pole
        {1950.0, 2000.0, 0.0, -90.0, 0.320208, -89.721662},     // south pole
        {1950.0, 2000.0, 90.0, 89.9, 160.594808, 89.703718},    // near the pole
        {1950.0, 2000.0, 10.0, 100.0, 190.365149, 79.726045},   // delta > 90
        {1950.0, 1950.0, -10.0, 20.0, 350.000000, 20.000000},   // identity
        {1950.0, 1950.0, 370.0, 20.0, 10.000000, 20.000000},    // alpha > 360
        {1900.0, 2100.0, 45.0, 45.0, 48.382807, 45.763576},     // T0 = 0
        {1950.0, 1950.0, -1e-15, 0.0, 360.000000, 0.000000},    // one wrap only
    };
    for (const Row& r : rows) {
        double a = r.a;
        double d = r.d;
        precess_in_place(r.from, r.to, a, d);
        SCOPED_TRACE(testing::Message() << r.from << " -> " << r.to << " (" << r.a << ", "
                                        << r.d << ")");
        EXPECT_NEAR(a, r.a_out, 1e-6);
        EXPECT_NEAR(d, r.d_out, 1e-6);
    }
}

TEST(NewcombPrecess, RoundTripReturnsTheDirection) {
    // 1950.0 -> 2000.0 -> 1950.0 is not an exact inverse (T0 differs) but
    // must come back within 1e-6 degree on the sky.
    double worst = 0.0;
    for (const auto& [a0, d0] : sky_sample()) {
        double a = a0;
        double d = d0;
        precess_in_place(1950.0, 2000.0, a, d);
        precess_in_place(2000.0, 1950.0, a, d);
        worst = std::max(worst, separation(a0, d0, a, d));
    }
    EXPECT_LT(worst, 1e-6);
}

TEST(NewcombPrecess, DirectionLandingOnAPole) {
    // Directions that the rotation takes onto a pole; for these the rounded
    // Z of the rotated vector is a hair beyond 1, where the arc sine alone
    // would give NaN.  Expected: exactly +-90.
    struct Row {
        double from, to, a, d, d_out;
    };
    const Row rows[] = {
        {1931.5, 2181.5, 178.39891750306239, -88.608968190972249, -90.0},
        {1915.0, 2142.0, 358.54641569940367, 88.736763533162858, 90.0},
        {2009.5, 2159.5, 179.03905233626281, -89.165410639583484, -90.0},
        {2028.0, 1917.5, 0.70772043863426692, -89.384880384533602, -90.0},
        {2041.5, 1833.5, 181.33216776981129, 88.842029693751215, 90.0},
    };
    int beyond_one = 0;
    for (const Row& r : rows) {
        // Z as the rotation leaves it, before any limiting.
        double x = std::cos(r.d * kDeg) * std::cos(r.a * kDeg);
        double y = std::sin(r.a * kDeg) * std::cos(r.d * kDeg);
        double z = std::sin(r.d * kDeg);
        rotate_in_place(newcomb_precession_matrix(r.from, r.to), x, y, z);
        if (std::fabs(z) > 1.0) {
            ++beyond_one;
            EXPECT_TRUE(std::isnan(std::asin(z)));
        }

        double a = r.a;
        double d = r.d;
        precess_in_place(r.from, r.to, a, d);
        SCOPED_TRACE(testing::Message() << r.from << " -> " << r.to);
        EXPECT_EQ(d, r.d_out);
        EXPECT_TRUE(a >= 0.0 && a <= 360.0) << a;
    }
    // The table must hold at least one direction that shows the fault.
    EXPECT_GT(beyond_one, 0);
}

TEST(NewcombPrecessionMatrix, RotationThroughNewcombsAngles) {
    // zeta, z, theta (arcseconds) worked out by hand from the polynomials;
    // the rotation R3(-z) R2(theta) R3(-zeta) is composed here from the
    // elementary rotations and compared component by component (1e-15).
    struct Row {
        double from, to, zeta, z, theta;
    };
    const Row rows[] = {
        {1950.0, 2000.0, 1152.55175, 1152.749625, 1002.016},
        {2000.0, 1950.0, -1152.74975, -1152.552125, -1002.01575},
        {1900.0, 2100.0, 4609.852, 4613.024, 4007.324},
        {1950.0, 1992.44, 978.2757019759781, 978.4182496666969, 850.526094536371},
        {1950.0, 1950.0, 0.0, 0.0, 0.0},
    };
    using M = std::array<std::array<double, 3>, 3>;
    auto mul = [](const M& a, const M& b) {
        M c{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k) c[i][j] += a[i][k] * b[k][j];
        return c;
    };
    auto r3 = [](double p) {  // frame rotation about Z by p
        return M{{{std::cos(p), std::sin(p), 0.0}, {-std::sin(p), std::cos(p), 0.0}, {0.0, 0.0, 1.0}}};
    };
    auto r2 = [](double p) {  // frame rotation about Y by p
        return M{{{std::cos(p), 0.0, -std::sin(p)}, {0.0, 1.0, 0.0}, {std::sin(p), 0.0, std::cos(p)}}};
    };
    const double arcsec = kDeg / 3600.0;
    const double vectors[][3] = {
        {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}, {0.6, -0.48, 0.64}, {-0.36, 0.48, -0.8},
    };
    for (const Row& r : rows) {
        const M m = mul(r3(-r.z * arcsec), mul(r2(r.theta * arcsec), r3(-r.zeta * arcsec)));
        for (const auto& v : vectors) {
            double x = v[0], y = v[1], z = v[2];
            rotate_in_place(newcomb_precession_matrix(r.from, r.to), x, y, z);
            SCOPED_TRACE(testing::Message() << r.from << " -> " << r.to << " (" << v[0] << ", "
                                            << v[1] << ", " << v[2] << ")");
            EXPECT_NEAR(x, m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], 1e-15);
            EXPECT_NEAR(y, m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2], 1e-15);
            EXPECT_NEAR(z, m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2], 1e-15);
        }
    }
}

TEST(NewcombPrecessionMatrix, BuiltOnceGivesTheSameBits) {
    // The file modes build the rotation once for a whole file.  Every result
    // must be bit for bit that of the conversion done from scratch.
    for (const auto& e : kEpochPairs) {
        const Matrix3 rot = newcomb_precession_matrix(e[0], e[1]);
        int mismatches = 0;
        for (const auto& [a0, d0] : sky_sample()) {
            double a1 = a0, d1 = d0;
            precess_in_place(e[0], e[1], a1, d1);
            const RaDec p2 = rotate_ra_dec(rot, {a0, d0});
            const double a2 = p2.ra_deg, d2 = p2.dec_deg;
            double a3 = a0, d3 = d0;
            precrd_long_way(e[0], e[1], a3, d3);
            if (!same_bits(a1, a2) || !same_bits(d1, d2) || !same_bits(a1, a3) ||
                !same_bits(d1, d3)) {
                ++mismatches;
            }

            // The same for the bare vector rotation.
            const double x0 = std::cos(d0 * kDeg) * std::cos(a0 * kDeg);
            const double y0 = std::sin(a0 * kDeg) * std::cos(d0 * kDeg);
            const double z0 = std::sin(d0 * kDeg);
            double x1 = x0, y1 = y0, z1 = z0;
            rotate_in_place(newcomb_precession_matrix(e[0], e[1]), x1, y1, z1);
            double x2 = x0, y2 = y0, z2 = z0;
            rotate_in_place(rot, x2, y2, z2);
            if (!same_bits(x1, x2) || !same_bits(y1, y2) || !same_bits(z1, z2)) {
                ++mismatches;
            }
        }
        EXPECT_EQ(mismatches, 0) << e[0] << " -> " << e[1];
    }
}

}  // namespace
}  // namespace eqconv
