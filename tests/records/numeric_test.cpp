// Iw and Fw.d, out and in.  Each table gives the field bytes exactly; real
// values read back are compared for equality, since the reader must give the
// double nearest to the decimal text, which is what the literal in the table
// is as well.

#include "eqconv/numeric_fields.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

using eqconv::records::FieldFault;
using eqconv::records::put_fixed;
using eqconv::records::put_integer;
using eqconv::records::read_integer;
using eqconv::records::read_real;

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf_ = std::numeric_limits<double>::infinity();
constexpr std::int32_t int_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int_max = std::numeric_limits<std::int32_t>::max();

// The decimal digits of m * base^k, computed exactly digit by digit.
std::string exact_digits(std::uint64_t m, int base, int k) {
    std::vector<int> d;  // least significant first
    for (; m != 0; m /= 10) d.push_back(static_cast<int>(m % 10));
    for (int i = 0; i < k; ++i) {
        int carry = 0;
        for (int& x : d) {
            x = x * base + carry;
            carry = x / 10;
            x %= 10;
        }
        for (; carry != 0; carry /= 10) d.push_back(carry % 10);
    }
    std::string s;
    for (auto it = d.rbegin(); it != d.rend(); ++it) s.push_back(static_cast<char>('0' + *it));
    return s;
}

// The writers append; a byte already in the buffer must stay where it is.
TEST(IntegerOut, RightJustifiedOrAsterisks) {
    struct Case { int w; std::int32_t value; std::string_view field; };
    const std::vector<Case> cases = {
        {2, 5, " 5"},   {2, 0, " 0"},    {2, -5, "-5"},   {3, -10, "-10"},
        {2, 100, "**"}, {2, -10, "**"},  {1, 9, "9"},     {1, -1, "*"},
        {11, int_min, "-2147483648"},    {10, int_min, "**********"},
        {12, int_max, "  2147483647"},
    };
    for (const Case& c : cases) {
        std::string out = "|";
        put_integer(out, c.value, c.w);
        EXPECT_EQ(out, "|" + std::string(c.field)) << "I" << c.w << " of " << c.value;
    }
}

TEST(FixedOut, RoundsTheStoredValueHalfAwayFromZero) {
    struct Case { int w; int d; double value; std::string_view field; };
    const std::vector<Case> cases = {
        // The examples of the layer's documentation.
        {8, 3, 5.0, "   5.000"},
        {8, 3, 23.456, "  23.456"},
        {8, 3, 0.05, "   0.050"},
        {8, 3, -0.0004, "   0.000"},
        {8, 3, -0.0005, "  -0.001"},   // stored just beyond -0.0005
        {6, 1, 123.45, " 123.5"},      // stored 123.4500000000000028...
        {6, 1, -12.34, " -12.3"},
        {6, 1, -0.04, "   0.0"},
        {6, 1, -0.05, "  -0.1"},       // stored -0.0500000000000000027...
        {6, 1, 359.96, " 360.0"},
        {6, 1, -99.95, "-100.0"},      // fills the field exactly
        {6, 1, 12345.6, "******"},
        {6, 2, 59.995, " 59.99"},      // stored 59.99499999999999744...
        {5, 1, 89.95, " 90.0"},
        {5, 1, -99.96, "*****"},
        {4, 2, -0.5, "-.50"},
        // Exact halves round up in magnitude at any number of decimals.
        {6, 1, 0.25, "   0.3"},
        {4, 0, 2.5, "  3."},
        {3, 0, 0.5, " 1."},
        {4, 0, -2.5, " -3."},
        {5, 2, 0.125, " 0.13"},
        {5, 2, -0.125, "-0.13"},
        {5, 2, 0.375, " 0.38"},
        {11, 9, 0.0009765625, "0.000976563"},  // 2^-10
        // Just below a half, as stored: rounded down.
        {6, 1, 0.35, "   0.3"},        // 0.34999999999999997779...
        {4, 1, 9.95, " 9.9"},          // 9.94999999999999928...
        {4, 1, 1.45, " 1.4"},
        {5, 2, 2.675, " 2.67"},
        // A carry that adds a digit.
        {4, 1, 9.96, "10.0"},
        {4, 1, 99.95, "****"},         // 99.95000000000000284... gives 100.0
        {3, 1, 0.96, "1.0"},
        {3, 1, -0.96, "***"},          // "-1.0": no "0" to leave out
        // Zero of either sign, and magnitudes that round to zero.
        {8, 3, 0.0, "   0.000"},
        {8, 3, -0.0, "   0.000"},
        {4, 0, -0.4, "  0."},
        {3, 1, -0.04, "0.0"},
        // The "0" before the point goes only when the text would not fit.
        {5, 2, -0.5, "-0.50"},
        {3, 2, -0.5, "***"},
        {3, 2, 0.5, ".50"},
        {2, 1, 0.5, ".5"},
        {3, 1, -0.05, "-.1"},
        {2, 1, -0.5, "**"},
        // Printed exactly, never in exponent form.
        {30, 1, 1180591620717411303424.0, "      1180591620717411303424.0"},  // 2^70
        // Not a number and infinity, the sign bit shown.
        {6, 1, nan_, "   nan"},
        {6, 1, std::copysign(nan_, -1.0), "  -nan"},
        {6, 1, inf_, "   inf"},
        {6, 1, -inf_, "  -inf"},
        {3, 1, -inf_, "***"},
    };
    for (const Case& c : cases) {
        std::string out = "|";
        put_fixed(out, c.value, c.w, c.d);
        EXPECT_EQ(out, "|" + std::string(c.field)) << "F" << c.w << "." << c.d << " of " << c.value;
    }
}

