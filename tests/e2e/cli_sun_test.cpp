// The commands sun and drift through the real program: the Sun's longitude
// against ERFA called here, the instants of a longitude, annotated lines,
// faults with their line and column, usage errors and help.
#include "program.hpp"

#include <erfa.h>
#include <erfam.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace eqconv::e2e {
namespace {

Run eqconv(const std::vector<std::string>& args, const std::string& input = "") {
    Sandbox box;
    return run_eqconv(args, input, box);
}

// The Sun's geometric longitude on the J2000 ecliptic at TT jd1 + jd2:
// the Earth's heliocentric position of eraEpv00 turned round, on the
// ecliptic of eraEcm06 at J2000.
double erfa_sun_j2000(double jd1, double jd2) {
    double h[2][3];
    double b[2][3];
    eraEpv00(jd1, jd2, h, b);
    double r[3][3];
    eraEcm06(ERFA_DJ00, 0.0, r);
    double sun[3] = {-h[0][0], -h[0][1], -h[0][2]};
    double e[3];
    eraRxp(r, sun, e);
    return eraAnp(std::atan2(e[1], e[0])) * ERFA_DR2D;
}

TEST(CommandLineSun, LongitudeAtInstantsAgainstErfa) {
    // 2018-12-14T12:00 UTC is JD 2458467.0 UTC, TT 69.184 s later (37 s of
    // leap seconds then).
    const double expected = erfa_sun_j2000(2458467.0, 69.184 / 86400.0);
    const std::string input =
        "2018-12-14T12:00 Geminids\n# comment\n\nJD2458467.0\tJD\n2018-12-14 12:00:00 blank\nMJD58466.5\n";
    const auto run = eqconv({"sun", "--digits", "9"}, input);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string l = run.out.substr(0, run.out.find(' '));
    EXPECT_NEAR(std::stod(l), expected, 1e-9);
    EXPECT_EQ(run.out, l + " Geminids\n# comment\n\n" + l + "\tJD\n" + l + " blank\n" + l + "\n");
    // --at, operands and TT give the same; TT is 69.184 s later in the Sun.
    EXPECT_EQ(eqconv({"sun", "--digits=9", "--at=2018-12-14T12:00"}).out, l + "\n");
    EXPECT_EQ(eqconv({"sun", "--digits=9", "2018-12-14T12:00", "JD2458467"}).out, l + "\n" + l + "\n");
    const auto tt = eqconv({"sun", "--digits=9", "--scale=tt", "2018-12-14T12:00:69.184"});
    EXPECT_EQ(tt.status, 1);  // seconds below 60 in TT
    EXPECT_EQ(eqconv({"sun", "--digits=9", "--scale=tt", "2018-12-14T12:01:09.184"}).out, l + "\n");
    // B1950: the J2000 longitude moved as sollong moves it.
    const auto b1950 = eqconv({"sun", "--to", "B1950", "2018-12-14T12:00"});
    const auto moved = eqconv({"sollong", "--from", "J2000", "--to", "B1950", l});
    EXPECT_EQ(b1950.out, moved.out);
}

TEST(CommandLineSun, InstantsOfALongitude) {
    // The Geminids' peak longitude in 2026; the 2020 March equinox of the
    // ecliptic of date (geometric: 15 minutes before the apparent one of
    // the Almanac, 03:50 UT, through aberration and nutation).
    EXPECT_EQ(eqconv({"sun", "--longitude=262.2", "--year=2026"}).out, "2026-12-14T13:41:11\n");
    EXPECT_EQ(eqconv({"sun", "--longitude=0", "--year=2020", "--from=2020-03-20", "--digits=1"}).out,
              "2020-03-20T03:34:35.2\n");
    // In TT the same instant is 69.184 s later on the clock.
    EXPECT_EQ(eqconv({"sun", "--longitude=262.2", "--year=2026", "--scale=tt"}).out, "2026-12-14T13:42:20\n");
    // A year that holds the longitude twice, and one that holds it not at
    // all (nothing printed, status 0).
    const auto at_start = eqconv({"sun", "--digits=9", "--at=2024-01-01T00:00"});
    const double l0 = std::stod(at_start.out);
    const auto two = eqconv({"sun", "--longitude=" + std::to_string(l0 + 0.01), "--year=2024"});
    EXPECT_EQ(two.out.substr(0, 10), "2024-01-01");
    EXPECT_EQ(two.out.substr(20, 10), "2024-12-31");
    const auto at_2023 = eqconv({"sun", "--digits=9", "--at=2023-01-01T00:00"});
    const auto none = eqconv({"sun", "--longitude=" + std::to_string(std::stod(at_2023.out) - 0.1), "--year=2023"});
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "");
}

