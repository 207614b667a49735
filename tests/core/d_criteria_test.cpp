// The D-criteria: their properties (zero for one orbit, symmetry, the sign
// switch of the node difference, continuity at i = 0 and 180), the cases
// where a formula reduces to a plain difference, and the routines over
// sets against the pair functions.  The criteria are checked against an
// independent NumPy implementation of the papers' formulas in the Python
// package's tests (python/tests/test_d_criteria.py).
#include "eqconv/d_criteria.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace eqconv {
namespace {

constexpr double radians = 3.14159265358979323846 / 180.0;

// The Geminids (a short-period stream, i = 23) and the Perseids (i = 113)
// and the Quadrantids (i = 72), J2000 mean orbits as catalogues list them
// (rounded), and orbits in and near the ecliptic, direct and retrograde.
const std::vector<OrbitShape> orbits = {
    {0.140, 0.896, 324.3, 261.0, 23.6}, {0.953, 0.959, 151.5, 139.4, 113.1}, {0.979, 0.683, 171.4, 283.3, 72.0},
    {0.500, 0.700, 10.0, 5.0, 0.0},     {0.500, 0.700, 10.0, 355.0, 1e-9},   {0.800, 0.300, 200.0, 100.0, 180.0},
    {0.800, 0.310, 200.0, 100.0, 179.9},
};

using Pair = double (*)(const OrbitShape&, const OrbitShape&) noexcept;
const Pair criteria[] = {d_southworth_hawkins, d_drummond, d_jopek};

TEST(DCriteria, ZeroForOneOrbitAndSymmetric) {
    for (const Pair d : criteria) {
        for (const OrbitShape& a : orbits) {
            EXPECT_NEAR(d(a, a), 0.0, 1e-7);
            for (const OrbitShape& b : orbits) {
                EXPECT_NEAR(d(a, b), d(b, a), 1e-12);
                EXPECT_GE(d(a, b), 0.0);
            }
        }
    }
}

TEST(DCriteria, OneOrbitalPlane) {
    // Same i and Omega: the planes coincide (I = 0) and Pi is the difference
    // of omega, so every criterion reduces to its q, e and omega terms.
    const OrbitShape a{0.9, 0.7, 40.0, 120.0, 30.0};
    const OrbitShape b{1.0, 0.8, 70.0, 120.0, 30.0};
    const double chord = 2.0 * std::sin(15.0 * radians);
    const double e_mean = 0.75;
    EXPECT_NEAR(d_southworth_hawkins(a, b), std::sqrt(0.01 + 0.01 + e_mean * e_mean * chord * chord), 1e-13);
    EXPECT_NEAR(d_jopek(a, b), std::sqrt(0.01 + std::pow(0.1 / 1.9, 2) + e_mean * e_mean * chord * chord), 1e-13);
    EXPECT_NEAR(d_drummond(a, b),
                std::sqrt(std::pow(0.1 / 1.5, 2) + std::pow(0.1 / 1.9, 2) + e_mean * e_mean * std::pow(30.0 / 180, 2)),
                1e-13);
}

TEST(DCriteria, NodeDifferenceBeyondHalfATurn) {
    // Omega 350 and 10 are 20 degrees apart either way round: the sign
    // switch of the arcsin makes D the same as for Omega 10 and 30.
    const OrbitShape a{0.9, 0.7, 40.0, 350.0, 30.0};
    const OrbitShape b{0.9, 0.8, 70.0, 10.0, 35.0};
    const OrbitShape a_turned{0.9, 0.7, 40.0, 10.0, 30.0};
    const OrbitShape b_turned{0.9, 0.8, 70.0, 30.0, 35.0};
    for (const Pair d : criteria) {
        EXPECT_NEAR(d(a, b), d(a_turned, b_turned), 1e-12);
    }
}

TEST(DCriteria, OrbitsInTheEcliptic) {
    // i = 0: omega and Omega each have no meaning, their sum (the longitude
    // of perihelion) does; i = 180: their difference.  D must see only that.
    const OrbitShape a{0.5, 0.7, 10.0, 5.0, 0.0};
    const OrbitShape same_perihelion{0.5, 0.7, 100.0, 275.0, 0.0};
    const OrbitShape r{0.5, 0.7, 10.0, 5.0, 180.0};
    const OrbitShape r_same{0.5, 0.7, 100.0, 95.0, 180.0};
    for (const Pair d : criteria) {
        EXPECT_NEAR(d(a, same_perihelion), 0.0, 1e-7);
        EXPECT_NEAR(d(r, r_same), 0.0, 1e-7);
        // Continuous as the inclination leaves 0.
        const OrbitShape tilted{0.5, 0.7, 100.0, 275.0, 1e-6};
        EXPECT_NEAR(d(a, tilted), 0.0, 1e-6);
    }
}

Encounter encounter(double lon, double lat, double vg, double sollong) { return {lon, lat, vg, sollong}; }

TEST(DCriteria, Valsecchi) {
    const Encounter a = encounter(120.0, 10.0, 35.0, 140.0);
    EXPECT_NEAR(d_valsecchi(a, a), 0.0, 1e-15);
    // Only the speed differs: D_N is the difference of U.
    const Encounter faster = encounter(120.0, 10.0, 38.0, 140.0);
    EXPECT_NEAR(d_valsecchi(a, faster), 3.0 / earth_mean_orbital_speed_km_s, 1e-14);
    // The radiant and the Sun turned together by 30 degrees: U, theta and
    // phi stay, only lambda moves: D_N = 2 sin(15 deg).
    const Encounter later = encounter(150.0, 10.0, 35.0, 170.0);
    EXPECT_NEAR(d_valsecchi(a, later), 2.0 * std::sin(15.0 * radians), 1e-14);
    const Encounter b = encounter(200.0, -30.0, 60.0, 10.0);
    EXPECT_NEAR(d_valsecchi(a, b), d_valsecchi(b, a), 1e-14);
}

std::vector<OrbitPair> collect(const std::function<void(const PairSink&)>& run) {
    std::vector<OrbitPair> all;
    run([&](std::span<const OrbitPair> pairs) { all.insert(all.end(), pairs.begin(), pairs.end()); });
    return all;
}

TEST(CompareOrbits, EveryPairSelectedAndNearest) {
    // Many rows, so that several threads and rounds are used: about 2^20
    // pairs a thread a round, 209 rows of A against 5000 of B; the last
    // round leaves the second thread without rows.
    std::vector<OrbitShape> a;
    std::vector<OrbitShape> b;
    for (int k = 0; k < 500; ++k) {
        a.push_back({0.1 + 0.003 * k, 0.5 + 0.001 * k, std::fmod(37.0 * k, 360.0), std::fmod(11.0 * k, 360.0),
                     std::fmod(7.0 * k, 180.0)});
    }
    for (int k = 0; k < 5000; ++k) {
        b.push_back({0.2 + 0.0001 * k, 0.6, std::fmod(13.0 * k, 360.0), std::fmod(29.0 * k, 360.0),
                     std::fmod(3.0 * k, 180.0)});
    }
    PairSelection every;
    every.threads = 2;
    const auto all = collect([&](const PairSink& s) { compare_orbits(a, b, DCriterion::jopek, every, s); });
    ASSERT_EQ(all.size(), a.size() * b.size());
    for (std::size_t k = 0; k < all.size(); k += 997) {
        EXPECT_EQ(all[k].a, k / b.size());
        EXPECT_EQ(all[k].b, k % b.size());
        EXPECT_EQ(all[k].d, d_jopek(a[all[k].a], b[all[k].b]));
    }

    PairSelection near;
    near.threads = 2;
    near.below = 0.4;
    near.nearest = 3;
    const auto selected = collect([&](const PairSink& s) { compare_orbits(a, b, DCriterion::jopek, near, s); });
    std::size_t at = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::vector<OrbitPair> expected;
        for (std::size_t j = 0; j < b.size(); ++j) {
            const double d = d_jopek(a[i], b[j]);
            if (d <= 0.4) expected.push_back({i, j, d});
        }
        std::sort(expected.begin(), expected.end(),
                  [](const OrbitPair& x, const OrbitPair& y) { return x.d < y.d || (x.d == y.d && x.b < y.b); });
        expected.resize(std::min<std::size_t>(expected.size(), 3));
        for (const OrbitPair& e : expected) {
            ASSERT_LT(at, selected.size());
            EXPECT_EQ(selected[at].a, e.a);
            EXPECT_EQ(selected[at].b, e.b);
            ++at;
        }
    }
    EXPECT_EQ(at, selected.size());
}

