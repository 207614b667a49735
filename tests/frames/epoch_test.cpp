// Reading written epochs: every accepted form, and every error message.
#include <eqconv/epoch.hpp>
#include <eqconv/frames.hpp>

#include <erfa.h>
#include <erfam.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eqconv {
namespace {

// TT Julian dates that ERFA gives for the calendar forms, as references.
double cal2jd(int y, int m, int d) {
    // ERFA returns a date in two parts to keep precision: here the offset 2400000.5 and the
    // modified Julian date. Adding them into one double leaves steps of about 4.7e-10 day near JD
    // 2.46 million, which the 1e-9 day tolerance of the callers allows for.
    double mjd0 = 0.0;
    double mjd = 0.0;
    // The status is 0 only for a valid calendar date, so a mistyped reference row fails here too.
    // EXPECT is needed rather than ASSERT, which cannot be used in a function that returns a
    // value.
    EXPECT_EQ(eraCal2jd(y, m, d, &mjd0, &mjd), 0);
    return mjd0 + mjd;
}
// The Julian epoch counts years of 365.25 days from J2000.0, JD 2451545.0: 1900.0 gives 2451545 -
// 36525 = 2415020.0. ERFA reports no status for this conversion.
double epj2jd(double epj) {
    double mjd0 = 0.0;
    double mjd = 0.0;
    eraEpj2jd(epj, &mjd0, &mjd);
    return mjd0 + mjd;
}

// One row of the table of accepted texts. The kind decides which number is compared; a 0.0 in the
// column that does not apply is a filler, not an expected value.
struct Accepted {
    const char* text;
    EpochKind kind;
    double year;  // decimal_year, b1950 and j2000 only
    double jd;    // j2000 and mean_of_date only: TT Julian date
};

TEST(ParseEpoch, AcceptedForms) {
    const std::vector<Accepted> cases = {
        {"1950", EpochKind::decimal_year, 1950.0, 0.0},
        {"1987.25", EpochKind::decimal_year, 1987.25, 0.0},
        {"-500.5", EpochKind::decimal_year, -500.5, 0.0},
        {"+2000", EpochKind::decimal_year, 2000.0, 0.0},
        {"1950.", EpochKind::decimal_year, 1950.0, 0.0},
        {"9999.99", EpochKind::decimal_year, 9999.99, 0.0},
        {"B1950", EpochKind::b1950, 1950.0, 0.0},
        {"B1950.0", EpochKind::b1950, 1950.0, 0.0},
        {"b1950", EpochKind::b1950, 1950.0, 0.0},
        {"J2000", EpochKind::j2000, 2000.0, 2451545.0},
        {"J2000.000", EpochKind::j2000, 2000.0, 2451545.0},
        {"j2000", EpochKind::j2000, 2000.0, 2451545.0},
        // Source of the Julian dates below: ERFA eraEpj2jd and eraCal2jd;
        // tolerance 1e-9 day (the parts are added in the test).
        {"J2026.95", EpochKind::mean_of_date, 0.0, epj2jd(2026.95)},
        {"J1900", EpochKind::mean_of_date, 0.0, epj2jd(1900.0)},
        {"J-500", EpochKind::mean_of_date, 0.0, epj2jd(-500.0)},
        {"2026-12-14", EpochKind::mean_of_date, 0.0, cal2jd(2026, 12, 14)},
        {"2026-12-14T06:30", EpochKind::mean_of_date, 0.0, cal2jd(2026, 12, 14) + 6.5 / 24.0},
        {"2026-12-14T06:30:15.5", EpochKind::mean_of_date, 0.0,
         cal2jd(2026, 12, 14) + (6 * 3600 + 30 * 60 + 15.5) / 86400.0},
        {"2026-12-14T23:59:59.999", EpochKind::mean_of_date, 0.0,
         cal2jd(2026, 12, 14) + 86399.999 / 86400.0},
        {"1600-02-29", EpochKind::mean_of_date, 0.0, cal2jd(1600, 2, 29)},
        {"0000-01-01", EpochKind::mean_of_date, 0.0, cal2jd(0, 1, 1)},
        // The date of J2000.0 is a mean of date, not the catalogue frame.
        {"2000-01-01T12:00", EpochKind::mean_of_date, 0.0, 2451545.0},
        {"JD2461023.5", EpochKind::mean_of_date, 0.0, 2461023.5},
        {"jd2461023.5", EpochKind::mean_of_date, 0.0, 2461023.5},
        {"JD2451545", EpochKind::mean_of_date, 0.0, 2451545.0},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(c.text);
        const Epoch e = parse_epoch(c.text);
        EXPECT_EQ(e.kind, c.kind);
        // The text is kept exactly as typed, including a lower-case prefix or a trailing point,
        // because later messages about pairs of epochs quote it.
        EXPECT_EQ(e.text, c.text);
        if (c.kind == EpochKind::mean_of_date || c.kind == EpochKind::j2000) {
            // The tolerance is about two steps of a double of this size, or 86 microseconds. How
            // the date is split between the two parts is left open here.
            EXPECT_NEAR(e.tt_jd1 + e.tt_jd2, c.jd, 1e-9);
            // The year is the Julian epoch of that date.
            EXPECT_NEAR(e.year, 2000.0 + (c.jd - 2451545.0) / 365.25, 1e-9);
        } else {
            // Plain years and B1950 are compared exactly, so the parser must round a decimal such
            // as 9999.99 to the same double as the compiler does for the literal.
            EXPECT_EQ(e.year, c.year);
        }
    }
    // A date and its Julian date name the same instant: 2025-12-14 0h TT is
    // JD 2461023.5.
    const Epoch date = parse_epoch("2025-12-14");
    // Exact equality is possible because a half day has an exact binary form: 2400000.5 + 61023
    // gives 2461023.5 without rounding.
    EXPECT_EQ(date.tt_jd1 + date.tt_jd2, 2461023.5);
}

TEST(ParseEpoch, JulianDateKeepsItsFractionApart) {
    // An instant given to the microsecond keeps it: the integer part and the
    // fraction are held as the two parts of an ERFA date.
    const Epoch e = parse_epoch("JD2461023.123456789012");
    // The parts are checked separately, since their sum would be rounded to steps of about 40
    // microseconds and hide a lost fraction.
    EXPECT_EQ(e.tt_jd1, 2461023.0);
    // This allows only 4 units in the last place of the fraction. A fraction obtained by
    // subtracting the integer from the whole number held in one double could be off by up to about
    // 2e-10 and would fail.
    EXPECT_DOUBLE_EQ(e.tt_jd2, 0.123456789012);
}

// The tail of every message about a written epoch.
const std::string kForms =
    "; write a year such as 1950, B1950, J2000, J2026.95, a date 2026-12-14[T06:30] or "
    "JD2461023.5";

// Gives the text of the error, or a marker that no expected message equals, so a text accepted by
// mistake fails the comparison. An exception of another type passes through and fails the test.
std::string message_of(const std::string& text) {
    try {
        parse_epoch(text);
    } catch (const EpochError& e) {
        return e.what();
    }
    return "(accepted)";
}

TEST(ParseEpoch, ErrorMessages) {
    const std::string date_layout =
        "a date is written YYYY-MM-DD with an optional time THH:MM or THH:MM:SS.s (TT)";
    const std::string range = "the year must lie between -10000 and 10000";
    // Each pair is a text and the middle of its message. Both limits of the year are excluded:
    // 10000 is refused while 9999.99 is accepted above. The range also applies to a year worked
    // out from a Julian date: JD9999999 falls near year 22667. Leap years follow the Gregorian
    // rule, so 1900-02-29 is refused and 1600-02-29 is not.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "empty"},
        {"abc", "not an epoch"},
        {"1e3", "not an epoch"},
        {"nan", "not an epoch"},
        {"inf", "not an epoch"},
        {"0x10", "not an epoch"},
        {"1,950", "not an epoch"},
        {" 1950", "not an epoch"},
        {"1950 ", "not an epoch"},
        {"-", "not an epoch"},
        {".", "not an epoch"},
        {"10000", range},
        {"-10000", range},
        {"123456789", range},
        {"J10000", range},
        {"JD9999999", range},
        {"B1900", "B1950 is the only Besselian epoch taken; for another epoch write a Julian "
                  "epoch such as J1900 or a date"},
        {"B1950.5", "B1950 is the only Besselian epoch taken; for another epoch write a "
                    "Julian epoch such as J1950.5 or a date"},
        {"B", "a Besselian epoch is written B1950 (the only one taken)"},
        {"BJ2000", "a Besselian epoch is written B1950 (the only one taken)"},
        {"J", "a Julian epoch is written J and a year, such as J2000 or J2026.95"},
        {"J2000x", "a Julian epoch is written J and a year, such as J2000 or J2026.95"},
        {"JD", "a Julian date is written JD and a number, such as JD2461023.5"},
        {"JD-5", "a Julian date is written JD and a number, such as JD2461023.5"},
        {"JD2461023.5.1", "a Julian date is written JD and a number, such as JD2461023.5"},
        {"2026-13-01", "month 13"},
        {"2026-00-10", "month 0"},
        {"2026-04-31", "day 31 (2026-04 has 30 days)"},
        {"2026-02-29", "day 29 (2026-02 has 28 days)"},
        {"1900-02-29", "day 29 (1900-02 has 28 days)"},
        {"2026-12-00", "day 0"},
        {"2026-12-14T24:00", "hour 24"},
        {"2026-12-14T06:60", "minute 60"},
        {"2026-12-14T06:30:60", "second 60 (a minute of TT has 60 seconds, 00 to 59.999...)"},
        {"2026-1-5", date_layout},
        {"2026-12-1", date_layout},
        {"2026-12-14T6:30", date_layout},
        {"2026-12-14 06:30", date_layout},
        {"2026-12-14T06", date_layout},
        {"2026-12-14T06:30Z", date_layout},
        {"2026-12-14T06:30:5", date_layout},
        {"2026-12-14T06:30:15,5", date_layout},
        {"2026-12-14T", date_layout},
    };
    for (const auto& [text, what] : cases) {
        SCOPED_TRACE(text);
        // The whole message is compared, so a change to its start, its reason or the closing list
        // of forms shows up in every row.
        EXPECT_EQ(message_of(text), "bad epoch \"" + text + "\": " + what + kForms);
    }
}