TEST(CommandLineSun, YearsBeforeZeroInTheExpandedFormBothWays) {
    // Astronomical year -1 (2 BC) is written as ISO 8601's expanded year
    // -0001, and read back as that year: ERFA's calendar gives the Julian
    // date of the same text, where the Sun stands at the longitude asked.
    const e2e::Run found = eqconv({"sun", "--scale=tt", "--longitude=262.2", "--year=-1"});
    ASSERT_EQ(found.status, 0) << found.err;
    ASSERT_EQ(found.out.substr(0, 11), "-0001-11-16") << found.out;
    const std::string instant = found.out.substr(0, found.out.size() - 1);
    const e2e::Run back = eqconv({"sun", "--scale=tt", "--digits=6", "--at=" + instant});
    ASSERT_EQ(back.status, 0) << back.err;
    double jd1 = 0.0, jd2 = 0.0;
    ASSERT_EQ(eraDtf2d("TT", -1, 11, 16, std::stoi(instant.substr(12, 2)), std::stoi(instant.substr(15, 2)),
                       std::stod(instant.substr(18, 2)), &jd1, &jd2),
              0);
    EXPECT_NEAR(std::stod(back.out), erfa_sun_j2000(jd1, jd2), 2e-6);
    // Written to the second: the Sun moves 1.2e-5 degree in one.
    EXPECT_NEAR(std::stod(back.out), 262.2, 1.2e-5);
    // The forms that are not years are refused.
    for (const std::string bad : {"-001-11-16T00:00", "-0000001-01-01", "+2026-13-01"})
        EXPECT_EQ(eqconv({"sun", "--at=" + bad}).status, 1) << bad;
}

