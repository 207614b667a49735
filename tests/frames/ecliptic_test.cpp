// Orbital elements and solar longitudes between the ecliptics of two
// epochs: against ERFA's eraEcm06 called directly, against the dialogue's
// element conversion for 1950 -> 2000, and for continuity at every
// inclination.
//
// An orbit is checked through its orientation vectors: the P and Q built
// here from the returned elements must be the reference rotation of the P
// and Q of the given ones.  That holds, and means the same, at every
// inclination, also where omega and the node are each ill-defined.
#include <eqconv/frames.hpp>

#include "eqconv/elements.hpp"

#include <erfa.h>
#include <erfam.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace eqconv {
namespace {

using Vec = std::array<double, 3>;
using Rotation = std::function<Vec(const Vec&)>;

// Each component of P and Q against the reference, 1e-12 (6e-11 degree).
constexpr double kVectorTolerance = 1e-12;
// Elements against those read off the reference vectors, degrees.
constexpr double kAngleTolerance = 1e-9;

const double kEps1950 = 23.445788 * ERFA_DD2R;
const double kEps2000 = 23.43929111 * ERFA_DD2R;

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
double angle_diff(double a, double b) { return std::remainder(a - b, 360.0); }

// Active rotations of a vector about the X and Z axes.
Vec turn_x(const Vec& v, double a) {
    return {v[0], v[1] * std::cos(a) - v[2] * std::sin(a), v[1] * std::sin(a) + v[2] * std::cos(a)};
}
Vec turn_z(const Vec& v, double a) {
    return {v[0] * std::cos(a) - v[1] * std::sin(a), v[0] * std::sin(a) + v[1] * std::cos(a), v[2]};
}
Vec times(const double m[3][3], const Vec& v) {
    Vec out{};
    for (int j = 0; j < 3; ++j) out[j] = m[j][0] * v[0] + m[j][1] * v[1] + m[j][2] * v[2];
    return out;
}
Vec times_transposed(const double m[3][3], const Vec& v) {
    Vec out{};
    for (int j = 0; j < 3; ++j) out[j] = m[0][j] * v[0] + m[1][j] * v[1] + m[2][j] * v[2];
    return out;
}

// P and Q on an ecliptic: the unit vectors along X and Y turned by omega
// about the orbit normal, by i about the node line and by the node about
// the ecliptic pole (degrees in).
void pq_of(const OrbitAngles& e, Vec& P, Vec& Q) {
    const double w = e.omega_deg * ERFA_DD2R;
    const double n = e.node_deg * ERFA_DD2R;
    const double i = e.incl_deg * ERFA_DD2R;
    P = turn_z(turn_x(turn_z({1.0, 0.0, 0.0}, w), i), n);
    Q = turn_z(turn_x(turn_z({0.0, 1.0, 0.0}, w), i), n);
}

// Elements read off P and Q the textbook way (degrees): i and the node from
// the pole, omega from the Z components.  Good where sin i is not small.
OrbitAngles elements_of(const Vec& P, const Vec& Q) {
    const Vec h = {P[1] * Q[2] - P[2] * Q[1], P[2] * Q[0] - P[0] * Q[2], P[0] * Q[1] - P[1] * Q[0]};
    OrbitAngles e;
    e.incl_deg = std::atan2(std::hypot(h[0], h[1]), h[2]) * ERFA_DR2D;
    e.node_deg = std::fmod(std::atan2(h[0], -h[1]) * ERFA_DR2D + 360.0, 360.0);
    e.omega_deg = std::fmod(std::atan2(P[2], Q[2]) * ERFA_DR2D + 360.0, 360.0);
    return e;
}

// The reference rotations.
// ERFA: the ecliptic of J2000 to that of a date, eraEcm06(date) eraEcm06(J2000)^T.
Vec ecm06_from_j2000(const Epoch& date, const Vec& v) {
    double of_date[3][3];
    double at_j2000[3][3];
    eraEcm06(date.tt_jd1, date.tt_jd2, of_date);
    eraEcm06(2451545.0, 0.0, at_j2000);
    return times(of_date, times_transposed(at_j2000, v));
}
Vec ecm06_to_j2000(const Epoch& date, const Vec& v) {
    double of_date[3][3];
    double at_j2000[3][3];
    eraEcm06(date.tt_jd1, date.tt_jd2, of_date);
    eraEcm06(2451545.0, 0.0, at_j2000);
    return times(at_j2000, times_transposed(of_date, v));
}
// The dialogue's ecliptic of B1950 to that of J2000: to the FK4 equator, the
// matrix C, to the J2000 ecliptic; and back with C transposed.
Vec b1950_to_j2000(const Vec& v) {
    return turn_x(times(fk4_to_fk5_matrix.m, turn_x(v, kEps1950)), -kEps2000);
}
Vec j2000_to_b1950(const Vec& v) {
    return turn_x(times_transposed(fk4_to_fk5_matrix.m, turn_x(v, kEps2000)), -kEps1950);
}

Rotation rotation_between(const std::string& from, const std::string& to) {
    const auto to_j2000 = [](const std::string& e) -> Rotation {
        if (e == "J2000" || e == "2000") return [](const Vec& v) { return v; };
        if (e == "B1950" || e == "1950") return b1950_to_j2000;
        const Epoch d = parse_epoch(e);
        return [d](const Vec& v) { return ecm06_to_j2000(d, v); };
    };
    const auto from_j2000 = [](const std::string& e) -> Rotation {
        if (e == "J2000" || e == "2000") return [](const Vec& v) { return v; };
        if (e == "B1950" || e == "1950") return j2000_to_b1950;
        const Epoch d = parse_epoch(e);
        return [d](const Vec& v) { return ecm06_from_j2000(d, v); };
    };
    const Rotation a = to_j2000(from);
    const Rotation b = from_j2000(to);
    return [a, b](const Vec& v) { return b(a(v)); };
}

void expect_in_range(const OrbitAngles& e) {
    EXPECT_GE(e.omega_deg, 0.0);
    EXPECT_LT(e.omega_deg, 360.0);
    EXPECT_GE(e.node_deg, 0.0);
    EXPECT_LT(e.node_deg, 360.0);
    EXPECT_GE(e.incl_deg, 0.0);
    EXPECT_LE(e.incl_deg, 180.0);
}

// got must be the orbit `given` turned by `rotate`: the same P and Q, and,
// where the inclination leaves omega and the node well defined, the same
// angles as read off the reference vectors.
void expect_orbit(const OrbitAngles& got, const OrbitAngles& given, const Rotation& rotate) {
    SCOPED_TRACE("got " + std::to_string(got.omega_deg) + " " + std::to_string(got.node_deg) + " " +
                 std::to_string(got.incl_deg));
    expect_in_range(got);
    Vec P0, Q0, P, Q;
    pq_of(given, P0, Q0);
    pq_of(got, P, Q);
    const Vec Pr = rotate(P0);
    const Vec Qr = rotate(Q0);
    for (int j = 0; j < 3; ++j) {
        EXPECT_NEAR(P[j], Pr[j], kVectorTolerance);
        EXPECT_NEAR(Q[j], Qr[j], kVectorTolerance);
    }
    const OrbitAngles want = elements_of(Pr, Qr);
    EXPECT_NEAR(got.incl_deg, want.incl_deg, kAngleTolerance);
    if (std::sin(want.incl_deg * ERFA_DD2R) > 1e-3) {
        EXPECT_NEAR(angle_diff(got.omega_deg, want.omega_deg), 0.0, kAngleTolerance);
        EXPECT_NEAR(angle_diff(got.node_deg, want.node_deg), 0.0, kAngleTolerance);
    }
}

// Orbits of every kind: direct, retrograde, polar, in the ecliptic both
// ways, just off it (above and below the dialogue's 0.001 deg), negative
// inclinations, omega and the node near 0 and 360.
const std::vector<OrbitAngles> kOrbits = {
    {100.0, 200.0, 30.0},  {151.5, 139.0, 113.8},   {45.0, 90.0, 90.0},
    {30.0, 40.0, 0.0},     {30.0, 40.0, 0.0005},    {30.0, 40.0, 0.001},
    {30.0, 40.0, -10.0},   {30.0, 40.0, 180.0},     {30.0, 40.0, 179.9999},
    {10.0, 359.5, 1e-7},   {0.0, 0.0, 0.0},         {359.9999, 0.0001, 60.0},
    {250.0, 300.0, 179.99999999}, {172.5, 81.3, 64.8}, {1e-10, 359.99999999, 5.0},
};

void check_pair(const std::string& from, const std::string& to) {
    const EclipticTransform t(parse_epoch(from), parse_epoch(to));
    const Rotation rotate = rotation_between(from, to);
    for (const OrbitAngles& e : kOrbits) {
        SCOPED_TRACE(from + " -> " + to + ": " + std::to_string(e.omega_deg) + " " +
                     std::to_string(e.node_deg) + " " + std::to_string(e.incl_deg));
        expect_orbit(t.elements(e), e, rotate);
    }
}

TEST(ElementsAgainstErfa, J2000AndDatesBothWays) {
    check_pair("J2000", "1000-01-01");
    check_pair("1000-01-01", "J2000");
    check_pair("J2000", "3000-01-01");
    check_pair("3000-01-01", "J2000");
    check_pair("1000-01-01", "3000-01-01");
    check_pair("2026-12-14T06:30", "J2026.95");
}

TEST(ElementsB1950, BothWaysAndOnToDates) {
    check_pair("B1950", "J2000");
    check_pair("1950", "2000");
    check_pair("J2000", "B1950");
    check_pair("2000", "1950");
    check_pair("B1950", "2026-12-14");
    check_pair("2026-12-14", "B1950");
    check_pair("1000-01-01", "B1950");
}

// 1950 -> 2000 (and B1950 -> J2000) is the dialogue's conversion wherever it
// does not take its shortcut, bit for bit; only a 360 it gives comes back as 0.
TEST(ElementsB1950, ForwardIsTheDialoguesConversionBitForBit) {
    const EclipticTransform plain(parse_epoch("1950"), parse_epoch("2000"));
    const EclipticTransform named(parse_epoch("B1950"), parse_epoch("J2000"));
    const auto in_range = [](double a) { return a == 360.0 ? 0.0 : a + 0.0; };
    int compared = 0;
    for (const double w : {0.0, 37.0, 180.0, 299.5, -20.0}) {
        for (const double n : {0.0, 90.25, 180.0, 359.0, 400.0}) {
            for (const double i : {0.001, -0.001, 0.5, 30.0, 90.0, 113.8, 179.999, 180.0, -10.0}) {
                SCOPED_TRACE(std::to_string(w) + " " + std::to_string(n) + " " + std::to_string(i));
                const OrbitAngles dialogue = elements_1950_to_2000({w, n, i});
                const double ow = dialogue.omega_deg, on = dialogue.node_deg, oi = dialogue.incl_deg;
                for (const EclipticTransform* t : {&plain, &named}) {
                    const OrbitAngles got = t->elements({w, n, i});
                    EXPECT_TRUE(same_bits(got.omega_deg, in_range(ow))) << got.omega_deg << " " << ow;
                    EXPECT_TRUE(same_bits(got.node_deg, in_range(on))) << got.node_deg << " " << on;
                    EXPECT_TRUE(same_bits(got.incl_deg, oi + 0.0)) << got.incl_deg << " " << oi;
                    ++compared;
                }
            }
        }
    }
    EXPECT_EQ(compared, 2 * 5 * 5 * 9);
}

// Where the dialogue jumps (it only moves the node of an orbit with
// |i| < 0.001), the conversion runs on smoothly: i and the longitude of
// perihelion change by no more than the input does.
TEST(ElementsB1950, NoJumpAtTheDialoguesShortcut) {
    const EclipticTransform t(parse_epoch("1950"), parse_epoch("2000"));
    OrbitAngles last = t.elements({30.0, 40.0, 0.0011});
    for (double i = 0.0010999; i > -0.0011; i -= 0.0001) {
        SCOPED_TRACE(i);
        const OrbitAngles now = t.elements({30.0, 40.0, i});
        EXPECT_LE(std::fabs(now.incl_deg - last.incl_deg), 0.000101);
        // The node moves fast when the orbit's pole passes near the ecliptic
        // pole, but omega + node does not.
        EXPECT_LE(std::fabs(angle_diff(now.omega_deg + now.node_deg, last.omega_deg + last.node_deg)), 0.0001);
        last = now;
    }
}

// Orbits that end exactly in the new ecliptic, direct and retrograde: the
// inclination comes out 0 (or 180) to rounding, the node is put at the
// equinox and omega is the longitude of perihelion (its negative for a
// retrograde orbit).  Just above that, the node comes from the pole and
// omega + node (omega - node) keeps the longitude of perihelion.
TEST(ElementsInTheEcliptic, NodeAtTheEquinoxAndLongitudeOfPerihelionKept) {
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"B1950", "J2000"}, {"J2000", "3000-01-01"}, {"2026-12-14", "B1950"}}) {
        const EclipticTransform t(parse_epoch(from), parse_epoch(to));
        const Rotation back = rotation_between(to, from);
        for (const double wanted_incl : {0.0, 180.0, 1e-5, 180.0 - 1e-5}) {
            SCOPED_TRACE(from + " -> " + to + ", i = " + std::to_string(wanted_incl));
            // The orbit with omega 30, node 70 on the new ecliptic, given on the old.
            const OrbitAngles target = {30.0, 70.0, wanted_incl};
            Vec P, Q;
            pq_of(target, P, Q);
            const OrbitAngles given = elements_of(back(P), back(Q));
            const OrbitAngles got = t.elements(given);
            expect_orbit(got, given, rotation_between(from, to));
            const bool direct = wanted_incl < 90.0;
            const double perihelion = direct ? 100.0 : -40.0;  // omega + node, omega - node
            EXPECT_NEAR(angle_diff(direct ? got.omega_deg + got.node_deg : got.omega_deg - got.node_deg,
                                   perihelion), 0.0, kAngleTolerance);
            if (wanted_incl == 0.0 || wanted_incl == 180.0) {
                EXPECT_EQ(got.node_deg, 0.0);
                EXPECT_NEAR(std::fabs(angle_diff(got.incl_deg, wanted_incl)), 0.0, 1e-9);
            } else {
                // 1e-16 / sin i rad of rounding in each of omega and node.
                EXPECT_NEAR(angle_diff(got.node_deg, 70.0), 0.0, 1e-6);
                EXPECT_NEAR(got.incl_deg, wanted_incl, 1e-9);
            }
        }
    }
}

