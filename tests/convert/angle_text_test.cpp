// Angles as the commands write them: the dialogue's rounding (half away from
// zero on the exact double), no "-0", 360 written as 0, and sexagesimal
// values rounded once so that the carries reach the minutes and hours.
#include "convert/angle_text.hpp"

#include "eqconv/numeric_fields.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

namespace eqconv::convert {
namespace {

struct Case {
    double value;
    int digits;
    const char* text;
};

template <typename Put>
void expect_texts(Put put, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " with " << c.digits << " digits");
        std::string out = "x";  // appended to what is there
        put(out, c.value, c.digits);
        EXPECT_EQ(out, std::string("x") + c.text);
    }
}

TEST(OutputFormat, DegreesRoundHalfAwayFromZero) {
    expect_texts(put_degrees, {
                                  {12.3, 6, "12.300000"},
                                  {-5.2625, 3, "-5.263"},  // exactly half-way: away from zero
                                  {0.125, 2, "0.13"},
                                  {-0.125, 2, "-0.13"},
                                  {2.5, 0, "3"},  // not to even; no point without decimals
                                  {-0.5, 0, "-1"},
                                  {-0.001, 2, "0.00"},  // never "-0"
                                  {-0.0, 6, "0.000000"},
                                  {-89.9999999, 6, "-90.000000"},
                                  {0.1234567890123456, 12, "0.123456789012"},
                              });
}

// The dialogue's Fw.d writer, records::put_fixed, is the reference: the same
// digits for values all over the ranges written, for every number of
// digits, and for values exactly half-way between two results.
TEST(OutputFormat, DegreesAreTheDialoguesDigits) {
    auto dialogue = [](double value, int digits) {
        std::string s;
        records::put_fixed(s, value, 30, digits);
        s.erase(0, s.find_first_not_of(' '));
        if (digits == 0) s.pop_back();  // "12." without its point
        return s;
    };
    std::mt19937_64 random(20260214);
    std::uniform_real_distribution<double> range(-400.0, 400.0);
    for (int digits = 0; digits <= max_digits; ++digits) {
        for (int k = 0; k < 20000; ++k) {
            double value = range(random);
            // Every fourth value a tie: a multiple of 2^-(digits+1) with an
            // odd numerator lies half-way between two results.
            if (k % 4 == 0) value = std::ldexp(std::round(std::ldexp(value, digits + 1)), -(digits + 1));
            std::string mine;
            put_degrees(mine, value, digits);
            ASSERT_EQ(mine, dialogue(value, digits)) << value << " with " << digits << " digits";
        }
    }
}

TEST(OutputFormat, TheFullCircleIsWrittenFrom0UpTo360) {
    expect_texts(put_circle, {
                                 {359.9999994, 6, "359.999999"},
                                 {359.9999995, 6, "0.000000"},
                                 {360.0, 3, "0.000"},
                                 {359.6, 0, "0"},
                                 {0.0, 6, "0.000000"},
                                 {36.0, 1, "36.0"},
                             });
}

TEST(OutputFormat, HoursMinutesSecondsCarry) {
    expect_texts(put_hms, {
                              {187.6875, 6, "12:30:45.0000"},  // seconds of time with digits - 2 decimals
                              {187.6875, 3, "12:30:45.0"},
                              {187.6875, 1, "12:30:45"},
                              {0.0, 6, "00:00:00.0000"},
                              {0.24999999, 6, "00:01:00.0000"},    // 59.99999760 s
                              {14.99999999, 6, "01:00:00.0000"},   // 59 m 59.9999976 s
                              {359.99999999, 6, "00:00:00.0000"},  // 24h is 0h
                              {360.0, 6, "00:00:00.0000"},
                              {359.9999, 6, "23:59:59.9760"},
                          });
}

TEST(OutputFormat, DegreesMinutesSecondsCarryAndKeepTheirSign) {
    expect_texts(put_dms, {
                              {-5.2625, 6, "-05:15:45.000"},  // seconds of arc with digits - 3 decimals
                              {5.2625, 4, "+05:15:45.0"},
                              {-0.5, 3, "-00:30:00"},  // south of the equator below one degree
                              {-0.5, 0, "-00:30:00"},
                              {-1e-10, 6, "+00:00:00.000"},  // rounds to zero: north
                              {89.99999999, 6, "+90:00:00.000"},
                              {-9.99999999, 6, "-10:00:00.000"},
                          });
}

// The quick texts: where one is given, every value within the tolerance
// writes that same text through the exact writers; near a boundary none is
// given; away from them (almost everywhere) one is.
TEST(OutputFormat, QuickTextsAreTheExactOnesOfEveryValueWithinTheTolerance) {
    using Exact = void (*)(std::string&, double, int);
    using Quick = char* (*)(char*, double, int, double);
    const struct {
        Exact exact;
        Quick quick;
        double low;
        double high;
    } writers[] = {{put_degrees, put_degrees_if_clear, -90.0, 90.0},
                   {put_circle, put_circle_if_clear, 0.0, 360.0},
                   {put_hms, put_hms_if_clear, 0.0, 360.0},
                   {put_dms, put_dms_if_clear, -90.0, 90.0}};
    constexpr double tolerance = 1e-9;
    std::mt19937_64 random(7);
    for (const auto& w : writers) {
        std::uniform_real_distribution<double> range(w.low, w.high);
        for (int digits = 0; digits <= 7; ++digits) {
            int none = 0;
            for (int k = 0; k < 4000; ++k) {
                double v = range(random);
                // Every fourth value at a boundary of the degrees written,
                // give or take a few 1e-10.
                if (k % 4 == 0)
                    v = std::clamp((std::floor(v * std::pow(10.0, digits)) + 0.5) / std::pow(10.0, digits) +
                                       (static_cast<int>(random() % 9) - 4) * 1e-10,
                                   w.low, w.high);
                char text[64];
                const char* end = w.quick(text, v, digits, tolerance);
                if (!end) {
                    ++none;
                    continue;
                }
                for (const double offset : {0.0, -tolerance, tolerance, -0.5 * tolerance, 0.3 * tolerance}) {
                    std::string exact;
                    w.exact(exact, std::clamp(v + offset, w.low, w.high), digits);
                    ASSERT_EQ(std::string(static_cast<const char*>(text), end), exact) << v << " + " << offset << " with " << digits;
                }
            }
            EXPECT_LT(none, 1200) << digits << " digits";  // the boundaries, and few more
        }
    }
}

}  // namespace
}  // namespace eqconv::convert