TEST(CommandLineSun, EachInstantsOwnDateAndTheApparentLongitude) {
    // --to=date: each line on the mean ecliptic of its own instant, the
    // same as that instant named as the epoch (TT, as epochs are).
    const std::vector<std::string> instants = {"2020-03-20T03:50", "2150-06-21T12:00"};
    const e2e::Run of_date =
        eqconv({"sun", "--scale=tt", "--to=date", "--digits=9"}, instants[0] + "\n" + instants[1] + "\n");
    ASSERT_EQ(of_date.status, 0) << of_date.err;
    std::string expected;
    for (const std::string& t : instants)
        expected += eqconv({"sun", "--scale=tt", "--to=" + t, "--digits=9", "--at=" + t}).out;
    EXPECT_EQ(of_date.out, expected);
    // 2150 lies past the Earth's ephemeris: said once on standard error.
    EXPECT_EQ(of_date.err, "eqconv: warning: 2150-06-21T12:00:00 lies outside 1900 to 2100, the years of the "
                           "Earth's ephemeris (ERFA eraEpv00): the Sun's longitude is less accurate there\n");
    EXPECT_EQ(eqconv({"sun", "--at=2018-12-14T12:00"}).err, "");
    EXPECT_NE(eqconv({"sun", "--longitude=10", "--year=1800"}).err.find("the year 1800 lies outside"),
              std::string::npos);

    // --apparent against ERFA by another road: the Sun's direction with the
    // annual aberration of eraAb, turned to the true equator of date
    // (eraPnm06a) and onto the true ecliptic (mean obliquity plus its
    // nutation); TT JD 2458928.5 + 0.1611 is 2020-03-20T03:51:59.04 TT.
    const double jd1 = 2458928.5, jd2 = 0.1611;
    const e2e::Run apparent = eqconv({"sun", "--scale=tt", "--apparent", "--digits=8", "--at=JD2458928.6611"});
    ASSERT_EQ(apparent.status, 0) << apparent.err;
    double h[2][3], b[2][3];
    eraEpv00(jd1, jd2, h, b);
    double sun[3] = {-h[0][0], -h[0][1], -h[0][2]}, unit[3], seen[3];
    double distance = 0.0;
    eraPn(sun, &distance, unit);
    double v[3];
    for (int k = 0; k < 3; ++k) v[k] = b[1][k] / ERFA_CMPS * ERFA_DAU / ERFA_DAYSEC;
    eraAb(unit, v, distance, std::sqrt(1.0 - eraPdp(v, v)), seen);
    double npb[3][3], equator[3];
    eraPnm06a(jd1, jd2, npb);
    eraRxp(npb, seen, equator);
    double dpsi = 0.0, deps = 0.0;
    eraNut06a(jd1, jd2, &dpsi, &deps);
    const double eps = eraObl06(jd1, jd2) + deps;
    const double y = equator[1] * std::cos(eps) + equator[2] * std::sin(eps);
    const double lambda = eraAnpm(std::atan2(y, equator[0])) * ERFA_DR2D;
    // 0.0001 degree: Meeus's aberration constant and ERFA's full formula.
    double shown = std::stod(apparent.out);
    if (shown > 180.0) shown -= 360.0;
    EXPECT_NEAR(shown, lambda, 1e-4);
    // The Astronomical Almanac's March equinox of 2020: apparent longitude
    // 0 at 03:50 UT, to the minute (0.0007 degree of the Sun's motion).
    double equinox = std::stod(eqconv({"sun", "--apparent", "--at=2020-03-20T03:50"}).out);
    if (equinox > 180.0) equinox -= 360.0;
    EXPECT_NEAR(equinox, 0.0, 7e-4);
    EXPECT_EQ(eqconv({"sun", "--apparent", "--to=J2000", "--at=2020-01-01"}).status, 2);
    EXPECT_EQ(eqconv({"sun", "--apparent", "--longitude=0", "--year=2020"}).status, 2);
}

