// The values at the start of a line, read strictly: every form that is
// taken, and every fault with its column and what was expected.
#include "convert/value_lines.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

namespace eqconv::convert {
namespace {

// The form decides how blanks divide a line: "360 90" under automatic is an alpha and a delta,
// while "12 30" under sexagesimal is the start of one alpha that still lacks its seconds.
constexpr PositionForm automatic = PositionForm::automatic;
constexpr PositionForm degrees = PositionForm::degrees;
constexpr PositionForm sexagesimal = PositionForm::sexagesimal;

// 12h 30m 45.25s and -(5 deg 15' 45.2"), in degrees.
constexpr double alpha_12_30_45_25 = (12 + 30 / 60.0 + 45.25 / 3600.0) * 15;
// The minus stands outside the sum, so minutes and seconds lead away from zero: -(5 + 0.25 +
// 0.012556) is about -5.262556. A minus on the 5 alone would give about -4.737444.
constexpr double delta_5_15_45_2 = -(5 + 15 / 60.0 + 45.2 / 3600.0);

// Hours are turned into degrees by 15, also when the minutes carry the fraction: 12:30.5 is
// 12.508333 h, or 187.625 degrees. Delta in the same line is taken as degrees without that factor.
TEST(ValueLines, ReadsPositionsInEveryForm) {
    const struct {
        const char* line;
        PositionForm form;
        double alpha;
        double delta;
        // Starts with the blanks that separate it from the last value, so two blanks before "Vega"
        // are expected as two, and it is empty when the line ends with delta.
        std::string annotation;  // what follows the values
    } cases[] = {
        {"123.4 12.3", automatic, 123.4, 12.3, ""},
        {"  123.4\t12.3  Vega 1.0", automatic, 123.4, 12.3, "  Vega 1.0"},
        {"+5 -5 7 8", degrees, 5, -5, " 7 8"},
        {".5 5.", automatic, 0.5, 5, ""},
        {"1.5e1 -1E-1", degrees, 15, -0.1, ""},
        {"360 90", automatic, 360, 90, ""},  // 360 itself is taken
        {"0 -90", automatic, 0, -90, ""},
        {"12:30:45.25 -05:15:45.2 M 104", automatic, alpha_12_30_45_25, delta_5_15_45_2, " M 104"},
        {"12:30:45.25 -5.2625", automatic, alpha_12_30_45_25, -5.2625, ""},  // each value by itself
        {"12:30.5 -00:30", automatic, 187.625, -0.5, ""},                    // the sign of a zero degree part
        {"0:0:0 +90:00:00", sexagesimal, 0, 90, ""},
        {"12 30 45.25 -05 15 45.2 note", sexagesimal, alpha_12_30_45_25, delta_5_15_45_2, " note"},
        {"12:30:45.25 -0 30 0", sexagesimal, alpha_12_30_45_25, -0.5, ""},
        {"23 59 59.999 -89 59 59.999", sexagesimal, 359.99999583333333, -89.99999972222222, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::size_t end = 0;
        const RaDec p = read_position(c.line, c.form, end);
        // EXPECT_DOUBLE_EQ allows four units in the last place. The sexagesimal values expected
        // here come from a sum written in this test or from rounded decimals, which need not agree
        // with the reader in the last bit.
        EXPECT_DOUBLE_EQ(p.ra_deg, c.alpha);
        EXPECT_DOUBLE_EQ(p.dec_deg, c.delta);
        // `end` is the offset just past delta, counted from the start of the line with its leading
        // blanks included. An end that is off by one shows up here as a lost or an extra
        // character.
        EXPECT_EQ(std::string(c.line).substr(end), c.annotation);
    }
}

// Omega, node and inclination come in this order, and an inclination of exactly 180 is still in
// range.
TEST(ValueLines, ReadsOrbits) {
    std::size_t end = 0;
    const OrbitAngles o = read_orbit("100 200.5 180 C/2020 F3", end);
    EXPECT_EQ(o.omega_deg, 100);
    EXPECT_EQ(o.node_deg, 200.5);
    EXPECT_EQ(o.incl_deg, 180);
    // 3 + 1 + 5 + 1 + 3 characters: the three values and the two blanks between them. The blank
    // before "C/2020" already belongs to the annotation.
    EXPECT_EQ(end, 13u);
}

// A line that must be refused, with the whole text of the error. A change of wording in the reader
// has to be repeated in the rows that use it.
struct Fault {
    const char* line;
    PositionForm form;
    // Counted from 1. A value that is missing altogether is reported one past the last character,
    // so "123.4" without a delta gives 6 and an empty line gives 1.
    std::size_t column;
    std::string message;
};

// Passes when the reader throws a ValueError with this column and message. Another type of
// exception is not caught here and fails the calling test. With `orbit` set, the line goes to
// read_orbit and the row's form is not used.
void expect_fault(const Fault& c, bool orbit = false) {
    SCOPED_TRACE(c.line);
    try {
        std::size_t end = 0;
        if (orbit)
            read_orbit(c.line, end);
        else
            read_position(c.line, c.form, end);
        // Reached only when the reader returned without throwing, that is, when it took a line it
        // had to refuse.
        ADD_FAILURE() << "read";
    } catch (const ValueError& e) {
        EXPECT_EQ(e.column(), c.column);
        EXPECT_EQ(e.what(), c.message);
    }
}

// Text that is no number must give an error rather than a value. The column is where the reading
// stopped, not where the value began: in "12.5x" it is 5, the x, and in "12:30:1e1" it is 8, the
// e, since an exponent is not taken in seconds. The message still quotes the whole word.
TEST(ValueLines, NothingIsReadAsZero) {
    // Under automatic both spellings are offered as long as the text has no colon. After a colon
    // the message speaks of h:m:s or of the part at fault, and under the degrees form of degrees
    // alone, so those rows spell out their messages.
    const std::string auto_alpha = "expected alpha in degrees or as h:m:s, found ";
    const std::string auto_delta = "expected delta in degrees or as d:m:s, found ";
    const Fault cases[] = {
        {"12,5 30", automatic, 3, auto_alpha + "'12,5' (a comma is not a decimal point)"},
        {"12.5x 30", automatic, 5, auto_alpha + "'12.5x'"},
        {"abc 1", automatic, 1, auto_alpha + "'abc'"},
        {"123.4", automatic, 6, auto_delta + "the end of the line"},
        {"", automatic, 1, auto_alpha + "the end of the line"},
        {"123.4 12.3Vega", automatic, 11, auto_delta + "'12.3Vega'"},
        {". 0", automatic, 1, auto_alpha + "'.'"},
        {"- 0", automatic, 2, auto_alpha + "'-'"},
        {"1e 0", automatic, 3, auto_alpha + "'1e'"},
        {"1..2 0", automatic, 3, auto_alpha + "'1..2'"},
        {"0x10 0", automatic, 2, auto_alpha + "'0x10'"},
        {"inf 0", automatic, 1, auto_alpha + "'inf'"},
        {"\xef\xbc\x91 0", automatic, 1, auto_alpha + "'\\xef\\xbc\\x91'"},  // a full-width 1
        {"12:30 10", degrees, 3, "expected alpha in degrees, found '12:30'"},
        {"12:3x:00 1", automatic, 5, "expected alpha as h:m:s, found '12:3x:00'"},
        {"12::30 0", automatic, 4, "expected the minutes of alpha, found '12::30'"},
        {"12:30: 0", automatic, 7, "expected the seconds of alpha, found '12:30:'"},
        {"12:30:45:1 0", automatic, 9, "expected alpha as h:m:s, found '12:30:45:1'"},
        {"12.5:30 0", automatic, 3, "expected the hours of alpha as a whole number, found '12.5:30'"},
        {"12:30.5:00 0", automatic, 6, "expected the minutes of alpha as a whole number, found '12:30.5:00'"},
        {"12:30:1e1 0", automatic, 8, "expected alpha as h:m:s, found '12:30:1e1'"},
        {"12 30", sexagesimal, 6, "expected the seconds of alpha, found the end of the line"},
        {"12 30.5 45 0 0 0", sexagesimal, 6, "expected the minutes of alpha, found '30.5'"},
        {"12 30 45 -05 15 45.2x", sexagesimal, 21, "expected the seconds of delta, found '45.2x'"},
        {"12 -30 45 0 0 0", sexagesimal, 4, "expected the minutes of alpha, found '-30'"},
    };
    for (const Fault& c : cases) expect_fault(c);
}

// Here the text is well formed, so the column is the start of the value or part that is out of
// range: 4 for the 60 in "12:60:00". Parts are checked by themselves and then together: in
// "-90:00:01" the 90 passes, but the sum lies beyond -90. 24:00:00 is refused although 360 degrees
// is taken, and 1e400, too large for a double, is reported as out of range.
TEST(ValueLines, ValuesOutOfRangeAreFaults) {
    const Fault cases[] = {
        {"361 0", automatic, 1, "expected alpha from 0 to 360 degrees, found '361'"},
        {"-1 0", automatic, 1, "expected alpha from 0 to 360 degrees, found '-1'"},
        {"-0.0000001 0", degrees, 1, "expected alpha from 0 to 360 degrees, found '-0.0000001'"},
        {"1e400 0", automatic, 1, "expected alpha from 0 to 360 degrees, found '1e400'"},
        {"10 90.5", automatic, 4, "expected delta from -90 to 90 degrees, found '90.5'"},
        {"10 -90.000001", automatic, 4, "expected delta from -90 to 90 degrees, found '-90.000001'"},
        {"24:00:00 0", automatic, 1, "expected the hours of alpha from 0 to 23, found '24:00:00'"},
        {"-12:30 0", automatic, 1, "expected the hours of alpha from 0 to 23, found '-12:30'"},
        {"12:60:00 0", automatic, 4, "expected the minutes of alpha below 60, found '12:60:00'"},
        {"12:30:60 0", automatic, 7, "expected the seconds of alpha below 60, found '12:30:60'"},
        {"0 91:00", automatic, 3, "expected the degrees of delta from 0 to 90, found '91:00'"},
        {"0 -90:00:01", automatic, 3, "expected delta from -90 to 90 degrees, found '-90:00:01'"},
        {"0 0 0 90 00 01", sexagesimal, 7, "expected delta from -90 to 90 degrees, found '90 00 01'"},
        {"0 0 60 0 0 0", sexagesimal, 5, "expected the seconds of alpha below 60, found '60'"},
    };
    for (const Fault& c : cases) expect_fault(c);
    // The form in these rows only fills the field. Orbit angles are taken in degrees alone, so
    // "10:30" is a fault at its colon.
    const Fault orbits[] = {
        {"100 200", automatic, 8, "expected i in degrees, found the end of the line"},
        {"100 200 180.5", automatic, 9, "expected i from 0 to 180 degrees, found '180.5'"},
        {"-10 200 30", automatic, 1, "expected omega from 0 to 360 degrees, found '-10'"},
        {"10 360.1 30", automatic, 4, "expected Omega from 0 to 360 degrees, found '360.1'"},
        {"10:30 20 30", automatic, 3, "expected omega in degrees, found '10:30'"},
    };
    for (const Fault& c : orbits) expect_fault(c, true);
}

// A # counts only as the first character that is not blank. After values it is part of the
// annotation, and a line such as "x" must reach the reader, which reports it, instead of being
// copied unnoticed.
TEST(ValueLines, BlankLinesAndCommentsAreCopied) {
    for (const char* line : {"", "   ", "\t", "# name alpha delta", "  # indented"}) EXPECT_TRUE(is_copied_line(line));
    for (const char* line : {"1 2 # note", "x"}) EXPECT_FALSE(is_copied_line(line));
}

// The quick reading takes the plain lines, each to the very doubles and
// annotation of the strict one, and leaves every other line (faulty ones,
// exponents, h m s as three values, an annotation that is a number) to it.
TEST(ValueLines, TheQuickReadingGivesTheStrictOnesValuesOrNone) {
    // The limits are tested with the doubles just above them. Near 90 doubles lie about 1.4e-14
    // apart, so 90.00000000000001 is read as the next one above 90 and must not be taken;
    // 360.0000000000001 likewise stays above 360.
    const struct {
        const char* line;
        PositionForm form;
        // False does not mean that the line is faulty: "1.5e1 -1E-1" is valid for read_position
        // and is merely left to it.
        bool quick;
    } cases[] = {
        {"123.4 12.3", automatic, true},
        {"  123.4\t12.3  Vega 1.0", automatic, true},
        {"+5 -5 word", degrees, true},
        {".5 5.", automatic, true},
        {"360 90", automatic, true},
        {"-0 -0.0", automatic, true},
        {"0.1234567890123456789 -89.99999999999999999", automatic, true},
        {"12:30:45.25 -05:15:45.2 M 104", automatic, true},
        {"12:30.5 -00:30", automatic, true},
        {"23:59:59.999 +90:00", sexagesimal, true},
        {"12:30:45.25 -5.2625", automatic, true},
        {"1.5e1 -1E-1", degrees, false},
        {"12 30 45.25 -05 15 45.2 note", sexagesimal, false},
        {"12:30 5", degrees, false},
        {"123.4 12.3 +5", automatic, false},
        {"123.4 12.3 .5e1 x", automatic, false},
        {"123.4 12.3 1:30", automatic, false},
        {"123.4 12.3 .5x", automatic, true},
        {"123.4 12.3 20181210010656_eBlUM", automatic, true},
        {"123.4 12.3Vega", automatic, false},
        {"12,5 30", automatic, false},
        {"-1 0", automatic, false},
        {"360.0000000000001 0", automatic, false},
        {"1 90.00000000000001", automatic, false},
        {"-12:00 0", automatic, false},
        {"24:00 0", automatic, false},
        {"12:60 0", automatic, false},
        {"12:30.5:10 0", automatic, false},
        {"12:30:10:5 0", automatic, false},
        {"0 90:00:01", automatic, false},
        {"0 -90:01", automatic, false},
        {"12: 0", automatic, false},
        {"1", automatic, false},
        {"1 +", automatic, false},
        {"# 1 2", automatic, false},
        {"", automatic, false},
        {"nan 0", automatic, false},
        {"1e400 0", automatic, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        RaDec quick{};
        std::size_t quick_end = 0;
        EXPECT_EQ(read_plain_position(c.line, c.form, quick, quick_end), c.quick);
        // Must come before the strict call, because read_position throws on many of the lines that
        // are not taken, "12,5 30" among them.
        if (!c.quick) continue;
        std::size_t end = 0;
        const RaDec p = read_position(c.line, c.form, end);
        // The bits are compared because == holds 0.0 and -0.0 to be equal. The row "-0 -0.0" would
        // otherwise pass even if the two readings differed in the sign of zero, and the long
        // decimals must agree to the last bit.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(quick.ra_deg), std::bit_cast<std::uint64_t>(p.ra_deg));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(quick.dec_deg), std::bit_cast<std::uint64_t>(p.dec_deg));
        EXPECT_EQ(quick_end, end);
    }
}

// sollong's and elements' quick reading: plain degrees in range, any
// annotation; the same doubles and end as the strict scanner's, or none.
TEST(ValueLines, TheQuickReadingOfLongitudesAndOrbitsGivesTheStrictOnesOrNone) {
    // The two flags differ where the first value is good and a later one is not: for a longitude
    // "20" and "-1" in "10 -1 5" are mere annotation, for an orbit they are values.
    // 180.00000000000003 is the next double above 180, so the orbit reader must leave it.
    const struct {
        const char* line;
        bool longitude;  // read_plain_longitude takes it
        bool orbit;      // read_plain_orbit takes it
    } cases[] = {
        {"123.4 12.3 5 +5 numbers after", true, true},
        {"  .5	5.	+0.1234567890123456789 Vega", true, true},
        {"360 360 180", true, true},
        {"-0 -0.0 -0", true, true},
        {"0.5", true, false},
        {"10 20", true, false},
        {"10 20 180.00000000000003", true, false},
        {"10 -1 5", true, false},
        {"360.0000000000001 1 1", false, false},
        {"-1 1 1", false, false},
        {"1.5e1 2 3", false, false},
        {"12,5 2 3", false, false},
        {"12:30 2 3", false, false},
        {"10 20 30x", true, false},
        {"10x 20 30", false, false},
        {"nan 1 1", false, false},
        {"+ 1 1", false, false},
        {"# 1 2 3", false, false},
        {"", false, false},
        {"1\r", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        double quick = 0.0;
        std::size_t quick_end = 0;
        EXPECT_EQ(read_plain_longitude(c.line, quick, quick_end), c.longitude);
        // The strict reader runs only on lines that were taken, since it may throw on the others.
        // This block does not skip the rest of the loop: the orbit reader is still tested on the
        // same line.
        if (c.longitude) {
            std::size_t end = 0;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(quick), std::bit_cast<std::uint64_t>(read_longitude(c.line, end)));
            // Has to be checked before read_plain_orbit is called, which gets the same variable.
            // For "123.4 12.3 5 +5 numbers after" the end is 5 here and 12 after the orbit.
            EXPECT_EQ(quick_end, end);
        }
        OrbitAngles quick_orbit{};
        EXPECT_EQ(read_plain_orbit(c.line, quick_orbit, quick_end), c.orbit);
        // Lines that hold a longitude but no orbit, such as "10 20", stop here with their
        // longitude already compared.
        if (!c.orbit) continue;
        std::size_t end = 0;
        const OrbitAngles o = read_orbit(c.line, end);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(quick_orbit.omega_deg), std::bit_cast<std::uint64_t>(o.omega_deg));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(quick_orbit.node_deg), std::bit_cast<std::uint64_t>(o.node_deg));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(quick_orbit.incl_deg), std::bit_cast<std::uint64_t>(o.incl_deg));
        EXPECT_EQ(quick_end, end);
    }
}

}  // namespace
}  // namespace eqconv::convert