TEST(ElementsRoundTrip, BackToTheStart) {
    for (const auto& [a, b] : std::vector<std::pair<std::string, std::string>>{
             {"B1950", "J2000"}, {"J2000", "1000-01-01"}, {"B1950", "3000-01-01"},
             {"2026-12-14", "J2000"}}) {
        const EclipticTransform there(parse_epoch(a), parse_epoch(b));
        const EclipticTransform back(parse_epoch(b), parse_epoch(a));
        for (const OrbitAngles& e : kOrbits) {
            SCOPED_TRACE(a + " -> " + b + ": " + std::to_string(e.omega_deg) + " " +
                         std::to_string(e.node_deg) + " " + std::to_string(e.incl_deg));
            expect_orbit(back.elements(there.elements(e)), e, [](const Vec& v) { return v; });
        }
    }
}

// B1950 -> a date is B1950 -> J2000, then J2000 -> the date.
TEST(ElementsRoundTrip, B1950ToDateIsTheTwoStepsComposed) {
    const EclipticTransform direct(parse_epoch("B1950"), parse_epoch("3000-01-01"));
    const EclipticTransform first(parse_epoch("B1950"), parse_epoch("J2000"));
    const EclipticTransform second(parse_epoch("J2000"), parse_epoch("3000-01-01"));
    for (const OrbitAngles& e : kOrbits) {
        SCOPED_TRACE(std::to_string(e.omega_deg) + " " + std::to_string(e.node_deg) + " " +
                     std::to_string(e.incl_deg));
        const OrbitAngles two_steps = second.elements(first.elements(e));
        expect_orbit(direct.elements(e), two_steps, [](const Vec& v) { return v; });
    }
}

