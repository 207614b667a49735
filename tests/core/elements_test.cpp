// Orbital elements from 1950.0 to 2000.0: elements_1950_to_2000 and the
// route through the orientation vectors (orbit_vectors, rotate, orbit_angles).
#include "eqconv/elements.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace eqconv {
namespace {

using Vec = std::array<double, 3>;

const double kPi = std::acos(-1.0);
const double kDeg = kPi / 180.0;
const double kEps1950 = 23.445788 * kDeg;
const double kEps2000 = 23.43929111 * kDeg;

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The library's routines with the argument conventions of the tables below:
// elements overwritten in place (degrees), the inner routines in radians.
void convert_in_place(double& w, double& n, double& i) {
    const OrbitAngles r = elements_1950_to_2000({w, n, i});
    w = r.omega_deg;
    n = r.node_deg;
    i = r.incl_deg;
}
void vectors_1950(double w_deg, double n_deg, double i_deg, Vec& P, Vec& Q) {
    const OrbitVectors v = orbit_vectors({w_deg, n_deg, i_deg}, obliquity_1950_deg);
    P = v.p;
    Q = v.q;
}
void angles_2000(const Vec& P, const Vec& Q, double& w_deg, double& n_deg, double& i_deg) {
    const OrbitAngles r = orbit_angles({P, Q}, obliquity_2000_deg);
    w_deg = r.omega_deg;
    n_deg = r.node_deg;
    i_deg = r.incl_deg;
}
void to_fk5(const Vec& r0, Vec& r) { r = rotate(fk4_to_fk5_matrix, r0); }
const auto& C = fk4_to_fk5_matrix.m;

// Difference of two angles in radians, brought into (-pi, pi].
double angle_diff(double a, double b) {
    return std::remainder(a - b, 2.0 * kPi);
}

// Active rotations of a vector about the X and Z axes.
Vec turn_x(const Vec& v, double a) {
    return {v[0], v[1] * std::cos(a) - v[2] * std::sin(a), v[1] * std::sin(a) + v[2] * std::cos(a)};
}
Vec turn_z(const Vec& v, double a) {
    return {v[0] * std::cos(a) - v[1] * std::sin(a), v[0] * std::sin(a) + v[1] * std::cos(a), v[2]};
}

// P and Q of an orbit (radians) in the equatorial frame whose equator is
// inclined by eps to the ecliptic: the unit vectors along X and Y turned by
// omega about the orbit normal, by i about the node line and by Omega about
// the ecliptic pole, then from the ecliptic to the equator.
void pq_of(double w, double n, double i, double eps, Vec& P, Vec& Q) {
    P = turn_x(turn_z(turn_x(turn_z({1.0, 0.0, 0.0}, w), i), n), eps);
    Q = turn_x(turn_z(turn_x(turn_z({0.0, 1.0, 0.0}, w), i), n), eps);
}

// Inclination (radians) of the orbit with orientation P, Q (equatorial 2000.0)
// to the ecliptic of 2000.0: the angle between the pole P x Q and the
// ecliptic pole.
double incl_of_pole(const Vec& P, const Vec& Q) {
    const Vec k = {P[1] * Q[2] - P[2] * Q[1], P[2] * Q[0] - P[0] * Q[2], P[0] * Q[1] - P[1] * Q[0]};
    const Vec e = turn_x(k, -kEps2000);
    return std::atan2(std::hypot(e[0], e[1]), e[2]);
}

// Inclination (degrees) on the ecliptic of 2000.0 of an orbit given on the
// ecliptic of 1950.0, worked out from the orbit's pole alone.
double incl_2000_of(double w_deg, double n_deg, double i_deg) {
    (void)w_deg;  // the pole does not depend on the argument of perihelion
    const double n = n_deg * kDeg;
    const double i = i_deg * kDeg;
    const Vec pole1950 = turn_x({std::sin(n) * std::sin(i), -std::cos(n) * std::sin(i), std::cos(i)},
                                kEps1950);
    Vec pole2000;
    for (int j = 0; j < 3; ++j) {
        pole2000[j] = 0.0;
        for (int k = 0; k < 3; ++k) pole2000[j] += C[j][k] * pole1950[k];
    }
    const Vec e = turn_x(pole2000, -kEps2000);
    return std::atan2(std::hypot(e[0], e[1]), e[2]) / kDeg;
}

// The reading back of the elements with the divisions as they stand, with
// no care for a vanishing sin(omega) or sin(node).  *divisor receives the
// smaller of the two divisors in magnitude.
void pqelm_as_written(const Vec& P, const Vec& Q, double& w, double& n, double& i,
                      double* divisor = nullptr) {
    const double twopi = 2.0 * std::acos(-1.0);
    const double D = std::acos(-1.0) / 180.0;
    const double ce = std::cos(23.43929111 * D);
    const double se = std::sin(23.43929111 * D);
    const double s = P[2] * ce - P[1] * se;
    const double c = Q[2] * ce - Q[1] * se;
    w = std::atan2(s, c);
    if (w < 0.0) w = w + twopi;
    const double sinn = (P[1] * std::cos(w) - Q[1] * std::sin(w)) / ce;
    const double cosn = P[0] * std::cos(w) - Q[0] * std::sin(w);
    n = std::atan2(sinn, cosn);
    if (n < 0.0) n = n + twopi;
    const double sini = s / std::sin(w);
    const double cosi = -(Q[0] * std::cos(w) + P[0] * std::sin(w)) / std::sin(n);
    i = std::atan2(sini, cosi);
    if (i < 0.0) i = i + twopi;
    if (divisor != nullptr) {
        *divisor = std::fmin(std::fabs(std::sin(w)), std::fabs(std::sin(n)));
    }
}

// The whole conversion with the divisions as they stand.
void elm2000_as_written(double& w, double& n, double& i, double* divisor = nullptr) {
    const double D = std::acos(-1.0) / 180.0;
    Vec P, Q, P1, Q1;
    vectors_1950(w, n, i, P, Q);
    to_fk5(P, P1);
    to_fk5(Q, Q1);
    pqelm_as_written(P1, Q1, w, n, i, divisor);
    w = w / D;
    n = n / D;
    i = i / D;
}

TEST(Elements1950To2000, ExpectedResults) {
    // Degrees; tolerance 1e-6 degree.  Source: an independent evaluation in
    // numpy (float64): P and Q from elementary rotations, the matrix, and the
    // elements read back from the pole P x Q and the node vector; rounded to
    // six decimals.
    struct Row {
        double w, n, i, w_out, n_out, i_out;
    };
    const Row rows[] = {
        {100.0, 200.0, 30.0, 99.994447, 200.703354, 29.994101},       // prograde
        {151.5, 139.0, 113.8, 151.504168, 139.700227, 113.794712},    // retrograde
        {45.0, 90.0, 90.0, 45.006493, 90.698545, 89.999409},          // polar
        {30.0, 40.0, 0.001, 69.589126, 1.109419, 0.007259},           // at the threshold
        {30.0, 40.0, -10.0, 209.973347, 220.724794, 9.995407},        // negative i
        {30.0, 40.0, 180.0, 164.801616, 175.500161, 179.993480},      // i = 180
    };
    for (const Row& r : rows) {
        double w = r.w, n = r.n, i = r.i;
        convert_in_place(w, n, i);
        SCOPED_TRACE(testing::Message() << r.w << ", " << r.n << ", " << r.i);
        EXPECT_NEAR(w, r.w_out, 1e-6);
        EXPECT_NEAR(n, r.n_out, 1e-6);
        EXPECT_NEAR(i, r.i_out, 1e-6);
    }
}

TEST(Elements1950To2000, OrbitInTheEcliptic) {
    // |i| < 0.001: the node moves by 0.69824 and nothing else happens, not
    // even a wrap past 360; the sign of i is kept.
    struct Row {
        double w, n, i;
    };
    const Row rows[] = {
        {0.0, 0.0, 0.0},
        {10.0, 359.5, 0.0005},
        {30.0, 40.0, -0.0005},
        {-725.0, 1000.0, 0.0009999},
    };
    for (const Row& r : rows) {
        double w = r.w, n = r.n, i = r.i;
        convert_in_place(w, n, i);
        SCOPED_TRACE(testing::Message() << r.w << ", " << r.n << ", " << r.i);
        EXPECT_TRUE(same_bits(w, r.w));
        EXPECT_EQ(n, r.n + 0.69824);
        EXPECT_TRUE(same_bits(i, r.i));
    }
}

TEST(Elements1950To2000, OrdinaryOrbitsKeepTheFormulaBitForBit) {
    // Away from a vanishing divisor the results are those of the divisions
    // as they stand, to the last bit.  Besides a coarse grid, old omega and
    // node are taken close to the values that put the new ones at 0 or 180
    // degrees (new omega ~ old omega + 0.005, new node ~ old node + 0.698),
    // so that the divisors run down towards the limit of 1e-6.
    std::vector<double> omegas;
    std::vector<double> nodes;
    for (double x = -20.0; x <= 380.0; x += 13.7) {
        omegas.push_back(x);
        nodes.push_back(x);
    }
    for (const double base : {0.0, 180.0}) {
        for (const double d : {1e-4, 3e-4, 1e-3, 3e-3, 1e-2, 3e-2, 1e-1}) {
            for (const double sign : {-1.0, 1.0}) {
                omegas.push_back(base + sign * d);
                nodes.push_back(base - 0.698 + sign * d);
            }
        }
    }
    int compared = 0;
    int mismatches = 0;
    for (const double w0 : omegas) {
        for (const double n0 : nodes) {
            for (double i0 = -30.0; i0 <= 200.0; i0 += 9.1) {
                double w1 = w0, n1 = n0, i1 = i0, divisor = 0.0;
                elm2000_as_written(w1, n1, i1, &divisor);
                if (!(divisor >= 1e-6)) continue;
                double w2 = w0, n2 = n0, i2 = i0;
                convert_in_place(w2, n2, i2);
                ++compared;
                if (!same_bits(w1, w2) || !same_bits(n1, n2) || !same_bits(i1, i2)) ++mismatches;
            }
        }
    }
    EXPECT_GT(compared, 50000);
    EXPECT_EQ(mismatches, 0);
}

TEST(Elements1950To2000, NewOmegaOrNodeAtZeroOr180) {
    // Orbits whose new omega or new node comes out at 0 or 180 degrees,
    // found by bisection on the old omega or node.  There the inclination
    // divides by sin(omega) or sin(node), which is zero or pure rounding:
    // as written it comes out NaN or plainly wrong.  Expected: the
    // inclination of the orbit's pole (1e-9 degree), and elements that give
    // back the orbit's P and Q (1e-12).  The same holds a little off the
    // line, where the divisor is about 1e-8 and the division as written
    // would already be off by some 1e-8 rad.
    struct Row {
        bool search_node;  // bisect on the node, else on omega
        double target;     // wanted new omega or node, degrees
        double w, n, i;    // the orbit; the searched element is a first guess
    };
    const Row rows[] = {
        {false, 0.0, 0.0, 200.0, 30.0},     {false, 0.0, 0.0, 200.0, 113.8},
        {false, 180.0, 180.0, 200.0, 30.0}, {false, 180.0, 180.0, 200.0, 60.0},
        {true, 0.0, 100.0, -0.7, 30.0},     {true, 0.0, 100.0, -0.7, 113.8},
        {true, 180.0, 100.0, 179.3, 30.0},  {true, 180.0, 100.0, 179.3, 60.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << (r.search_node ? "node " : "omega ") << r.target
                                        << ", i " << r.i);
        // Signed distance of the new element from the target, degrees.
        auto miss = [&](double x) {
            double w = r.search_node ? r.w : x;
            double n = r.search_node ? x : r.n;
            double i = r.i;
            convert_in_place(w, n, i);
            return std::remainder((r.search_node ? n : w) - r.target, 360.0);
        };
        const double guess = r.search_node ? r.n : r.w;
        double lo = guess - 0.5;
        double hi = guess + 0.5;
        ASSERT_LT(miss(lo), 0.0);
        ASSERT_GT(miss(hi), 0.0);
        for (;;) {
            const double mid = lo + (hi - lo) / 2.0;
            if (mid <= lo || mid >= hi) break;
            (miss(mid) < 0.0 ? lo : hi) = mid;
        }

        int written_fails = 0;
        const double off = 1e-8 / kDeg;
        for (const double x : {lo - off, lo, hi, hi + off}) {
            const double w0 = r.search_node ? r.w : x;
            const double n0 = r.search_node ? x : r.n;
            const double i_pole = incl_2000_of(w0, n0, r.i);

            double w = w0, n = n0, i = r.i;
            convert_in_place(w, n, i);
            EXPECT_NEAR(i, i_pole, 1e-9) << "old element " << x;

            if (x == lo || x == hi) {
                EXPECT_NEAR(std::remainder((r.search_node ? n : w) - r.target, 360.0), 0.0, 1e-12);
                double wa = w0, na = n0, ia = r.i, divisor = 0.0;
                elm2000_as_written(wa, na, ia, &divisor);
                EXPECT_LT(divisor, 1e-12);
                if (std::isnan(ia) || std::fabs(ia - i_pole) > 1e-3) ++written_fails;
            }

            Vec P, Q, P1, Q1, P2, Q2;
            vectors_1950(w0, n0, r.i, P, Q);
            to_fk5(P, P1);
            to_fk5(Q, Q1);
            pq_of(w * kDeg, n * kDeg, i * kDeg, kEps2000, P2, Q2);
            for (int j = 0; j < 3; ++j) {
                EXPECT_NEAR(P2[j], P1[j], 1e-12);
                EXPECT_NEAR(Q2[j], Q1[j], 1e-12);
            }
        }
        EXPECT_GT(written_fails, 0);
    }
}

TEST(OrbitVectors, OrientationVectors) {
    // Against P and Q built from rotations of the axes; 1e-15.
    const double rows[][3] = {
        {100.0, 200.0, 30.0}, {151.5, 139.0, 113.8}, {0.0, 0.0, 0.0},   {90.0, 90.0, 90.0},
        {30.0, 40.0, -10.0},  {270.0, 300.0, 180.0}, {-45.0, 400.0, 5.0},
    };
    for (const auto& r : rows) {
        Vec P, Q, Pe, Qe;
        vectors_1950(r[0], r[1], r[2], P, Q);
        pq_of(r[0] * kDeg, r[1] * kDeg, r[2] * kDeg, kEps1950, Pe, Qe);
        SCOPED_TRACE(testing::Message() << r[0] << ", " << r[1] << ", " << r[2]);
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(P[j], Pe[j], 1e-15);
            EXPECT_NEAR(Q[j], Qe[j], 1e-15);
        }
    }
}