TEST(ParseEpoch, MessageQuotesUnprintableBytesAndCutsLongTexts) {
    EXPECT_EQ(message_of("19\n50"), "bad epoch \"19\\x0A50\": not an epoch" + kForms);
    // A quotation mark is escaped as well, although printable, so that it cannot be taken for the
    // end of the quoted text.
    EXPECT_EQ(message_of("\"1950\""), "bad epoch \"\\x221950\\x22\": not an epoch" + kForms);
    EXPECT_EQ(message_of("\x82\xa0"), "bad epoch \"\\x82\\xA0\": not an epoch" + kForms);
    // Of the 50 digits the message keeps the first 40, and the dots stand outside the closing
    // quotation mark to show that they are not part of the input.
    const std::string long_text(50, '7');
    EXPECT_EQ(message_of(long_text),
              "bad epoch \"" + std::string(40, '7') + "\"...: the year must lie between "
              "-10000 and 10000" + kForms);
}

TEST(ParseEpoch, EpochErrorIsAnInvalidArgument) {
    // EXPECT_THROW also passes for a class derived from the one named, so this checks that a
    // handler for Error catches the failure.
    EXPECT_THROW(parse_epoch("x"), Error);
}

// A plain year with a B/J/date epoch is refused when a transform is built,
// in either order and for either kind of transform.
TEST(EpochPairs, PlainYearWithOtherKindsIsRefused) {
    const std::string mixed_tail =
        ": write both as plain years (1950, 1987.25) for Newcomb's precession between "
        "decimal years, or both as B1950, J2000, Julian epochs such as J2026.95, dates such as 2026-12-14 or "
        "Julian dates such as JD2461023.5";
    // Builds a temporary and drops it, so the refusal has to come from the constructor, not from a
    // later conversion. The message is copied into a string before the exception ends, and both
    // returns must have the same type for the lambda to compile.
    const auto position_message = [](const char* from, const char* to) {
        try {
            PositionTransform(parse_epoch(from), parse_epoch(to));
        } catch (const EpochError& e) {
            return std::string(e.what());
        }
        return std::string("(built)");
    };
    const auto ecliptic_message = [](const char* from, const char* to) {
        try {
            EclipticTransform(parse_epoch(from), parse_epoch(to));
        } catch (const EpochError& e) {
            return std::string(e.what());
        }
        return std::string("(built)");
    };
    EXPECT_EQ(position_message("1950", "J2000"),
              "cannot convert between the plain year \"1950\" and \"J2000\"" + mixed_tail);
    // The plain year is named first in the message even when it is the target epoch.
    EXPECT_EQ(position_message("2026-12-14", "1987.25"),
              "cannot convert between the plain year \"1987.25\" and \"2026-12-14\"" + mixed_tail);
    EXPECT_EQ(ecliptic_message("B1950", "2000"),
              "cannot convert between the plain year \"2000\" and \"B1950\"" + mixed_tail);
    // Two pairs that must build: plain years with each other, and B1950 with a date, which are
    // different kinds but both outside the plain years.
    EXPECT_EQ(position_message("1950", "1987.25"), "(built)");
    EXPECT_EQ(position_message("B1950", "JD2461023.5"), "(built)");
}