// Fields as long as a record.  A d larger than any format allows asks for a
// text longer than the writer's buffer; it must give asterisks without
// reading the unfinished buffer (a memory checker sees any byte of it).
TEST(FixedOut, FieldsAsLongAsARecord) {
    constexpr double max = std::numeric_limits<double>::max();
    struct Case { int w; int d; double value; std::string field; };
    const std::vector<Case> cases = {
        {1024, 1022, 1.0, "1." + std::string(1022, '0')},
        {1024, 1022, -0.0, "0." + std::string(1022, '0')},
        {1024, 1020, 0.5, "  0.5" + std::string(1019, '0')},
        // The largest double, (2^53 - 1) * 2^971, has 309 digits.
        {1024, 714, max, exact_digits((1ULL << 53) - 1, 2, 971) + "." + std::string(714, '0')},
        {1024, 715, max, std::string(1024, '*')},
        {1024, 1024, max, std::string(1024, '*')},
        {1024, 1027, max, std::string(1024, '*')},  // beyond the buffer
        {1024, 1100, -max, std::string(1024, '*')},
        {1024, 2000, 0.5, std::string(1024, '*')},
    };
    for (const Case& c : cases) {
        std::string out = "|";
        put_fixed(out, c.value, c.w, c.d);
        EXPECT_EQ(out, "|" + c.field) << "F" << c.w << "." << c.d << " of " << c.value;
    }
}

TEST(IntegerIn, BlanksIgnoredAnywhere) {
    struct Case { std::string_view field; std::int32_t value; };
    const std::vector<Case> cases = {
        {" 5", 5},   {"5 ", 5},   {"05", 5},  {"-5", -5}, {"1 2", 12}, {"  ", 0},
        {"+7", 7},   {"- 5", -5}, {" 0 ", 0}, {"-0", 0},
        {"2147483647", int_max},  {"-2147483648", int_min},
        {"000000000002147483647", int_max},
    };
    for (const Case& c : cases) {
        std::int32_t v = 99;
        EXPECT_EQ(read_integer(c.field, v), FieldFault::ok) << "|" << c.field << "|";
        EXPECT_EQ(v, c.value) << "|" << c.field << "|";
    }
}

TEST(IntegerIn, RejectedFieldsLeaveTheValue) {
    struct Case { std::string_view field; FieldFault fault; };
    const std::vector<Case> cases = {
        {" -", FieldFault::sign_without_digits},
        {"+", FieldFault::sign_without_digits},
        {"1.", FieldFault::bad_character},
        {"1,2", FieldFault::bad_character},
        {"a1", FieldFault::bad_character},
        {"1-", FieldFault::bad_character},
        {"--1", FieldFault::bad_character},
        {"1e2", FieldFault::bad_character},
        {"\x82\x4f", FieldFault::bad_character},  // full-width "0"
        {std::string_view("1\0", 2), FieldFault::bad_character},
        {"2147483648", FieldFault::out_of_range},
        {"-2147483649", FieldFault::out_of_range},
        {"99999999999999999999999", FieldFault::out_of_range},
    };
    for (const Case& c : cases) {
        std::int32_t v = 99;
        EXPECT_EQ(read_integer(c.field, v), c.fault) << "|" << c.field << "|";
        EXPECT_EQ(v, 99) << "|" << c.field << "|";
    }
}

