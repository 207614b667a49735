// A radiant moved along its drift: the unit, the step in solar longitude
// across 0/360, the RA line and the poles.
#include "eqconv/drift.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace eqconv {
namespace {

struct Case {
    RaDec radiant;
    double d_alpha;
    double d_delta;
    DriftUnit unit;
    double from;
    double to;
    RaDec expected;
};

TEST(DriftRadiant, Cases) {
    const double days_per_degree = 1.0 / 0.98564736;
    const std::vector<Case> cases = {
        // The Perseids' drift per degree of solar longitude, 2 degrees on.
        {{48.0, 58.0}, 1.35, 0.12, DriftUnit::per_degree, 140.0, 142.0, {50.7, 58.24}},
        // The same numbers per day: 1.5% further, through the Sun's mean rate.
        {{48.0, 58.0}, 1.35, 0.12, DriftUnit::per_day, 140.0, 142.0,
         {48.0 + 2.7 * days_per_degree, 58.0 + 0.24 * days_per_degree}},
        // Backwards, across solar longitude 0 (359 -> 1 is +2; 1 -> 359 is -2).
        {{10.0, 0.0}, 1.0, 0.0, DriftUnit::per_degree, 359.0, 1.0, {12.0, 0.0}},
        {{1.0, 0.0}, 1.0, -1.0, DriftUnit::per_degree, 1.0, 359.0, {359.0, 2.0}},
        // Exactly half a turn is +180.
        {{0.0, 0.0}, 0.1, 0.0, DriftUnit::per_degree, 0.0, 180.0, {18.0, 0.0}},
        {{0.0, 0.0}, 0.1, 0.0, DriftUnit::per_degree, 180.0, 0.0, {18.0, 0.0}},
        // Over the north pole: delta 89 + 3 is 88 on the meridian of alpha + 180.
        {{100.0, 89.0}, 0.0, 1.0, DriftUnit::per_degree, 10.0, 13.0, {280.0, 88.0}},
        {{300.0, -89.5}, 0.0, -1.0, DriftUnit::per_degree, 10.0, 11.0, {120.0, -89.5}},
    };
    for (const Case& c : cases) {
        const RaDec r = drift_radiant(c.radiant, c.d_alpha, c.d_delta, c.unit, c.from, c.to);
        EXPECT_NEAR(r.ra_deg, c.expected.ra_deg, 1e-12) << c.radiant.ra_deg << " " << c.from << " " << c.to;
        EXPECT_NEAR(r.dec_deg, c.expected.dec_deg, 1e-12) << c.radiant.ra_deg << " " << c.from << " " << c.to;
        EXPECT_GE(r.ra_deg, 0.0);
        EXPECT_LT(r.ra_deg, 360.0);
    }
    EXPECT_EQ(sollong_step(10.0, 10.0), 0.0);
    EXPECT_EQ(sollong_step(0.0, 180.0), 180.0);
    EXPECT_EQ(sollong_step(180.0, 0.0), 180.0);
    EXPECT_EQ(sollong_step(0.0, 180.5), -179.5);
}

}  // namespace
}  // namespace eqconv