TEST(CompareOrbits, TheSameNumbersAsThePairFunctions) {
    // The sets prepare each orbit once; the numbers are the pair functions'.
    for (const DCriterion c : {DCriterion::southworth_hawkins, DCriterion::drummond, DCriterion::jopek}) {
        const auto pairs = collect([&](const PairSink& s) { compare_orbits(orbits, orbits, c, PairSelection{}, s); });
        ASSERT_EQ(pairs.size(), orbits.size() * orbits.size());
        for (const OrbitPair& p : pairs) EXPECT_EQ(p.d, d_criterion(c, orbits[p.a], orbits[p.b]));
    }
}

TEST(CompareOrbits, WithinASet) {
    PairSelection every;
    const auto pairs = collect([&](const PairSink& s) {
        compare_orbits_within(orbits, DCriterion::southworth_hawkins, every, s);
    });
    ASSERT_EQ(pairs.size(), orbits.size() * (orbits.size() - 1) / 2);
    for (const OrbitPair& p : pairs) EXPECT_LT(p.a, p.b);
    PairSelection nearest;
    nearest.nearest = 1;
    const auto one = collect([&](const PairSink& s) {
        compare_orbits_within(orbits, DCriterion::drummond, nearest, s);
    });
    ASSERT_EQ(one.size(), orbits.size());
    for (const OrbitPair& p : one) EXPECT_NE(p.a, p.b);
    // The two orbits in the ecliptic are each other's nearest.
    EXPECT_EQ(one[3].b, 4u);
    EXPECT_EQ(one[4].b, 3u);

    const std::vector<Encounter> e = {encounter(120, 10, 35, 140), encounter(121, 10, 35, 141),
                                      encounter(300, -5, 60, 20)};
    const auto n = collect([&](const PairSink& s) { compare_encounters_within(e, nearest, s); });
    ASSERT_EQ(n.size(), 3u);
    EXPECT_EQ(n[0].b, 1u);
    EXPECT_THROW(compare_orbits_within(orbits, DCriterion::valsecchi, every, [](std::span<const OrbitPair>) {}),
                 std::invalid_argument);
}

TEST(CompareOrbits, SinkFailureStopsTheComparison) {
    std::vector<OrbitShape> many(5000, orbits[0]);
    int calls = 0;
    EXPECT_THROW(compare_orbits_within(many, DCriterion::southworth_hawkins, PairSelection{},
                                       [&](std::span<const OrbitPair>) {
                                           ++calls;
                                           throw std::runtime_error("full");
                                       }),
                 std::runtime_error);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace eqconv