TEST(Fk4ToFk5Matrix, AppliesTheMatrixNotItsTranspose) {
    // A unit vector along an axis picks out a column of C, exactly.
    for (int k = 0; k < 3; ++k) {
        Vec e{0.0, 0.0, 0.0};
        e[k] = 1.0;
        Vec r;
        to_fk5(e, r);
        for (int j = 0; j < 3; ++j) EXPECT_EQ(r[j], C[j][k]) << "row " << j << " column " << k;
    }
    // C is a rotation: its columns are orthonormal to rounding.
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
            const double dot = C[0][a] * C[0][b] + C[1][a] * C[1][b] + C[2][a] * C[2][b];
            EXPECT_NEAR(dot, a == b ? 1.0 : 0.0, 1e-15);
        }
    }
    // The 1950.0 equinox, (1, 0, 0), lands where fifty years of precession
    // put it: Newcomb's angles give right ascension 0.640365 deg and
    // declination 0.278333 deg; the IAU 1976 precession and the 0.525 arcsec
    // equinox correction move that by about 1.1 and 0.25 arcsec.
    Vec r;
    to_fk5({1.0, 0.0, 0.0}, r);
    EXPECT_NEAR(std::atan2(r[1], r[0]) / kDeg, 0.640365, 1.5 / 3600.0);
    EXPECT_NEAR(std::asin(r[2]) / kDeg, 0.278333, 0.5 / 3600.0);
}