TEST(ElementsEqualEpochs, Identity) {
    for (const auto& [a, b] : std::vector<std::pair<const char*, const char*>>{
             {"1950", "1950"}, {"B1950", "B1950.0"}, {"J2000", "J2000"},
             {"2025-12-14", "JD2461023.5"}}) {
        SCOPED_TRACE(std::string(a) + " -> " + b);
        const EclipticTransform t(parse_epoch(a), parse_epoch(b));
        const OrbitAngles same = t.elements({-10.0, 370.0, 0.0});
        EXPECT_EQ(same.omega_deg, 350.0);
        EXPECT_EQ(same.node_deg, 10.0);
        EXPECT_EQ(same.incl_deg, 0.0);
        EXPECT_EQ(t.elements({100.0, 200.0, 180.0}).incl_deg, 180.0);
        // A negative inclination: the same orbit with i > 0.
        const OrbitAngles turned = t.elements({30.0, 40.0, -10.0});
        EXPECT_NEAR(turned.omega_deg, 210.0, 1e-12);
        EXPECT_NEAR(turned.node_deg, 220.0, 1e-12);
        EXPECT_NEAR(turned.incl_deg, 10.0, 1e-12);
        EXPECT_EQ(t.solar_longitude(-90.0), 270.0);
        EXPECT_EQ(t.solar_longitude(360.0), 0.0);
    }
}