TEST(CommandLineSun, FaultsAndUsageErrors) {
    const auto bad = eqconv({"sun"}, "2018-12-14T12:00 a\n  2018-02-30 b\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "262.181866 a\n");
    EXPECT_EQ(bad.err,
              "eqconv: standard input:2:3: expected a time such as 2018-12-10T01:06:56.588, 2018-12-10 01:06:56.588, "
              "JD2458462.5 or MJD58462, found '2018-02-30' (day 30 (2018-02 has 28 days))\n");
    const struct {
        std::vector<std::string> args;
        std::string message;
    } usage[] = {
        {{"sun", "--scale=tai", "JD2458467"}, "invalid argument 'tai' for '--scale': write utc or tt"},
        {{"sun", "--to=1987", "JD2458467"},
         "the plain year \"1987\" cannot be used for orbital elements or solar longitudes, which take the plain "
         "years 1950 and 2000 only: for another epoch write B1950, J2000, a Julian epoch such as J2026.95, a date "
         "such as 2026-12-14 or a Julian date such as JD2461023.5"},
        {{"sun", "--at=JD2458467", "JD2458467"}, "give the instant either with '--at' or as operands, not both"},
        {{"sun", "--longitude=10"}, "option '--year' is required (for example --year=2026)"},
        {{"sun", "--year=2026"}, "option '--longitude' is required (for example --longitude=140.5)"},
        {{"sun", "--longitude=360.5", "--year=2026"},
         "invalid number '360.5' for '--longitude': write a solar longitude from 0 to 360 degrees"},
        {{"sun", "--longitude=nan", "--year=2026"},
         "invalid number 'nan' for '--longitude': write a solar longitude from 0 to 360 degrees"},
        {{"sun", "--longitude=10", "--year=2026.5"},
         "invalid number '2026.5' for '--year': write a whole number from -4799 to 9998"},
        {{"sun", "--longitude=10", "--year=2026", "--to=B1950"},
         "--longitude and --year take no instants: give either --at (or instants) or --longitude with --year"},
        {{"sun", "--from=B1950", "JD2458467"},
         "option '--from' goes with --longitude (the epoch of L); for a longitude at an instant write --to"},
    };
    for (const auto& c : usage) {
        SCOPED_TRACE(c.message);
        const auto run = eqconv(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "eqconv: " + c.message + "\nTry 'eqconv sun --help' for more information.\n");
    }
}

TEST(CommandLineDrift, RadiantsAlongTheirDrift) {
    const std::vector<std::string> per_degree = {"drift", "--per=degree", "--dra=1.35", "--ddec=0.12",
                                                 "--from-sollong=140", "--to-sollong=136"};
    std::vector<std::string> args = per_degree;
    args.insert(args.end(), {"--ra=48.2", "--dec=58.1"});
    EXPECT_EQ(eqconv(args).out, "42.800000 57.620000\n");
    // Lines of standard input, annotations kept, hms read; across the RA
    // line and over the pole.
    const auto lines = eqconv({"drift", "--per=degree", "--dra=2", "--ddec=1", "--from-sollong=359",
                               "--to-sollong=1"},
                              "359 10 a\n# c\n00:00:00 +89:00:00 b\n");
    EXPECT_EQ(lines.status, 0) << lines.err;
    EXPECT_EQ(lines.out, "3.000000 12.000000 a\n# c\n184.000000 89.000000 b\n");
    // Per day: the step in days at 0.98564736 degree a day.
    const auto day = eqconv({"drift", "--per=day", "--dra=1", "--ddec=0", "--from-sollong=10", "--to-sollong=10.98564736",
                             "--digits=9", "100", "0"});
    EXPECT_EQ(day.out, "101.000000000 0.000000000\n");
    const auto bad = eqconv(per_degree, "48.2 95\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "eqconv: standard input:1:6: expected delta from -90 to 90 degrees, found '95'\n");
    const struct {
        std::vector<std::string> args;
        std::string message;
    } usage[] = {
        {{"drift", "--dra=1", "--ddec=0", "--from-sollong=1", "--to-sollong=2"},
         "option '--per' is required (for example --per=day)"},
        {{"drift", "--per=days", "--dra=1", "--ddec=0", "--from-sollong=1", "--to-sollong=2"},
         "invalid argument 'days' for '--per': write day (degrees a day) or degree (degrees per degree of solar "
         "longitude)"},
        {{"drift", "--per=day", "--dra=1", "--ddec=0", "--from-sollong=1"},
         "option '--to-sollong' is required (for example --to-sollong=142.5)"},
        {{"drift", "--per=day", "--dra=1", "--ddec=0", "--from-sollong=1", "--to-sollong=2", "--ra=10"},
         "option '--dec' is required (for example --dec=58.1)"},
        {{"drift", "--per=day", "--dra=1x", "--ddec=0", "--from-sollong=1", "--to-sollong=2"},
         "invalid number '1x' for '--dra': write a number of degrees"},
    };
    for (const auto& c : usage) {
        SCOPED_TRACE(c.message);
        const auto run = eqconv(c.args, "1 2\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "eqconv: " + c.message + "\nTry 'eqconv drift --help' for more information.\n");
    }
}

TEST(CommandLineSun, HelpShowsEveryOption) {
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> shown;
    } cases[] = {
        {{"--help"}, {"sun", "drift"}},
        {{"sun", "--help"},
         {"--at=", "--to=", "--longitude=", "--year=", "--from=", "--scale=", "--digits=", "--help", "aberration"}},
        {{"drift", "--help"},
         {"--per=", "--dra=", "--ddec=", "--from-sollong=", "--to-sollong=", "--ra=", "--dec=", "--in=", "--out=", "--digits=",
          "--help", "0.98564736"}},
    };
    for (const auto& c : cases) {
        const auto run = eqconv(c.args);
        EXPECT_EQ(run.status, 0);
        for (const std::string& s : c.shown) EXPECT_NE(run.out.find(s), std::string::npos) << s;
    }
}

}  // namespace
}  // namespace eqconv::e2e