TEST(OrbitAngles, ElementsReadBack) {
    // Elements on the ecliptic of 2000.0 (degrees) to P and Q and back;
    // tolerance 1e-12 rad.  The rows with omega or node at 0 or 180 have a
    // vanishing divisor in the inclination.
    const double rows[][3] = {
        {100.0, 200.0, 30.0}, {151.5, 139.0, 113.8}, {45.0, 90.0, 90.0}, {300.0, 10.0, 170.0},
        {0.0, 0.0, 30.0},     {180.0, 0.0, 60.0},    {0.0, 180.0, 120.0}, {180.0, 180.0, 150.0},
        {0.0, 75.0, 45.0},    {75.0, 0.0, 45.0},     {180.0, 300.0, 10.0}, {250.0, 180.0, 89.0},
    };
    for (const auto& r : rows) {
        Vec P, Q;
        pq_of(r[0] * kDeg, r[1] * kDeg, r[2] * kDeg, kEps2000, P, Q);
        double w = -1.0, n = -1.0, i = -1.0;
        angles_2000(P, Q, w, n, i);  // degrees
        SCOPED_TRACE(testing::Message() << r[0] << ", " << r[1] << ", " << r[2]);
        EXPECT_TRUE(w >= 0.0 && w <= 360.0) << w;
        EXPECT_TRUE(n >= 0.0 && n <= 360.0) << n;
        EXPECT_NEAR(angle_diff(w * kDeg, r[0] * kDeg), 0.0, 1e-12);
        EXPECT_NEAR(angle_diff(n * kDeg, r[1] * kDeg), 0.0, 1e-12);
        EXPECT_NEAR(i * kDeg, r[2] * kDeg, 1e-12);
        EXPECT_NEAR(i * kDeg, incl_of_pole(P, Q), 1e-12);
    }

    // omega = node = 0: P lies exactly on the X axis, both divisors are
    // exactly zero and the divisions as written give NaN.
    Vec P, Q;
    pq_of(0.0, 0.0, 30.0 * kDeg, kEps2000, P, Q);
    ASSERT_EQ(P, (Vec{1.0, 0.0, 0.0}));
    double w, n, i;
    pqelm_as_written(P, Q, w, n, i);
    EXPECT_TRUE(std::isnan(i));
    angles_2000(P, Q, w, n, i);
    EXPECT_EQ(w, 0.0);
    EXPECT_EQ(n, 0.0);
    EXPECT_NEAR(i * kDeg, 30.0 * kDeg, 1e-15);
}

}  // namespace
}  // namespace eqconv