// A value that is not a number never comes out as one, on any route.
TEST(ElementsEqualEpochs, NotANumberStaysNotANumber) {
    const double nan = std::nan("");
    for (const auto& [from, to] : std::vector<std::pair<const char*, const char*>>{
             {"1950", "2000"}, {"J2000", "J2000"}, {"J2000", "B1950"}, {"J2000", "2026-12-14"}}) {
        SCOPED_TRACE(std::string(from) + " -> " + to);
        const EclipticTransform t(parse_epoch(from), parse_epoch(to));
        for (const OrbitAngles& e : {OrbitAngles{nan, 40.0, 10.0}, OrbitAngles{30.0, nan, 10.0},
                                     OrbitAngles{30.0, 40.0, nan}}) {
            const OrbitAngles got = t.elements(e);
            EXPECT_TRUE(std::isnan(got.omega_deg) || std::isnan(got.node_deg) || std::isnan(got.incl_deg));
        }
        EXPECT_TRUE(std::isnan(t.solar_longitude(nan)));
    }
}

// Solar longitudes: (cos L, sin L, 0) turned with the reference rotation,
// its longitude read back; tolerance 1e-9 degree.
TEST(SolarLongitude, AgainstTheReferenceRotations) {
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"J2000", "1000-01-01"}, {"3000-01-01", "J2000"}, {"1000-01-01", "3000-01-01"},
             {"B1950", "J2000"}, {"2000", "1950"}, {"B1950", "2026-12-14T06:30"}}) {
        const EclipticTransform t(parse_epoch(from), parse_epoch(to));
        const Rotation rotate = rotation_between(from, to);
        for (const double l : {0.0, 1e-10, 90.0, 123.456, 180.0, 262.2, 359.9999999, -30.0, 725.0}) {
            SCOPED_TRACE(from + " -> " + to + ": " + std::to_string(l));
            const Vec v = rotate({std::cos(l * ERFA_DD2R), std::sin(l * ERFA_DD2R), 0.0});
            const double want = std::atan2(v[1], v[0]) * ERFA_DR2D;
            const double got = t.solar_longitude(l);
            EXPECT_GE(got, 0.0);
            EXPECT_LT(got, 360.0);
            EXPECT_NEAR(angle_diff(got, want), 0.0, kAngleTolerance);
        }
    }
}

