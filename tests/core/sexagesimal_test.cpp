// hms_to_degrees, dms_to_degrees, degrees_to_hms and degrees_to_dms.  The
// expected values are worked out by hand from the definitions of the units
// (15 degrees an hour, 60 minutes, 60 seconds).  Integer parts are compared exactly;
// angles and seconds to 1e-9 (degrees or seconds), far below the 0.01 s and
// 0.1" that the WQF data file shows, far above the rounding of a few
// operations on doubles.
#include "eqconv/sexagesimal.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace eqconv {
namespace {

constexpr double tol = 1e-9;

struct ToDegrees {
    std::int32_t a;
    std::int32_t m;
    double s;
    double degrees;
};

struct FromDegrees {
    double x;
    std::int32_t a;
    std::int32_t m;
    double s;
};

TEST(Sexagesimal, HmsToDegrees) {
    const std::vector<ToDegrees> cases = {
        {12, 30, 0.0, 187.5},
        {0, 0, 0.0, 0.0},
        {1, 2, 3.45, 15.514375},
        {23, 59, 59.99, 359.999958333333333},
        {24, 0, 0.0, 360.0},   // no range check
        {-1, 30, 0.0, -7.5},   // each part adds with its own sign
        {1, -30, 0.0, 7.5},
        {0, 0, -3600.0, -15.0},
    };
    for (const ToDegrees& c : cases)
        EXPECT_NEAR(hms_to_degrees(c.a, c.m, c.s), c.degrees, tol) << c.a << " h " << c.m << " m " << c.s << " s";
    // The last second of the day stays below 360 degrees.
    EXPECT_LT(hms_to_degrees(23, 59, 59.99), 360.0);
}

TEST(Sexagesimal, DmsToDegrees) {
    const std::vector<ToDegrees> cases = {
        {0, 30, 0.0, 0.5},
        {0, -30, 0.0, -0.5},
        {-1, 30, 0.0, -1.5},   // the sign of any part makes the whole negative
        {1, -30, 0.0, -1.5},
        {0, 0, -45.0, -0.0125},
        {-1, -30, -36.0, -1.51},
        {12, 30, 36.0, 12.51},
        {89, 59, 59.9, 89.99997222222222},
    };
    for (const ToDegrees& c : cases)
        EXPECT_NEAR(dms_to_degrees(c.a, c.m, c.s), c.degrees, tol) << c.a << " d " << c.m << "' " << c.s << "\"";
    // A negative zero of the seconds is no sign.
    EXPECT_FALSE(std::signbit(dms_to_degrees(0, 0, -0.0)));
    EXPECT_EQ(dms_to_degrees(1, 0, -0.0), 1.0);
}

TEST(Sexagesimal, DegreesToHms) {
    const std::vector<FromDegrees> cases = {
        {187.5, 12, 30, 0.0},
        {18.75, 1, 15, 0.0},
        {-15.0, 23, 0, 0.0},       // 24 hours added once
        {360.0, 24, 0, 0.0},       // no wrap
        {0.0, 0, 0, 0.0},
        {15.514375, 1, 2, 3.45},
        {359.999958333333333, 23, 59, 59.99},
        {-720.0, -24, 0, 0.0},     // below -360: negative parts remain
        {44.99999, 2, 59, 59.9976},  // truncated, never rounded up
    };
    for (const FromDegrees& c : cases) {
        std::int32_t h = -99;
        std::int32_t m = -99;
        double s = -99.0;
        const Sexagesimal r = degrees_to_hms(c.x);
        h = r.whole;
        m = r.minutes;
        s = r.seconds;
        EXPECT_EQ(h, c.a) << c.x;
        EXPECT_EQ(m, c.m) << c.x;
        EXPECT_NEAR(s, c.s, tol) << c.x;
    }
}

TEST(Sexagesimal, DegreesToDms) {
    const std::vector<FromDegrees> cases = {
        {-12.5, -12, 30, 0.0},     // the sign on the first non-zero part
        {-0.5, 0, -30, 0.0},
        {-0.0125, 0, 0, -45.0},
        {45.75, 45, 45, 0.0},
        {2.99, 2, 59, 24.0},       // truncation toward zero
        {-1.51, -1, 30, 36.0},
        {-0.51, 0, -30, 36.0},
        {0.0, 0, 0, 0.0},
        {90.0, 90, 0, 0.0},
    };
    for (const FromDegrees& c : cases) {
        std::int32_t d = -99;
        std::int32_t m = -99;
        double s = -99.0;
        const Sexagesimal r = degrees_to_dms(c.x);
        d = r.whole;
        m = r.minutes;
        s = r.seconds;
        EXPECT_EQ(d, c.a) << c.x;
        EXPECT_EQ(m, c.m) << c.x;
        EXPECT_NEAR(s, c.s, tol) << c.x;
    }
}

}  // namespace
}  // namespace eqconv