TEST(FixedIn, DecimalTextToNearestDouble) {
    struct Case { std::string_view field; int d; double value; };
    const std::vector<Case> cases = {
        // The examples of the layer's documentation.
        {"  12.5", 1, 12.5},
        {"   125", 1, 12.5},
        {"  5959", 2, 59.59},
        {" 59.99", 2, 59.99},
        {"  -0.5", 1, -0.5},
        {" 1 2.5", 1, 12.5},
        {"      ", 1, 0.0},
        {"1e3", 0, 1000.0},
        {"123.4", 0, 123.4},
        // An explicit point overrides d; without one the point is implied.
        {"  1.5", 2, 1.5},
        {"    5", 2, 0.05},
        {"-12345", 3, -12.345},
        {"    5.", 2, 5.0},
        {"  -.5", 3, -0.5},
        {"  +.5", 3, 0.5},
        {"   . 5", 0, 0.5},
        {"000001", 0, 1.0},
        // Exponents: E, D or Q in either case, or a bare sign.
        {"1.5E2", 0, 150.0},
        {"1.5e2", 0, 150.0},
        {"1.5D-2", 0, 0.015},
        {"1.5d+2", 0, 150.0},
        {"1.5Q2", 0, 150.0},
        {"1.5q-2", 0, 0.015},
        {"1.5-3", 0, 0.0015},
        {"1.5+3", 0, 1500.0},
        {"-1.5-3", 0, -0.0015},
        {"15E1", 1, 15.0},             // implied point first, then the exponent
        {"15-1", 1, 0.15},
        {"1 . 5 E - 3", 0, 0.0015},    // blanks between all the parts
        {"1E-400", 0, 0.0},            // below the smallest double
        {"0000001.0000000000000002220", 0, 1.0000000000000002220446049250313},
    };
    for (const Case& c : cases) {
        double v = 99.0;
        EXPECT_EQ(read_real(c.field, c.d, v), FieldFault::ok) << "|" << c.field << "|";
        EXPECT_EQ(v, c.value) << "|" << c.field << "|";
    }
}

// A decimal integer less one; it must not be zero.
std::string minus_one(std::string s) {
    std::size_t i = s.size();
    while (s[--i] == '0') s[i] = '9';
    --s[i];
    return s;
}

std::string with_blanks(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i % 7 == 3) out.push_back(' ');
        out.push_back(s[i]);
    }
    return out;
}