// B1950 -> J2000 adds the general precession in longitude from B1950.0 to
// J2000.0 of the IAU 1976 model behind the matrix C (Lieske et al. 1977,
// A&A 58, 1: p = (5029.0966" + 2.22226" T) t + 1.11113" t^2 with T = -0.5,
// t = 0.5), 2514.27", plus the FK4 equinox correction that C carries,
// 0.525" along the equator or 0.48" in longitude: 2514.75" = 0.698542
// degree; tolerance 1e-5 for the motion of the ecliptic around the circle.
// And back: the latitude dropped on the way (up to 0.0065 degree) leaves
// the start within about half its square, 4e-7 degree (tolerance 1e-6).
TEST(SolarLongitude, B1950ToJ2000AddsAbout0698Degree) {
    const EclipticTransform forward(parse_epoch("B1950"), parse_epoch("J2000"));
    const EclipticTransform backward(parse_epoch("J2000"), parse_epoch("B1950"));
    for (double l = 0.0; l < 360.0; l += 7.5) {
        SCOPED_TRACE(l);
        const double moved = forward.solar_longitude(l);
        EXPECT_NEAR(angle_diff(moved, l), 0.698542, 1e-5);
        EXPECT_NEAR(angle_diff(backward.solar_longitude(moved), l), 0.0, 1e-6);
    }
}

