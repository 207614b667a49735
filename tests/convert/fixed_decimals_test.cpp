// The one printer of fixed decimals against glibc's printf, which writes the
// exact binary value rounded in the current rounding mode (to nearest, ties
// to even, by default): the same text with ties to even, and with ties away
// from zero wherever the value is not a tie; at a tie, away from zero is
// printf's text rounded away from zero (upward for a positive value,
// downward for a negative one).  Values near halves of the last decimal, large and small,
// negative ones that round to zero, and decimals beyond the exact powers of
// ten.
#include "convert/fixed_decimals.hpp"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace eqconv::convert {
namespace {

std::string text(double value, int d, Tie tie) {
    char buf[400];
    const char* end = fixed_text(buf, buf + sizeof buf, value, d, tie);
    return end ? std::string(static_cast<const char*>(buf), end) : std::string("(does not fit)");
}

// printf's text, without the minus of a value that rounds to zero, rounded
// as `mode` (fenv.h) asks.
std::string printf_text(double value, int d, int mode = FE_TONEAREST) {
    char buf[400];
    const int before = std::fegetround();
    std::fesetround(mode);
    std::snprintf(buf, sizeof buf, "%.*f", d, value);
    std::fesetround(before);
    std::string t = buf;
    if (t[0] == '-' && t.find_first_of("123456789") == std::string::npos) t.erase(0, 1);
    return t;
}

bool is_tie(double value, int d) {
    const double scaled = std::ldexp(std::fabs(value), d + 1);
    return scaled < 0x1p53 && std::floor(scaled) == scaled && std::fmod(scaled, 2.0) == 1.0;
}

TEST(FixedDecimals, BothTieRulesAgainstPrintf) {
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> unit(-0.3, 0.7);
    for (int k = 0; k < 300000; ++k) {
        const int d = k % 26;  // past the 22 exact powers of ten too
        double v = unit(random) * std::pow(10.0, k % 9);
        // Every fourth value a tie where one is representable.
        if (k % 4 == 0) v = std::ldexp(std::round(std::ldexp(v, d + 1)), -(d + 1));
        ASSERT_EQ(text(v, d, Tie::to_even), printf_text(v, d)) << v << " with " << d;
        const int away = !is_tie(v, d) ? FE_TONEAREST : std::signbit(v) ? FE_DOWNWARD : FE_UPWARD;
        ASSERT_EQ(text(v, d, Tie::away_from_zero), printf_text(v, d, away)) << v << " with " << d;
    }
}

TEST(FixedDecimals, EdgesOfTheTwoRules) {
    const struct {
        double value;
        int d;
        const char* away;
        const char* even;
    } cases[] = {
        {0.125, 2, "0.13", "0.12"},
        {-0.125, 2, "-0.13", "-0.12"},
        {2.5, 0, "3", "2"},  // no point without decimals
        {-0.5, 0, "-1", "0"},  // a zero has no minus
        {-0.0, 3, "0.000", "0.000"},
        {-0.0004, 3, "0.000", "0.000"},
        {9.5, 0, "10", "10"},  // a carried digit
        {1.0005, 3, "1.000", "1.000"},  // not a tie: the double lies below the half
        {-999.9995, 3, "-1000.000", "-1000.000"},  // above it, carried through every digit
        {4503599627370497.0, 1, "4503599627370497.0", "4503599627370497.0"},  // the product past 2^52
        {0x1p-1074, 2, "0.00", "0.00"},
        {0.1, 30, "0.100000000000000005551115123126", "0.100000000000000005551115123126"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text(c.value, c.d, Tie::away_from_zero), c.away) << c.value << " with " << c.d;
        EXPECT_EQ(text(c.value, c.d, Tie::to_even), c.even) << c.value << " with " << c.d;
    }
    // The largest double: 309 integer digits.
    EXPECT_EQ(text(std::numeric_limits<double>::max(), 2, Tie::away_from_zero),
              printf_text(std::numeric_limits<double>::max(), 2));
}

TEST(FixedDecimals, ATextThatDoesNotFitIsRefusedWithinItsBuffer) {
    char buf[12];
    std::fill(std::begin(buf), std::end(buf), 'x');
    EXPECT_EQ(fixed_text(buf, buf + 8, 123456.0, 2, Tie::away_from_zero), nullptr);  // "123456.00" is 9
    EXPECT_EQ(fixed_text(buf, buf + 8, 1e300, 2, Tie::to_even), nullptr);
    EXPECT_EQ(fixed_text(buf, buf + 8, -99999.995, 2, Tie::away_from_zero), nullptr);
    EXPECT_EQ(std::string(buf + 8, buf + 12), "xxxx");
    const char* end = fixed_text(buf, buf + 9, 123456.0, 2, Tie::away_from_zero);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(buf), end), "123456.00");
}

// A value reported clear within a margin rounds to the same units as every
// value within that margin, and as the exact printer rounds it.
TEST(FixedDecimals, RoundingClearIsNeverWrong) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0.0, 360.0);
    int clear = 0;
    for (int k = 0; k < 200000; ++k) {
        const int d = k % 13;
        const double margin = k % 2 ? 1e-9 : 0.0;
        const double step = std::pow(10.0, -d);
        double v = (std::floor(unit(random) / step) + 0.5) * step + (static_cast<int>(random() % 7) - 3) * 1e-10;
        if (v < 0.0) v = -v;
        std::uint64_t units = 0;
        if (!rounding_clear(v, d, margin, units)) continue;
        ++clear;
        for (const double near : {v - margin, v, v + margin}) {
            std::uint64_t exact = 0;
            ASSERT_TRUE(rounded_units(near, d, Tie::away_from_zero, exact));
            ASSERT_EQ(exact, units) << v << " with " << d << " within " << margin;
        }
    }
    EXPECT_GT(clear, 50000);  // the test reaches values that are clear
}

}  // namespace
}  // namespace eqconv::convert