TEST(EpochPairs, ElementsTakePlainYears1950And2000Only) {
    const std::string tail =
        " cannot be used for orbital elements or solar longitudes, which take the plain years "
        "1950 and 2000 only: for another epoch write B1950, J2000, a Julian epoch such as "
        "J2026.95, a date such as 2026-12-14 or a Julian date such as JD2461023.5";
    // The third column is the year the message must name. It stands as target or as source, and
    // 1950.5 shows that a year is not rounded to an accepted one. The first pair, 1950 to 1987.25,
    // is one that PositionTransform takes in the test above.
    for (const auto& [from, to, bad] :
         std::vector<std::tuple<const char*, const char*, const char*>>{
             {"1950", "1987.25", "1987.25"}, {"1900", "2000", "1900"}, {"2000", "1950.5", "1950.5"}}) {
        SCOPED_TRACE(std::string(from) + " -> " + to);
        try {
            EclipticTransform(parse_epoch(from), parse_epoch(to));
            // Without this line a constructor that accepted the pair would let the test pass
            // unnoticed.
            ADD_FAILURE() << "built";
        } catch (const EpochError& e) {
            EXPECT_EQ(std::string(e.what()), "the plain year \"" + std::string(bad) + "\"" + tail);
        }
    }
    // The year counts by value, not by spelling, so 1950.0 is as good as 1950. The lines below add
    // the reverse direction and a pair of equal years, which must build too.
    EXPECT_NO_THROW(EclipticTransform(parse_epoch("1950.0"), parse_epoch("2000")));
    EXPECT_NO_THROW(EclipticTransform(parse_epoch("2000"), parse_epoch("1950")));
    EXPECT_NO_THROW(EclipticTransform(parse_epoch("1950"), parse_epoch("1950")));
}

}  // namespace
}  // namespace eqconv