// Every digit counts, however far from the first: each field lies on a point
// half-way between two neighbouring doubles, or just above or below one, and
// the digit that decides is far beyond the 17 a double needs (often beyond
// the 800th, where the reader shortens the digit string).  The half-way
// points are exact: 2^53 + 1 and 2^53 + 3 (doubles above 2^53 step by 2),
// 1 + 2^-53, 1000000000000000184549376 (between the doubles ...117440512 and
// ...251658240 around 10^24, which step by 2^27), 2^-1075 = 5^1075 * 10^-1075
// between zero and the smallest subnormal, and (2^54 - 1) * 2^970 between the
// largest double and 2^1024.  A tie goes to the even neighbour; fields stay
// within the 1024 bytes of a record.
TEST(FixedIn, LongDecimalsRoundToTheNearestDouble) {
    const double two53 = 9007199254740992.0;
    const std::string tie_down = "9007199254740993";  // 2^53 + 1: even neighbour 2^53
    const std::string tie_up = "9007199254740995";    // 2^53 + 3: even neighbour 2^53 + 4
    auto zeros = [](std::size_t n) { return std::string(n, '0'); };
    auto nines = [](std::size_t n) { return std::string(n, '9'); };
    const std::string subnormal_tie = exact_digits(1, 5, 1075);                  // 752 digits
    const std::string overflow_tie = exact_digits((1ULL << 54) - 1, 2, 970);     // 309 digits
    const double denorm_min = std::numeric_limits<double>::denorm_min();
    const double max = std::numeric_limits<double>::max();

    struct Case { std::string field; int d; FieldFault fault; double value; };
    const std::vector<Case> cases = {
        // Found read wrongly when only 20 digits counted.
        {"9007199254740993.00000000000000000001", 0, FieldFault::ok, two53 + 2},
        {"1.00000000000000011102230246251565404236316680908203125000001", 0, FieldFault::ok, 1.0 + 0x1p-52},
        {"1.00000000000000011102230246251565404236316680908203125", 0, FieldFault::ok, 1.0},
        {"1.000000000000000111022303", 0, FieldFault::ok, 1.0 + 0x1p-52},
        {"1000000000000000184549377", 0, FieldFault::ok, 1000000000000000251658240.0},
        {"1000000000000000184549376", 0, FieldFault::ok, 1000000000000000251658240.0},  // the even one
        {"1000000000000000184549375.9", 0, FieldFault::ok, 1000000000000000117440512.0},
        // Ties, and a digit a thousand places on that breaks them.
        {tie_down, 0, FieldFault::ok, two53},
        {tie_down + "." + zeros(1000) + "1", 0, FieldFault::ok, two53 + 2},
        {tie_up, 0, FieldFault::ok, two53 + 4},
        {"9007199254740994." + nines(1000), 0, FieldFault::ok, two53 + 2},
        {"-" + tie_down + "." + zeros(1000) + "1", 0, FieldFault::ok, -(two53 + 2)},
        // The point implied d digits from the right.
        {tie_down + zeros(60) + "1", 61, FieldFault::ok, two53 + 2},
        {tie_down + zeros(61), 61, FieldFault::ok, two53},
        {"9007199254740994" + nines(900), 900, FieldFault::ok, two53 + 2},
        {with_blanks(tie_down + zeros(60) + "1"), 61, FieldFault::ok, two53 + 2},
        // With an exponent: a letter, a bare sign, after an implied point.
        {"9.007199254740993" + zeros(50) + "1E15", 0, FieldFault::ok, two53 + 2},
        {"0.0000" + tie_down + zeros(900) + "1D20", 0, FieldFault::ok, two53 + 2},
        {tie_down + zeros(900) + "1-901", 0, FieldFault::ok, two53 + 2},
        {tie_down + zeros(40) + "1+1", 42, FieldFault::ok, two53 + 2},
        {"9.007199254740995" + zeros(900) + "E15", 0, FieldFault::ok, two53 + 4},
        // The bottom of the range: the tie with zero goes to zero.
        {subnormal_tie + "E-1075", 0, FieldFault::ok, 0.0},
        {"-" + subnormal_tie + "E-1075", 0, FieldFault::ok, -0.0},
        {subnormal_tie + zeros(100) + "1E-1176", 0, FieldFault::ok, denorm_min},
        // The top: the tie goes to 2^1024, which is out of range.
        {overflow_tie, 0, FieldFault::out_of_range, 0.0},
        {overflow_tie + "." + zeros(700) + "1", 0, FieldFault::out_of_range, 0.0},
        {minus_one(overflow_tie) + "." + nines(700), 0, FieldFault::ok, max},
        {"-" + minus_one(overflow_tie) + nines(700), 700, FieldFault::ok, -max},
    };
    for (const Case& c : cases) {
        ASSERT_LE(c.field.size(), 1024u);
        double v = 99.0;
        const std::string shown = c.field.substr(0, 40) + "... (" + std::to_string(c.field.size()) + " bytes)";
        EXPECT_EQ(read_real(c.field, c.d, v), c.fault) << shown;
        const double want = c.fault == FieldFault::ok ? c.value : 99.0;
        EXPECT_EQ(v, want) << shown;
        EXPECT_EQ(std::signbit(v), std::signbit(want)) << shown;
    }
}

TEST(FixedIn, RejectedFieldsLeaveTheValue) {
    const std::string too_large(310, '9');
    struct Case { std::string_view field; FieldFault fault; };
    const std::vector<Case> cases = {
        {"  -", FieldFault::sign_without_digits},
        {"+", FieldFault::sign_without_digits},
        {" .", FieldFault::missing_digits},
        {"-.", FieldFault::missing_digits},
        {"1.5E", FieldFault::missing_digits},
        {"1.5e-", FieldFault::missing_digits},
        {"1.5D ", FieldFault::missing_digits},
        {"1.5+", FieldFault::missing_digits},
        {"1,5", FieldFault::bad_character},
        {"1.5.2", FieldFault::bad_character},
        {"..5", FieldFault::bad_character},
        {"1.5X", FieldFault::bad_character},
        {"12a", FieldFault::bad_character},
        {"x12", FieldFault::bad_character},
        {",5", FieldFault::bad_character},
        {"1.5E2.0", FieldFault::bad_character},
        {"1.5E2E3", FieldFault::bad_character},
        {"\x82\x50.5", FieldFault::bad_character},  // full-width "1"
        {"1e400", FieldFault::out_of_range},
        {"1.8e308", FieldFault::out_of_range},
        {too_large, FieldFault::out_of_range},
    };
    for (const Case& c : cases) {
        double v = 99.0;
        EXPECT_EQ(read_real(c.field, 1, v), c.fault) << "|" << c.field << "|";
        EXPECT_EQ(v, 99.0) << "|" << c.field << "|";
    }
    double v = 0.0;
    EXPECT_EQ(read_real("1.7976931348623157e308", 0, v), FieldFault::ok);
    EXPECT_EQ(v, std::numeric_limits<double>::max());
}

}  // namespace
