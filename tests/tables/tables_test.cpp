// The table conversions on fixtures of each format: the converted columns
// against ERFA called here directly (each expected value rounded as the
// field prints it: tolerance half a unit of its last decimal plus 1e-9
// degree for the models), every other byte unchanged, round trips, the
// equinox record and its refusal, and errors at FILE:LINE:COLUMN.
#include "eqconv/tables.hpp"
#include "fixtures.hpp"
#include "tables/field_numbers.hpp"

#include <erfa.h>
#include <erfam.h>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace eqconv {
namespace {

using test_tables::fixture;

// The conversion of `input`, read in small pieces so that records straddle
// the reader's refills.
std::string convert(const std::string& input, const TableConversion& c, std::string_view source = "t") {
    StringSource in(input, 7);
    StringSink out;
    convert_table(in, out, c, source);
    return out.bytes();
}

TableConversion conversion(std::string from, std::string to) {
    TableConversion c;
    c.from = std::move(from);
    c.to = std::move(to);
    return c;
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

std::string trim(const std::string& s) {
    const std::size_t a = s.find_first_not_of(" \"");
    const std::size_t b = s.find_last_not_of(" \"");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

int decimals(const std::string& field) {
    const std::string t = trim(field);
    const std::size_t point = t.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(t.size() - point - 1);
}

double wrap(double a) { return std::fmod(std::fmod(a, 360.0) + 360.0, 360.0); }

// |printed - expected| within half a unit of the printed last decimal, and
// the models' 1e-9 degree; angles compared round the circle.
void expect_printed(const std::string& field, double expected, bool angle, const std::string& what) {
    const double printed = std::stod(trim(field));
    double d = printed - expected;
    if (angle) d = std::remainder(d, 360.0);
    EXPECT_LE(std::fabs(d), 0.5 * std::pow(10.0, -decimals(field)) + 1e-9) << what << ": " << field << " vs "
                                                                            << expected;
}

// ERFA's references.
struct Matrix {
    double r[3][3];
};

// TT of a UTC Julian date, as ERFA takes leap seconds.
void tt_of_utc(double jd, double& t1, double& t2) {
    double a1 = 0.0, a2 = 0.0;
    ASSERT_EQ(eraUtctai(jd, 0.0, &a1, &a2), 0);
    eraTaitt(a1, a2, &t1, &t2);
}

Matrix precession_to_date(double t1, double t2) {
    Matrix m;
    eraPmat06(t1, t2, m.r);
    return m;
}

// Ecliptic of J2000 to ecliptic of date: eraEcm06(date) eraEcm06(J2000)^T.
Matrix ecliptic_to_date(double t1, double t2) {
    double e0[3][3], e1[3][3], e0t[3][3];
    eraEcm06(ERFA_DJ00, 0.0, e0);
    eraEcm06(t1, t2, e1);
    eraTr(e0, e0t);
    Matrix m;
    eraRxr(e1, e0t, m.r);
    return m;
}

void turn(Matrix m, double lon_deg, double lat_deg, double& lon, double& lat) {
    double p[3], q[3];
    eraS2c(lon_deg * ERFA_DD2R, lat_deg * ERFA_DD2R, p);
    eraRxp(m.r, p, q);
    eraC2s(q, &lon, &lat);
    lon = wrap(lon * ERFA_DR2D);
    lat *= ERFA_DR2D;
}

struct Orbit {
    double omega, node, incl;
};

// The orbit's P and Q turned by m and read back.
Orbit turn_orbit(Matrix m, Orbit o) {
    const double w = o.omega * ERFA_DD2R, n = o.node * ERFA_DD2R, i = o.incl * ERFA_DD2R;
    double p[3] = {std::cos(w) * std::cos(n) - std::sin(w) * std::sin(n) * std::cos(i),
                   std::cos(w) * std::sin(n) + std::sin(w) * std::cos(n) * std::cos(i), std::sin(w) * std::sin(i)};
    double q[3] = {-std::sin(w) * std::cos(n) - std::cos(w) * std::sin(n) * std::cos(i),
                   -std::sin(w) * std::sin(n) + std::cos(w) * std::cos(n) * std::cos(i), std::cos(w) * std::sin(i)};
    double P[3], Q[3], h[3];
    eraRxp(m.r, p, P);
    eraRxp(m.r, q, Q);
    eraPxp(P, Q, h);
    Orbit r;
    r.incl = std::atan2(std::hypot(h[0], h[1]), h[2]) * ERFA_DR2D;
    const double node = std::atan2(h[0], -h[1]);
    r.node = wrap(node * ERFA_DR2D);
    r.omega = wrap(std::atan2(P[2] / std::sin(r.incl * ERFA_DD2R), P[0] * std::cos(node) + P[1] * std::sin(node)) *
                   ERFA_DR2D);
    return r;
}

// GMN columns (1-based) of the fixture.
enum Gmn {
    jd = 2, sol = 6, ra = 8, dec = 10, lamgeo = 12, betgeo = 14, lamhel = 18, bethel = 20, incl = 28, peri = 30,
    node = 32, pi = 34, pi_lat = 36, raapp = 52, decapp = 54,
};
constexpr int gmn_roles[] = {sol, ra, dec, lamgeo, betgeo, lamhel, bethel, incl, peri, node, pi, pi_lat};

bool is_role(int column) {
    for (const int r : gmn_roles)
        if (r == column) return true;
    return false;
}

std::vector<std::string> lines(const std::string& s) { return split(s, '\n'); }

TEST(GmnTable, ToDateMatchesErfaAndKeepsEveryOtherByte) {
    const std::string in = fixture("traj_summary_fixture.txt");
    const std::string out = convert(in, conversion("", "date"));
    const auto a = lines(in), b = lines(out);
    ASSERT_EQ(a.size(), b.size());
    // The first line gains the record; the header lines and the LF CR
    // line ends stay as they were.
    EXPECT_EQ(b[0], a[0] + " [eqconv: equinox date]");
    for (std::size_t k = 1; k < 4; ++k) EXPECT_EQ(a[k], b[k]);
    EXPECT_EQ(b.back(), "");
    for (std::size_t row = 4; row + 1 < a.size(); ++row) {
        ASSERT_EQ(b[row][0], '\r');
        const auto f = split(a[row], ';'), g = split(b[row], ';');
        ASSERT_EQ(f.size(), 86u);
        ASSERT_EQ(g.size(), 86u);
        for (int c = 1; c <= 86; ++c) {
            if (is_role(c))
                EXPECT_EQ(f[c - 1].size(), g[c - 1].size()) << "width of column " << c;
            else
                EXPECT_EQ(f[c - 1], g[c - 1]) << "column " << c << " of line " << row + 1;
        }
        auto v = [&](int c) { return std::stod(trim(f[c - 1])); };
        double t1 = 0.0, t2 = 0.0;
        tt_of_utc(v(jd), t1, t2);
        const std::string what = "line " + std::to_string(row + 1);
        double lon = 0.0, lat = 0.0;
        turn(precession_to_date(t1, t2), v(ra), v(dec), lon, lat);
        // Near the pole alpha is ill-conditioned: compared there by the
        // angle between the positions.
        if (std::fabs(v(dec)) < 80.0) expect_printed(g[ra - 1], lon, true, what + " RAgeo");
        expect_printed(g[dec - 1], lat, false, what + " DECgeo");
        const Matrix e = ecliptic_to_date(t1, t2);
        turn(e, v(lamgeo), v(betgeo), lon, lat);
        expect_printed(g[lamgeo - 1], lon, true, what + " LAMgeo");
        expect_printed(g[betgeo - 1], lat, false, what + " BETgeo");
        turn(e, v(sol), 0.0, lon, lat);
        expect_printed(g[sol - 1], lon, true, what + " Sol lon");
        if (trim(f[lamhel - 1]) != "None") {
            turn(e, v(lamhel), v(bethel), lon, lat);
            expect_printed(g[lamhel - 1], lon, true, what + " LAMhel");
            expect_printed(g[bethel - 1], lat, false, what + " BEThel");
        } else {
            EXPECT_EQ(f[lamhel - 1], g[lamhel - 1]);
        }
        // Orbits away from i = 0 and 180, where omega and node are each
        // well defined.
        if (v(incl) > 1.0 && v(incl) < 179.0) {
            const Orbit o = turn_orbit(e, {v(peri), v(node), v(incl)});
            expect_printed(g[peri - 1], o.omega, true, what + " peri");
            expect_printed(g[node - 1], o.node, true, what + " node");
            expect_printed(g[incl - 1], o.incl, false, what + " i");
            // The perihelion moves as Omega + omega and asin(sin i sin
            // omega) move, from the row's own Pi and b.
            auto latitude = [](double incl, double omega) {
                return std::asin(std::sin(incl * ERFA_DD2R) * std::sin(omega * ERFA_DD2R)) * ERFA_DR2D;
            };
            expect_printed(g[pi - 1], wrap(v(pi) + o.node + o.omega - v(node) - v(peri)), true, what + " Pi");
            expect_printed(g[pi_lat - 1], v(pi_lat) + latitude(o.incl, o.omega) - latitude(v(incl), v(peri)), false,
                           what + " b");
        }
        // Each column keeps its sign style: GMN signs DECgeo, never b.
        EXPECT_TRUE(trim(g[dec - 1])[0] == '+' || trim(g[dec - 1])[0] == '-') << g[dec - 1];
        EXPECT_NE(trim(g[pi_lat - 1])[0], '+') << g[pi_lat - 1];
    }
    // The row near the pole (DECgeo +86.99635): its radiant against ERFA by
    // the angle between.
    const auto f = split(a[63], ';'), g = split(b[63], ';');
    ASSERT_EQ(trim(f[dec - 1]), "+86.99635");
    double t1 = 0.0, t2 = 0.0;
    tt_of_utc(std::stod(f[jd - 1]), t1, t2);
    double lon = 0.0, lat = 0.0;
    turn(precession_to_date(t1, t2), std::stod(f[ra - 1]), std::stod(f[dec - 1]), lon, lat);
    EXPECT_LT(eraSeps(lon * ERFA_DD2R, lat * ERFA_DD2R, std::stod(g[ra - 1]) * ERFA_DD2R,
                      std::stod(g[dec - 1]) * ERFA_DD2R) *
                  ERFA_DR2D,
              1e-5);
}

// The same frame on both sides keeps every byte (GMN writes b without a
// sign and DECgeo with one; Pi and b were once recomputed from the rounded
// omega, Omega, i).  J2000 to B1950 and back gives the file's own text: at
// most 0.2% of the fields differ (the cut keeps the rows where most do:
// 0.02% of the whole month's), each by one unit of its last
// decimal, but where a value is ill-conditioned (i within 1 degree of 0 or
// 180, DECgeo within 10 degrees of a pole).
TEST(GmnTable, SameFrameKeepsEveryByteAndRoundTripGivesTheTextBack) {
    const std::string in = fixture("traj_summary_fixture.txt");
    EXPECT_EQ(convert(in, conversion("", "J2000")), in);
    EXPECT_EQ(convert(in, conversion("J2000", "J2000.0")), in);
    const std::string back = convert(convert(in, conversion("", "B1950")), conversion("", "J2000"));
    const auto a = lines(in), c = lines(back);
    ASSERT_EQ(a.size(), c.size());
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(a[k], c[k]);
    int fields = 0, differ = 0;
    for (std::size_t row = 4; row + 1 < a.size(); ++row) {
        const auto f = split(a[row], ';'), g = split(c[row], ';');
        const double i = std::stod(f[incl - 1]), d = std::stod(f[dec - 1]);
        const bool ill = i < 1.0 || i > 179.0 || std::fabs(d) > 80.0;
        for (std::size_t col = 1; col <= f.size(); ++col) {
            ++fields;
            if (!is_role(static_cast<int>(col))) {
                EXPECT_EQ(f[col - 1], g[col - 1]);
                continue;
            }
            if (f[col - 1] == g[col - 1]) continue;
            ++differ;
            EXPECT_EQ(f[col - 1].size(), g[col - 1].size());
            const double unit = std::pow(10.0, -decimals(f[col - 1]));
            double gap = std::fabs(std::stod(f[col - 1]) - std::stod(g[col - 1]));
            gap = std::min(gap, 360.0 - gap);
            EXPECT_LE(gap, (ill ? 5.0 : 1.0) * unit * 1.0001) << "line " << row + 1 << ": " << f[col - 1] << " "
                                                              << g[col - 1];
        }
    }
    EXPECT_LE(differ, fields / 500) << differ << " of " << fields;
}

// A summary is J2000 by definition: another --from without a record of
// an earlier conversion is a mistake, taken only with force.
TEST(GmnTable, AnotherFromRefusedWithoutARecord) {
    const std::string in = fixture("traj_summary_fixture.txt");
    StringSource source(in);
    StringSink out;
    try {
        convert_table(source, out, conversion("B1950", "J2000"), "t");
        ADD_FAILURE() << "no error";
    } catch (const TableError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "t is a GMN trajectory summary, on J2000 by definition, and records no other equinox: converting "
                  "it from \"B1950\" refused ('--force' converts it all the same)");
    }
    EXPECT_EQ(out.bytes(), "");
    TableConversion forced = conversion("B1950", "J2000");
    forced.force = true;
    EXPECT_NE(convert(in, forced), in);
}

TEST(GmnTable, RecordedEquinoxIsTheDefaultAndRefusesAnother) {
    const std::string there = convert(fixture("traj_summary_fixture.txt"), conversion("", "B1950"));
    EXPECT_NE(there.find("UTC [eqconv: equinox B1950]\n"), std::string::npos);
    // Converted again from what it records: the same as naming it.
    EXPECT_EQ(convert(there, conversion("", "date")), convert(there, conversion("B1950.0", "date")));
    // Another epoch is refused before anything is written; --force takes it.
    StringSource in(there);
    StringSink out;
    EXPECT_THROW(convert_table(in, out, conversion("J2000", "date"), "t"), AlreadyConvertedError);
    EXPECT_EQ(out.bytes(), "");
    TableConversion forced = conversion("J2000", "date");
    forced.force = true;
    const std::string redone = convert(there, forced);
    EXPECT_NE(redone.find("UTC [eqconv: equinox date]\n"), std::string::npos);
    EXPECT_EQ(redone.find("B1950"), std::string::npos);
}

// The IAU MDC's list of all showers as published: the legend lines that
// name J2000 get the record, the comment with its byte outside ASCII and
// the header stay; Ra, De against ERFA's FK5 to FK4; every other field and
// every width kept; blank fields pass; a field's leading zero stays.
TEST(MdcTable, B1950AgainstErfaWithLegendKept) {
    const std::string in = fixture("streamfulldata_fixture.txt");
    const std::string out = convert(in, conversion("", "B1950"));
    const auto a = lines(in), b = lines(out);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(b[49], ":Ra    - right asscention of the shower radiant ([eqconv: equinox B1950], deg),");
    EXPECT_EQ(b[59], ":incl  - inclination of the orbit ([eqconv: equinox B1950], deg),");
    for (std::size_t k = 0; k < 73; ++k)
        if (a[k].find("J2000") == std::string::npos) {
            EXPECT_EQ(a[k], b[k]) << k;
        }
    // LaSun 8, Ra 9, De 10, peri 17, node 18, inc 19 (from 1).
    const std::set<std::size_t> converted = {7, 8, 9, 16, 17, 18};
    for (std::size_t row = 73; row + 1 < a.size(); ++row) {
        const auto f = split(a[row], '|'), g = split(b[row], '|');
        ASSERT_EQ(f.size(), g.size());
        for (std::size_t c = 0; c < f.size(); ++c) {
            EXPECT_EQ(f[c].size(), g[c].size());
            if (!converted.count(c) || trim(f[c]).empty()) {
                EXPECT_EQ(f[c], g[c]);
            }
        }
        double r = 0.0, d = 0.0, dr = 0.0, dd = 0.0;
        eraFk54z(std::stod(trim(f[8])) * ERFA_DD2R, std::stod(trim(f[9])) * ERFA_DD2R, 1950.0, &r, &d, &dr, &dd);
        expect_printed(g[8], wrap(r * ERFA_DR2D), true, "Ra");
        expect_printed(g[9], d * ERFA_DR2D, false, "De");
    }
    EXPECT_EQ(split(a[74], '|')[9], "\"-09.3  \"");
    EXPECT_EQ(split(b[74], '|')[9], "\"-09.5  \"");
    // Back to J2000: the legend's own text again.
    const auto c = lines(convert(out, conversion("", "J2000")));
    for (std::size_t k = 0; k < 73; ++k) EXPECT_EQ(a[k], c[k]);
}

// The established showers (V.2): its own columns from its header, the
// ecliptic radiant LoR, LaR turned as ERFA turns it, S_LoR (the radiant's
// longitude from the Sun's) kept.
TEST(MdcTable, EstablishedShowersConvertTheirEclipticRadiant) {
    const std::string in = fixture("established_showers_fixture.txt");
    StringSource source(in);
    TableReader reader(source, "v2");
    EXPECT_EQ(reader.format(), TableFormat::mdc);
    const std::size_t lor = reader.column("LoR"), lar = reader.column("LaR"), s_lor = reader.column("S_LoR");
    EXPECT_EQ(reader.column("shower name-designation"), 6u);
    // The list names no equinox where a record could go: J2000 said.
    const std::string out = convert(in, conversion("J2000", "J2050"));
    const auto a = lines(in), b = lines(out);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(a[k], b[k]);
    const Matrix e = ecliptic_to_date(ERFA_DJ00, 50 * 365.25);
    for (std::size_t row = 3; row + 1 < a.size(); ++row) {
        const auto f = split(a[row], '|'), g = split(b[row], '|');
        double lon = 0.0, lat = 0.0;
        turn(e, std::stod(trim(f[lor])), std::stod(trim(f[lar])), lon, lat);
        expect_printed(g[lor], lon, true, "LoR");
        expect_printed(g[lar], lat, false, "LaR");
        EXPECT_EQ(f[s_lor], g[s_lor]);
        EXPECT_NE(f[reader.column("LoS")], g[reader.column("LoS")]);
    }
}

TEST(UfoOrbitTable, NeedsItsEquinoxAndConvertsEachRowToItsDate) {
    const std::string in = fixture("ufoorbit_fixture.csv");
    StringSource source(in);
    StringSink sink;
    EXPECT_THROW(convert_table(source, sink, conversion("", "date"), "u.csv"), TableError);
    const std::string out = convert(in, conversion("J2000", "date"));
    const auto a = lines(in), b = lines(out);
    EXPECT_EQ(a[0], b[0]);
    for (std::size_t row = 1; row < 3; ++row) {
        const auto f = split(a[row], ','), g = split(b[row], ',');
        ASSERT_EQ(f.size(), g.size());
        double t1 = 0.0, t2 = 0.0;
        tt_of_utc(std::stod(f[3]) + 2400000.5, t1, t2);
        double lon = 0.0, lat = 0.0;
        turn(precession_to_date(t1, t2), std::stod(f[7]), std::stod(f[8]), lon, lat);
        expect_printed(g[7], lon, true, "_ra_o");
        expect_printed(g[8], lat, false, "_dc_o");
        turn(ecliptic_to_date(t1, t2), std::stod(f[4]), 0.0, lon, lat);
        expect_printed(g[4], lon, true, "_sol");
        EXPECT_EQ(g.back(), f.back());  // the stream and the CR
    }
    // The missing pair _ra_t,_dc_t passes as it was.
    EXPECT_NE(b[2].find(",58.1551,,,"), std::string::npos) << b[2];
}

// CSV: a header found, quoting, delimiters, line ends and the BOM kept.
TEST(CsvTable, QuotingLineEndsAndStylesKept) {
    const double a0 = 112.5, d0 = 32.5;
    double r = 0.0, d = 0.0;
    eraFk45z(a0 * ERFA_DD2R, d0 * ERFA_DD2R, 1950.0, &r, &d);
    char ra[32], dec[32];
    std::snprintf(ra, sizeof ra, "%.1f", wrap(r * ERFA_DR2D));
    std::snprintf(dec, sizeof dec, "%+.1f", d * ERFA_DR2D);
    TableConversion c = conversion("B1950", "J2000");
    c.roles.radec = {{"ra", "dec"}};
    struct Case {
        std::string in;
        std::string out;
    };
    const std::string R = ra, D = dec;
    const Case cases[] = {
        // BOM, CR LF, a quoted name with the delimiter, doubled quotes and a
        // line break inside; placeholders kept.
        {"\xEF\xBB\xBFname;ra;dec;note\r\n\"Gem; the \"\"best\"\"\";112.5;+32.5;\"two\r\nlines\"\r\nx;NaN;None;\r\n",
         "\xEF\xBB\xBFname;ra;dec;note\r\n\"Gem; the \"\"best\"\"\";" + R + ";" + D + ";\"two\r\nlines\"\r\nx;NaN;None;\r\n"},
        // Tabs, quoted numbers keep their quotes, no final line end.
        {"ra\tdec\n\"112.5\"\t\"32.5\"", "ra\tdec\n\"" + R + "\"\t\"" + D.substr(1) + "\""},
        // '|' and padded fields keep their widths and alignment.
        {"ra  |dec  |\n112.5|32.5 |\n", "ra  |dec  |\n" + R + "|" + D.substr(1) + " |\n"},
        // A field padded far wider than any number keeps its width.
        {"ra|dec\n" + std::string(300, ' ') + "112.5|32.5\n",
         "ra|dec\n" + std::string(300, ' ') + R + "|" + D.substr(1) + "\n"},
    };
    for (const Case& k : cases) EXPECT_EQ(convert(k.in, c), k.out) << k.in;
}

TEST(CsvTable, ColumnsByNumberHeaderDetectedDigitsAndGrowth) {
    TableConversion c = conversion("J2000", "J2000");
    c.roles.radec = {{"1", "2"}};
    c.roles.sollong = {"3"};
    // No header: the first record's role fields are numbers.  Equal epochs
    // change nothing.
    EXPECT_EQ(convert("360.00,-0.0,1\n", c), "360.00,-0.0,1\n");
    // A header of numbers' names is kept.
    EXPECT_EQ(convert("a,d,s\n10.5,+1.25,7\n", c), "a,d,s\n10.5,+1.25,7\n");
    // The counts: a header and a row of missing values are copied.
    StringSource in("a,d,s\n10.5,+1.25,7\n,,\n");
    StringSink out;
    const ConversionCounts counts = convert_table(in, out, c, "t");
    EXPECT_EQ(counts.lines, 3u);
    EXPECT_EQ(counts.converted, 1u);
    EXPECT_EQ(counts.copied, 2u);
    // --digits: more decimals; a padded field grows past its width.
    c.digits = 3;
    EXPECT_EQ(convert("  9.5| 1.0|7\n", c), "9.500|1.000|7.000\n");
}

// A field keeps its own sign style; a negative one that turns positive
// takes that of its column's last positive field ('+' or none, none before
// any).  B1950 moves a declination at alpha = 180 north by about 0.28
// degrees, at alpha = 0 south.
TEST(CsvTable, EachFieldKeepsItsSignStyle) {
    TableConversion c = conversion("J2000", "B1950");
    c.roles.radec = {{"ra", "dec"}};
    // Each row's declination as written: '+', '-' or 'd' (a digit first).
    auto signs = [&](const std::string& rows) {
        std::string kinds;
        for (const std::string& line : lines(convert("ra,dec\n" + rows, c))) {
            if (line.empty() || line == "ra,dec") continue;
            const char first = split(line, ',')[1][0];
            kinds.push_back(first == '+' || first == '-' ? first : 'd');
        }
        return kinds;
    };
    EXPECT_EQ(signs("180.0,-0.1\n"), "d");  // no style seen yet: none
    EXPECT_EQ(signs("10.0,+5.0\n180.0,-0.1\n20.0,5.0\n"), "++d");
    EXPECT_EQ(signs("10.0,5.0\n180.0,-0.1\n0.0,+0.1\n"), "dd-");
}

// The solar longitude the radiants are moved to is written into the sollong
// column: one outside 0 to 360 degrees is refused before anything is
// written (1e100 once filled the field with bytes that were no number).
TEST(CsvTable, DriftTargetWithinTheCircle) {
    TableConversion c = conversion("J2000", "J2000");
    c.roles.radec = {{"ra", "dec"}};
    c.roles.sollong = {"sol"};
    const std::string in = "ra,dec,sol,dra,ddec\n112.5,32.5,261.0,1.0,-0.1\n";
    for (const double to : {0.0, 360.0}) {
        c.drift = TableDrift{{"dra", "ddec"}, DriftUnit::per_degree, to};
        EXPECT_NO_THROW(convert(in, c)) << to;
    }
    const std::pair<double, std::string> refused[] = {
        {std::nan(""), "the solar longitude to move the radiants to is not a number"},
        {1e100, "the solar longitude to move the radiants to: a solar longitude must lie within 0 to 360 degrees"},
        {-0.5, "the solar longitude to move the radiants to: a solar longitude must lie within 0 to 360 degrees"},
    };
    for (const auto& [to, message] : refused) {
        c.drift = TableDrift{{"dra", "ddec"}, DriftUnit::per_degree, to};
        StringSource source(in);
        StringSink out;
        try {
            convert_table(source, out, c, "t");
            ADD_FAILURE() << "no error for " << to;
        } catch (const TableError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
        EXPECT_EQ(out.bytes(), "");
    }
}

// The ranges of the angles: a longitude may carry a sign, and is written
// back from 0 to 360; one past -360 or 360, a latitude past 90 and an
// inclination outside 0 to 180 are refused at their field.
TEST(CsvTable, AngleRanges) {
    TableConversion c = conversion("J2000", "J2000");
    c.roles.radec = {{"1", "2"}};
    c.roles.orbit = {{"3", "4", "5"}};
    c.digits = 1;
    EXPECT_EQ(convert("-10.0,-90.0,-360.0,360.0,180.0\n", c), "350.0,-90.0,0.0,0.0,180.0\n");
    const std::pair<std::string, std::string> refused[] = {
        {"-360.5,0,1,2,3\n", "t:1:1: \"-360.5\" is outside -360 to 360 degrees"},
        {"1,-90.01,1,2,3\n", "t:1:3: \"-90.01\" is outside -90 to 90 degrees"},
        {"1,2,1,360.1,3\n", "t:1:7: \"360.1\" is outside -360 to 360 degrees"},
        {"1,2,1,2,-0.5\n", "t:1:9: \"-0.5\" is outside 0 to 180 degrees"},
        {"1,2,1,2,180.5\n", "t:1:9: \"180.5\" is outside 0 to 180 degrees"},
    };
    for (const auto& [in, message] : refused) {
        try {
            convert(in, c);
            ADD_FAILURE() << "no error for " << in;
        } catch (const BadFieldError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

TEST(TableErrors, ReportedAtFileLineColumn) {
    TableConversion c = conversion("J2000", "B1950");
    c.roles.radec = {{"ra", "dec"}};
    struct Case {
        std::string in;
        std::string message;
    };
    const Case cases[] = {
        {"ra,dec\n1,2\n3,\n", "t:3:3: right ascension and declination go together: this value is missing where "
                              "the others of the row are given"},
        {"ra,dec\n1,2\n3,x4\n", "t:3:3: \"x4\" is not a number"},
        {"ra,dec\n1,\"2\n", "t:2:3: a quoted field is not closed before the end of the input"},
        {"ra,dec,name\n1,2,\"a\nb\"\n3,\n", "t:4:3: right ascension and declination go together: this value is missing "
                                      "where the others of the row are given"},
        {"ra,dec\n1\n", "t:2:2: the row has 1 fields, no column 2"},
        {"ra,dec\n10.5,+90.5\n", "t:2:6: \"+90.5\" is outside -90 to 90 degrees"},
    };
    for (const Case& k : cases) {
        StringSource in(k.in);
        StringSink out;
        try {
            convert_table(in, out, c, "t");
            ADD_FAILURE() << "no error for " << k.in;
        } catch (const BadFieldError& e) {
            EXPECT_EQ(std::string(e.what()), k.message);
        }
    }
    const std::pair<std::string, std::string> columns[] = {
        {"ra,dec,ra\n1,2,3\n", "t has 2 columns named \"ra\" (1, 3): name it by its number"},
        {"alpha,delta\n1,2\n", "t has no column named \"ra\": name a column by its header name or its number from 1"},
        {"ra,dec,ra\n1,2,3\n", "t has 2 columns named \"ra\" (1, 3): name it by its number"},
    };
    {
        // Nothing to convert is an error, not a copy.
        StringSource in("ra,dec\n1,2\n");
        StringSink out;
        try {
            convert_table(in, out, conversion("J2000", "B1950"), "t");
            ADD_FAILURE() << "no error without columns";
        } catch (const TableError& e) {
            EXPECT_EQ(std::string(e.what()), "t: a csv table has no columns converted by default: name the columns to convert");
        }
    }
    for (const auto& [in, message] : columns) {
        StringSource source(in);
        StringSink out;
        try {
            convert_table(source, out, c, "t");
            ADD_FAILURE() << "no error for " << in;
        } catch (const TableError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

// The quick fixed notation against glibc's printf, which rounds the binary
// value exactly: values near halves of the last decimal, large and small,
// negative ones that round to zero.
TEST(FieldNumbers, WrittenAsPrintfRoundsThem) {
    std::uint64_t state = 12345;
    auto next = [&] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    char mine[64], reference[64];
    for (int k = 0; k < 200000; ++k) {
        const int decimals = k % 13;
        double v = (next() - 0.3) * std::pow(10.0, k % 7);
        if (k % 5 == 0) v = (std::round(v * std::pow(10.0, decimals)) + 0.5) / std::pow(10.0, decimals);
        const std::size_t n = tables::write_number(mine, v, {decimals, false, k % 2 == 0}, false);
        std::snprintf(reference, sizeof reference, k % 2 == 0 ? "%+.*f" : "%.*f", decimals, v);
        std::string expected = reference;
        // A value that rounds to zero is written without its minus.
        if (expected.find_first_of("123456789") == std::string::npos && expected[0] == '-')
            expected = (k % 2 == 0 ? "+" : "") + expected.substr(1);
        ASSERT_EQ(std::string(mine, n), expected) << v << " with " << decimals;
    }
    EXPECT_EQ(std::string(mine, tables::write_number(mine, 359.999996, {5, false, false}, true)), "0.00000");
    EXPECT_EQ(std::string(mine, tables::write_number(mine, 1.25e-7, {3, true, false}, false)), "1.250e-07");
}

// Fields of many decimals, as pandas' to_csv writes a double: the
// converted value against ERFA's FK5 to FK4, written with the field's own
// decimals up to 20 (the 20th digit is where a double's 17 significant
// digits end from 0.0001 up) and rounded as printf rounds the binary value.
TEST(FieldNumbers, ManyDecimalsConvertedAndWrittenWithTwentyAtMost) {
    const double a0 = 0.3229969683490472, d0 = 0.00932557740944677;
    double r = 0.0, d = 0.0, dr = 0.0, dd = 0.0;
    eraFk54z(a0 * ERFA_DD2R, d0 * ERFA_DD2R, 1950.0, &r, &d, &dr, &dd);
    TableConversion c = conversion("J2000", "B1950");
    c.roles.radec = {{"ra", "dec"}};
    const std::string out = convert("ra,dec\n0.3229969683490472,0.00932557740944677\n", c);
    const std::string row = out.substr(out.find('\n') + 1);
    const std::string ra = row.substr(0, row.find(',')), dec = row.substr(row.find(',') + 1, row.size() - row.find(',') - 2);
    EXPECT_EQ(ra.size() - ra.find('.') - 1, 16u) << row;
    EXPECT_EQ(dec.size() - dec.find('.') - 1, 17u) << row;
    // ERFA's FK5 to FK4 (no proper motion) against the program's frame rotation: 1e-7 degree.
    EXPECT_NEAR(std::stod(ra), wrap(r * ERFA_DR2D), 1e-7) << row;
    EXPECT_NEAR(std::stod(dec), d * ERFA_DR2D, 1e-7) << row;
    EXPECT_LT(std::stod(dec), -0.26) << row;

    char mine[64], reference[128];
    for (int decimals : {15, 16, 17, 20, 21, 61, 100, 100000}) {
        for (double v : {-0.26908912345678901, 359.99999999999999, 1e-19, 123.456, 1e60}) {
            const std::size_t n = tables::write_number(mine, v, {decimals, false, false}, false);
            std::snprintf(reference, sizeof reference, "%.*f", std::min(decimals, 20), v);
            if (v == 1e60) std::snprintf(reference, sizeof reference, "%.*e", std::min(decimals, 20), v);
            ASSERT_EQ(std::string(mine, n), reference) << v << " with " << decimals;
        }
    }
    // A field's count of decimals as read stops at what is ever written.
    const std::string long_field = "1." + std::string(100000, '5');
    EXPECT_EQ(tables::read_field_number(long_field)->decimals, tables::max_written_decimals);
}

TEST(TableReader, FieldsWithTheirPlaces) {
    StringSource in("id,name,q\n1,\"two\nlines\", 0.5\n2,,0.7\n");
    TableReader reader(in, "t");
    EXPECT_EQ(reader.format(), TableFormat::csv);
    EXPECT_EQ(reader.column("q"), 2u);
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.field(1).text, "two\nlines");
    EXPECT_EQ(reader.field(2).text, "0.5");
    EXPECT_EQ(reader.field(2).line, 3u);
    EXPECT_EQ(reader.field(2).column, 9u);
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.line(), 4u);
    EXPECT_EQ(reader.field(1).text, "");
    EXPECT_FALSE(reader.next());

    StringSource gmn(fixture("traj_summary_fixture.txt"));
    TableReader g(gmn, "g");
    EXPECT_EQ(g.format(), TableFormat::gmn);
    EXPECT_EQ(g.column_names().size(), 86u);
    EXPECT_EQ(g.column("Sol lon"), 5u);
    EXPECT_THROW(g.column("Beginning"), TableError);
    ASSERT_TRUE(g.next());
    EXPECT_EQ(g.field(g.column("RAgeo")).text, "321.76912");
    EXPECT_EQ(g.line(), 5u);

    // MDC: each field named by the header text above it (names of two
    // words included), values without their quotes and padding, a blank
    // field empty; e from 1 - q/a where it is blank.
    StringSource mdc(fixture("streamfulldata_fixture.txt"));
    TableReader m(mdc, "m");
    EXPECT_EQ(m.format(), TableFormat::mdc);
    const std::vector<std::string> names(m.column_names().begin(), m.column_names().end());
    EXPECT_EQ(names, (std::vector<std::string>{"LP", "IAUNo", "AdNo", "Code", "shower name", "activity", "s",
                                               "LaSun", "Ra", "De", "dRa", "dDe", "Vg", "a", "q", "e", "peri", "node",
                                               "inc", "N", "Group", "CG", "Parent body", "Remarks", "Ote",
                                               "References", "LT", "SD"}));
    const TableRoleColumns roles = m.resolve({});
    ASSERT_TRUE(m.next());
    EXPECT_EQ(m.field(m.column("shower name")).text, "alpha Capricornids");
    EXPECT_EQ(m.line(), 74u);
    EXPECT_EQ(m.field(m.column("e")).text, "");
    EXPECT_DOUBLE_EQ(m.eccentricity(roles).value(), 1.0 - 0.602 / 2.618);
    ASSERT_TRUE(m.next());
    EXPECT_EQ(m.eccentricity(roles), std::optional<double>(0.768));
    for (int k = 0; k < 6; ++k) ASSERT_TRUE(m.next());
    EXPECT_EQ(m.field(m.column("Code")).text, "CAP");
    EXPECT_EQ(m.eccentricity(roles), std::nullopt);  // no e, a or q
}

// The format's own columns found for a program that reads them.
TEST(TableReader, ResolvesTheFormatsColumns) {
    StringSource ufo(fixture("ufoorbit_fixture.csv"));
    TableReader u(ufo, "u");
    EXPECT_EQ(u.format(), TableFormat::ufoorbit);
    const TableRoleColumns c = u.resolve({});
    ASSERT_EQ(c.orbit.size(), 1u);
    EXPECT_EQ(c.orbit[0], (std::array<std::size_t, 3>{21, 22, 23}));
    EXPECT_EQ(c.radec.size(), 2u);
    EXPECT_EQ(c.date, std::optional<std::size_t>(3));
    ASSERT_TRUE(u.next());
    EXPECT_EQ(u.field(c.orbit[0][2]).text, "23.4120");
    EXPECT_EQ(u.field(u.column("_q")).text, "0.1415");

    StringSource csv("id;q;e\n1;0.5;0.9\n");
    TableReader r(csv, "c");
    TableRoles named;
    named.orbit = {{"4", "5", "6"}};
    EXPECT_EQ(r.resolve(named).orbit.size(), 1u);  // numbers are checked on the rows
    named.orbit = {{"peri", "node", "i"}};
    EXPECT_THROW(r.resolve(named), TableError);
}


// Appended columns in each format's own style: a csv header name quoted as
// RFC 4180 asks; gmn's three header lines extended and the field padded
// like its neighbours; mdc's name above its field and the rulers carried
// on.  The fields see the unrounded converted values.
TEST(AppendedColumns, EachFormatInItsOwnStyle) {
    TableConversion c = conversion("J2000", "B1950");
    c.roles.radec = {{"ra", "dec"}};
    c.appended.columns = {{"note, a", "", 0}};
    double seen = 0.0;
    c.appended.fields = [&](const TableRow& row, std::span<std::string> fields) {
        if (!row.value(1)) return;
        seen = *row.value(1);
        fields[0] = "x\"y";
    };
    EXPECT_EQ(convert("name,ra,dec\nGEM,112.5,32.5\n,,\n", c),
              "name,ra,dec,\"note, a\"\nGEM,111.7,32.6,\"x\"\"y\"\n,,,\n");
    double r = 0.0, d = 0.0, dr = 0.0, dd = 0.0;
    eraFk54z(112.5 * ERFA_DD2R, 32.5 * ERFA_DD2R, 1950.0, &r, &d, &dr, &dd);
    EXPECT_NEAR(seen, r * ERFA_DR2D, 1e-9);

    // gmn: the header and the first row of the summary.
    const auto g = lines(fixture("traj_summary_fixture.txt"));
    const std::string gmn = g[0] + "\n" + g[1] + "\n" + g[2] + "\n" + g[3] + "\n" + g[4] + "\n";
    TableConversion same = conversion("", "J2000");
    same.appended.columns = {{"Code", "", 3}, {"dLam", "deg", 7}};
    same.appended.fields = [](const TableRow&, std::span<std::string> fields) {
        fields[0] = "GEM";
        fields[1] = "-1.25";
    };
    const auto h = lines(convert(gmn, same));
    EXPECT_EQ(h[0], g[0]);
    EXPECT_EQ(h[1], g[1] + "; Code;  dLam  ");
    EXPECT_EQ(h[2], g[2] + ";     ;   deg  ");
    EXPECT_EQ(h[3], g[3] + "; ----; -------");
    EXPECT_EQ(h[4], g[4] + ";  GEM;   -1.25");

    // mdc: the names line, the rulers and the first row of the list; a
    // field wide enough to carry the rulers past their end (571 bytes).
    const auto m = lines(fixture("streamfulldata_fixture.txt"));
    const std::string mdc = m[70] + "\n" + m[71] + "\n" + m[72] + "\n" + m[73] + "\n";
    same.appended.columns = {{"Sun-centred", "", 40}};
    same.appended.fields = [](const TableRow& row, std::span<std::string> fields) {
        fields[0] = std::string(row.field(3).text);
    };
    const auto n = lines(convert(mdc, same));
    ASSERT_EQ(m[73].size(), 540u);
    EXPECT_EQ(n[0], m[70] + " Sun-centred");  // at byte 542, over the field's value
    EXPECT_EQ(n[1], m[71] + "       580");
    EXPECT_EQ(n[2], m[72] + "123456789012");
    EXPECT_EQ(n[3], m[73] + "|\"CAP" + std::string(37, ' ') + "\"");
}


std::string strip_plus(const std::string& s) {
    const std::string t = trim(s);
    return !t.empty() && t[0] == '+' ? t.substr(1) : t;
}

// GMN's CSV export (rows made from the summary's own rows under the export's
// real header, and the export's own example row): GMN data on J2000 with the
// summary's roles, so each converted field is the summary's converted field.
TEST(GmnCsvTable, ConvertsAsTheSummaryDoes) {
    const std::string csv = fixture("gmn_export_fixture.csv");
    StringSource source(csv);
    TableReader reader(source, "g.csv");
    EXPECT_EQ(reader.format(), TableFormat::gmn_csv);
    const TableRoleColumns roles = reader.resolve({});
    EXPECT_EQ(roles.radec, (std::vector<std::array<std::size_t, 2>>{{7, 9}}));
    EXPECT_EQ(roles.orbit, (std::vector<std::array<std::size_t, 3>>{{29, 31, 27}}));
    EXPECT_EQ(roles.date, std::optional<std::size_t>(1));
    EXPECT_EQ(roles.q, std::optional<std::size_t>(37));
    EXPECT_EQ(roles.vg, std::optional<std::size_t>(15));

    const auto a = lines(convert(csv, conversion("", "date")));
    const auto s = lines(convert(fixture("traj_summary_fixture.txt"), conversion("", "date")));
    EXPECT_EQ(a[0], lines(csv)[0]);
    for (std::size_t row = 2; row + 1 < a.size(); ++row) {
        const auto f = split(a[row], ','), g = split(s[row + 2], ';');
        for (const int c : gmn_roles) EXPECT_EQ(strip_plus(f[c - 1]), strip_plus(g[c - 1])) << row << " " << c;
    }
    // The example row: empty fields (no shower) pass.
    EXPECT_EQ(a[1].substr(0, 66), lines(csv)[1].substr(0, 66));
}

// RMS and UKMON's established showers: a '#' header line of names separated
// by '|', padded names.
TEST(RmsTable, ReadsAsNamedColumns) {
    const std::string in = fixture("rms_showers_fixture.txt");
    StringSource source(in);
    TableReader reader(source, "s");
    EXPECT_EQ(reader.format(), TableFormat::csv);
    EXPECT_EQ(reader.column("IAU No"), 0u);
    EXPECT_EQ(reader.column("Sol max"), 4u);
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.field(reader.column("Shower Name")).text, "Geminids");
    TableConversion c = conversion("J2000", "B1950");
    c.roles.radec = {{"RA", "Dec"}};
    c.roles.sollong = {"Sol max"};
    const auto a = lines(in), b = lines(convert(in, c));
    EXPECT_EQ(a[0], b[0]);
    for (std::size_t row = 1; row < 3; ++row) {
        const auto f = split(a[row], '|'), g = split(b[row], '|');
        double r = 0.0, d = 0.0, dr = 0.0, dd = 0.0;
        eraFk54z(std::stod(f[6]) * ERFA_DD2R, std::stod(f[7]) * ERFA_DD2R, 1950.0, &r, &d, &dr, &dd);
        expect_printed(g[6], wrap(r * ERFA_DR2D), true, "RA");
        expect_printed(g[7], d * ERFA_DR2D, false, "Dec");
        for (const std::size_t k : {0u, 1u, 2u, 3u, 5u, 8u, 9u, 10u, 11u}) EXPECT_EQ(f[k], g[k]);
    }
}


// keep: the columns stay as they were, with no equinox record (they are
// still on the file's own), and the converted values are appended, named
// NAME_EPOCH, written as the fields they come from.
TEST(KeptColumns, AppendedBesideTheOriginals) {
    TableConversion c = conversion("J2000", "B1950");
    c.roles.radec = {{"ra", "dec"}};
    c.keep = true;
    EXPECT_EQ(convert("name,ra,dec\nGEM,112.5,+32.5\nX,,\n", c),
              "name,ra,dec,ra_B1950,dec_B1950\nGEM,112.5,+32.5,111.7,+32.6\nX,,,,\n");
    const std::string in = fixture("streamfulldata_fixture.txt");
    c = conversion("", "B1950");
    c.keep = true;
    const std::string converted = convert(in, conversion("", "B1950"));
    const auto a = lines(in), b = lines(convert(in, c)), d = lines(converted);
    for (std::size_t k = 0; k < 70; ++k) EXPECT_EQ(a[k], b[k]);
    EXPECT_EQ(b[70].substr(a[70].size()), " Ra_B1950   De_B1950   LaSun_B1950   peri_B1950   node_B1950   inc_B1950");
    for (std::size_t row = 73; row + 1 < a.size(); ++row) {
        ASSERT_EQ(b[row].substr(0, a[row].size()), a[row]);
        const auto f = split(b[row].substr(a[row].size() + 1), '|'), g = split(d[row], '|');
        // Ra, De, LaSun, peri, node, inc: the converted file's values.
        const std::size_t from[] = {8, 9, 7, 16, 17, 18};
        for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(trim(f[k]), trim(g[from[k]])) << row << " " << k;
    }
}

}  // namespace
}  // namespace eqconv
