// Instants written in UTC or TT: calendar dates, Julian dates, modified
// Julian dates, leap seconds, and their errors.  The expected TT dates are
// worked out by hand from the published TAI - UTC (IERS Bulletin C: 37 s
// from 2017-01-01, 36 s from 2015-07-01, 25 s from 1990-01-01) and
// TT = TAI + 32.184 s, then compared with what the program computes.
#include <eqconv/instant.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eqconv {
namespace {

constexpr double second = 1.0 / 86400.0;
// Two-part dates hold a time to about 1e-11 day (1 microsecond): the
// tolerance of every comparison below.
constexpr double tolerance = 2e-6 * second;

double jd(const Instant& t) { return t.tt_jd1 + t.tt_jd2; }

struct Case {
    const char* text;
    TimeScale scale;
    double tt_jd;  // expected TT Julian date
};

TEST(ParseInstant, EveryFormInUtcAndTt) {
    // 2018-12-10T00:00 is JD 2458462.5.
    const double day = 2458462.5;
    const std::vector<Case> cases = {
        {"2018-12-10T01:06:56.588", TimeScale::utc, day + (3600 + 6 * 60 + 56.588 + 69.184) * second},
        {"2018-12-10 01:06:56.588", TimeScale::utc, day + (3600 + 6 * 60 + 56.588 + 69.184) * second},
        {"2018-12-10T01:06:56.588", TimeScale::tt, day + (3600 + 6 * 60 + 56.588) * second},
        {"2018-12-10", TimeScale::utc, day + 69.184 * second},
        {"2018-12-10T01:06", TimeScale::tt, day + (3600 + 6 * 60) * second},
        {"JD2458462.5", TimeScale::utc, day + 69.184 * second},
        {"jd2458462.5", TimeScale::tt, day},
        {"MJD58462", TimeScale::utc, day + 69.184 * second},
        {"mjd58462.25", TimeScale::tt, day + 0.25},
        {"1990-06-01", TimeScale::utc, 2448043.5 + 57.184 * second},
        // A leap second: 2016-12-31T23:59:60.5 UTC is 2017-01-01T00:00:36.5
        // TAI, and TT is 32.184 s later.
        {"2016-12-31T23:59:60.5", TimeScale::utc, 2457754.5 + (36.5 + 32.184) * second},
        // Before 1960 ERFA takes TAI - UTC as 0.
        {"1955-01-01", TimeScale::utc, 2435108.5 + 32.184 * second},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(jd(parse_instant(c.text, c.scale)), c.tt_jd, tolerance);
    }
    EXPECT_NEAR(jd(instant_from_julian_date(2458462.0, 0.5, TimeScale::utc)), day + 69.184 * second, tolerance);
    EXPECT_NEAR(jd(instant_from_modified_julian_date(58462.25, TimeScale::tt)), day + 0.25, tolerance);
}

TEST(ParseInstant, Errors) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"", "bad time \"\": empty"},
        {"2018-13-10", "bad time \"2018-13-10\": month 13;"},
        {"2018-02-29", "bad time \"2018-02-29\": day 29 (2018-02 has 28 days);"},
        {"2018-12-10T24:00", "hour 24"},
        {"2018-12-10x01:00", "a date is written YYYY-MM-DD"},
        {"2018-12-10T23:59:60", "(that minute of UTC has no leap second)"},
        {"JD", "a Julian date is written JD and a number"},
        {"JD-5", "a Julian date is written JD and a number"},
        {"MJD5e3", "a modified Julian date is written MJD"},
        {"JD99999999", "the year must lie between -4800 and 10000"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        try {
            parse_instant(text, TimeScale::utc);
            ADD_FAILURE() << "accepted";
        } catch (const EpochError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("MJD58462"), std::string::npos) << e.what();
        }
    }
    // Second 60 is never a second of TT.
    EXPECT_THROW(parse_instant("2016-12-31T23:59:60.5", TimeScale::tt), EpochError);
}

TEST(FormatInstant, WritesBackWhatWasRead) {
    for (const char* text : {"2018-12-10T01:06:56.588", "2016-12-31T23:59:60.500", "1999-12-31T23:59:59.999"}) {
        for (const TimeScale scale : {TimeScale::utc, TimeScale::tt}) {
            if (scale == TimeScale::tt && std::string(text).find(":60") != std::string::npos) {
                continue;
            }
            EXPECT_EQ(format_instant(parse_instant(text, scale), scale, 3), text);
        }
    }
    // The same instant in the other scale, and rounding to whole seconds.
    EXPECT_EQ(format_instant(parse_instant("2018-12-10T01:06:56.588", TimeScale::utc), TimeScale::tt, 0),
              "2018-12-10T01:08:06");
    const Epoch e = mean_equinox_of(parse_instant("JD2451545", TimeScale::tt), "JD2451545");
    EXPECT_EQ(e.kind, EpochKind::mean_of_date);
    EXPECT_DOUBLE_EQ(e.year, 2000.0);
}

}  // namespace
}  // namespace eqconv