// An ecliptic direction turns with the same reference rotation, at every
// latitude: the poles (longitude 0 there by convention), beyond them (100
// is the direction (lon + 180, 80)), and longitudes outside 0..360.
TEST(EclipticDirection, AgainstTheReferenceRotations) {
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"J2000", "2026-12-14"}, {"1000-01-01", "J2000"}, {"B1950", "J2000"}, {"J2000", "B1950"},
             {"2000", "1950"}, {"J2000", "J2000"}}) {
        const EclipticTransform t(parse_epoch(from), parse_epoch(to));
        const Rotation rotate = rotation_between(from, to);
        for (const auto& [lon, lat] : std::vector<std::pair<double, double>>{
                 {0.0, 0.0}, {123.456, -12.5}, {359.9999999, 89.9999}, {-30.0, 45.0}, {725.0, -60.0},
                 {10.0, 90.0}, {200.0, -90.0}, {10.0, 100.0}}) {
            SCOPED_TRACE(from + " -> " + to + ": " + std::to_string(lon) + " " + std::to_string(lat));
            const double l = lon * ERFA_DD2R;
            const double b = lat * ERFA_DD2R;
            const Vec v = rotate({std::cos(b) * std::cos(l), std::cos(b) * std::sin(l), std::sin(b)});
            const EclipticDirection got = t.direction({lon, lat});
            EXPECT_GE(got.lon_deg, 0.0);
            EXPECT_LT(got.lon_deg, 360.0);
            EXPECT_LE(std::fabs(got.lat_deg), 90.0);
            EXPECT_NEAR(got.lat_deg, std::atan2(v[2], std::hypot(v[0], v[1])) * ERFA_DR2D, kAngleTolerance);
            if (std::hypot(v[0], v[1]) > 1e-9) {
                EXPECT_NEAR(angle_diff(got.lon_deg, std::atan2(v[1], v[0]) * ERFA_DR2D), 0.0,
                            kAngleTolerance / std::hypot(v[0], v[1]));
            }
        }
    }
    const EclipticDirection missing = EclipticTransform(parse_epoch("J2000"), parse_epoch("B1950"))
                                          .direction({std::nan(""), 10.0});
    EXPECT_TRUE(std::isnan(missing.lon_deg));
}

TEST(EquatorToEcliptic, AgainstErfa) {
    // A date: ERFA eraEqec06 (ICRS -> ecliptic of date) of the position
    // first turned from the equator of date to ICRS (eraPmat06 transposed).
    const Epoch date = parse_epoch("2026-12-14");
    const EquatorToEcliptic to_ecliptic(date);
    double p[3][3];
    eraPmat06(date.tt_jd1, date.tt_jd2, p);
    for (const RaDec r : {RaDec{0.0, 0.0}, RaDec{112.0, 32.5}, RaDec{271.3, -66.6}, RaDec{45.0, 90.0}}) {
        double v[3];
        double icrs[3];
        eraS2c(r.ra_deg * ERFA_DD2R, r.dec_deg * ERFA_DD2R, v);
        eraTrxp(p, v, icrs);
        double ra = 0.0;
        double dec = 0.0;
        eraC2s(icrs, &ra, &dec);
        double lon = 0.0;
        double lat = 0.0;
        eraEqec06(date.tt_jd1, date.tt_jd2, ra, dec, &lon, &lat);
        const EclipticDirection e = to_ecliptic.apply(r);
        EXPECT_NEAR(e.lat_deg, lat * ERFA_DR2D, 1e-9);
        if (std::fabs(lat * ERFA_DR2D) < 89.9) {
            EXPECT_NEAR(e.lon_deg, lon * ERFA_DR2D, 1e-9);
        }
    }
    // J2000: eraEqec06 at J2000; B1950: the obliquity 23.445788 deg, so the
    // equator's pole is at ecliptic latitude 90 - 23.445788.
    double lon = 0.0;
    double lat = 0.0;
    eraEqec06(ERFA_DJ00, 0.0, 112.0 * ERFA_DD2R, 32.5 * ERFA_DD2R, &lon, &lat);
    const EclipticDirection j = EquatorToEcliptic(parse_epoch("J2000")).apply({112.0, 32.5});
    EXPECT_NEAR(j.lon_deg, lon * ERFA_DR2D, 1e-9);
    EXPECT_NEAR(j.lat_deg, lat * ERFA_DR2D, 1e-9);
    EXPECT_NEAR(EquatorToEcliptic(parse_epoch("B1950")).apply({0.0, 90.0}).lat_deg, 90.0 - 23.445788, 1e-9);
    EXPECT_NEAR(EquatorToEcliptic(parse_epoch("1950")).apply({90.0, 0.0}).lat_deg, -23.445788, 1e-9);
    EXPECT_THROW(EquatorToEcliptic(parse_epoch("1987")), EpochError);
}

}  // namespace
}  // namespace eqconv
