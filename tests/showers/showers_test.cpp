// Shower association: the engine against a transcription of the GMN rule
// written here over every row with no index (hand-made meteors on the edge
// of each criterion, two showers competing, the window across 0/360, and
// meteors drawn round the real table's rows); the established list's drift
// against ERFA; a real GMN summary cut down, associated in place, through
// B1950 and back; and each refusal.
#include "eqconv/drift.hpp"
#include "eqconv/showers.hpp"
#include "eqconv/tables.hpp"

#include <erfa.h>
#include <erfam.h>

#include "fixtures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace eqconv {
namespace {

using test_tables::fixture;

ShowerTable table_of(const std::string& text, std::string_view name = "ref") {
    StringSource in(text, 5);
    return ShowerTable::read(in, name);
}

// The rule as the GMN table's header states it: a row holds when the
// meteor is within W of its solar longitude (on the circle), within its
// dispersion x F (or R) of its sun-centred radiant and within P percent of
// its Vg; the best row has the smallest |dL|/W + d/limit + dVg%/P, the first
// in the table on a tie.  Distances here from unit vectors (atan2 of the
// cross and dot products), not the engine's haversine.
struct Criteria {
    double w = 1.0, f = 1.0, p = 10.0;
    double r = 0.0;  // 0: Disp x F
};

double arc_deg(double lon1, double lat1, double lon2, double lat2) {
    double a[3], b[3], c[3];
    eraS2c(lon1 * ERFA_DD2R, lat1 * ERFA_DD2R, a);
    eraS2c(lon2 * ERFA_DD2R, lat2 * ERFA_DD2R, b);
    eraPxp(a, b, c);
    return std::atan2(eraPm(c), eraPdp(a, b)) * ERFA_DR2D;
}

std::int64_t transcribed(const ShowerTable& t, const ShowerMeteor& m, const Criteria& c) {
    std::int64_t best = -1;
    double best_score = 0.0;
    for (std::size_t k = 0; k < t.rows().size(); ++k) {
        const ShowerRow& row = t.rows()[k];
        double dl = std::fmod(std::abs(m.sollong_deg - row.sollong_deg), 360.0);
        if (dl > 180.0) dl = 360.0 - dl;
        const double limit = c.r > 0.0 ? c.r : row.dispersion_deg * c.f;
        const double dv = 100.0 * std::abs(m.vg_kms - row.vg_kms) / row.vg_kms;
        if (!(dl <= c.w && dv <= c.p)) continue;
        const double d = arc_deg(m.lon_deg - m.sollong_deg, m.lat_deg, row.lon_deg, row.lat_deg);
        if (!(d <= limit)) continue;
        const double score = dl / c.w + d / limit + dv / c.p;
        // Scores equal but for the rounding of the two formulas are a tie.
        if (best < 0 || score < best_score - 1e-12) {
            best = static_cast<std::int64_t>(k);
            best_score = score;
        }
    }
    return best;
}

ShowerCriteria engine(const Criteria& c) {
    ShowerCriteria e;
    e.sol_window_deg = c.w;
    e.disp_factor = c.f;
    e.vg_percent = c.p;
    if (c.r > 0.0) e.radius_deg = c.r;
    return e;
}

// Sun-centred longitude s at solar longitude L: the meteor's lambda.
ShowerMeteor at(double sollong, double sce_lon, double lat, double vg) {
    return {sollong, std::fmod(sce_lon + sollong, 360.0), lat, vg};
}

// Rows made by hand in the GMN layout.  AAA and BBB are 3 degrees apart on
// one day; CCC and DDD sit on either side of 0/360; DDD has no dispersion.
const std::string hand_made =
    "# Sol  SCE lon  SCE lat       Vg  Disp  IAU IAU\n"
    " 10.0  200.000   10.000   30.000  2.00    1 AAA\n"
    " 10.0  203.000   10.000   30.000  2.00    2 BBB\n"
    "359.8  100.000  -20.000   60.000  1.00    3 CCC\n"
    "  0.2  150.000   45.000   20.000   nan    4 DDD\n";

TEST(ShowerAssociation, HandMadeMeteorsOnEachEdgeAgreeWithTheRule) {
    const ShowerTable t = table_of(hand_made);
    const double e = 1e-7;  // well above rounding, well below any criterion
    struct Case {
        const char* what;
        ShowerMeteor m;
        Criteria c;
        const char* code;  // "": sporadic
    } cases[] = {
        {"on the row", at(10.0, 200.0, 10.0, 30.0), {}, "AAA"},
        {"window edge inside", at(11.0 - e, 200.0, 10.0, 30.0), {}, "AAA"},
        {"window edge outside", at(11.0 + e, 200.0, 10.0, 30.0), {}, ""},
        {"wider window", at(11.5, 200.0, 10.0, 30.0), {2.0}, "AAA"},
        {"dispersion inside", at(10.0, 200.0, 12.0 - e, 30.0), {}, "AAA"},
        {"dispersion outside", at(10.0, 200.0, 12.0 + e, 30.0), {}, ""},
        {"dispersion x F", at(10.0, 200.0, 12.5, 30.0), {1.0, 1.5}, "AAA"},
        {"fixed radius", at(10.0, 200.0, 12.5, 30.0), {1.0, 1.0, 10.0, 2.6}, "AAA"},
        {"Vg 10% above", at(10.0, 200.0, 10.0, 33.0 - e), {}, "AAA"},
        {"Vg beyond 10%", at(10.0, 200.0, 10.0, 33.0 + e), {}, ""},
        {"Vg 10% below", at(10.0, 200.0, 10.0, 27.0 + e), {}, "AAA"},
        {"Vg within P", at(10.0, 200.0, 10.0, 35.0), {1.0, 1.0, 20.0}, "AAA"},
        {"nearer AAA", at(10.0, 201.4, 10.0, 30.0), {}, "AAA"},
        {"nearer BBB", at(10.0, 201.6, 10.0, 30.0), {}, "BBB"},
        {"tie: the first row", at(10.0, 201.5, 10.0, 30.0), {}, "AAA"},
        {"across 0/360, meteor after", at(0.5, 100.0, -20.0, 60.0), {}, "CCC"},
        {"across 0/360, meteor at 360", at(360.0, 100.0, -20.0, 60.0), {}, "CCC"},
        {"across 0/360, out", at(0.9, 100.0, -20.0, 60.0), {}, ""},
        {"no dispersion: no match", at(359.5, 150.0, 45.0, 20.0), {}, ""},
        {"no dispersion, fixed radius", at(359.5, 150.0, 45.5, 20.0), {1.0, 1.0, 10.0, 1.0}, "DDD"},
    };
    for (const Case& c : cases) {
        const ShowerAssociation a(t, engine(c.c));
        const std::int64_t got = a.match(c.m);
        EXPECT_EQ(got, transcribed(t, c.m, c.c)) << c.what;
        EXPECT_EQ(got < 0 ? std::string() : t.rows()[static_cast<std::size_t>(got)].code, c.code) << c.what;
    }
    // A tie goes to the first row in the table's order, whichever it is.
    std::string swapped = hand_made;
    const std::size_t aaa = swapped.find(" 10.0  200");
    const std::size_t bbb = swapped.find(" 10.0  203");
    const std::string line_a = swapped.substr(aaa, bbb - aaa);
    swapped.erase(aaa, line_a.size());
    swapped.insert(swapped.find("359.8"), line_a);
    const ShowerTable s = table_of(swapped);
    EXPECT_EQ(s.rows()[static_cast<std::size_t>(ShowerAssociation(s, {}).match(at(10.0, 201.5, 10.0, 30.0)))].code,
              "BBB");
    // A value that is not finite, or a meteor without Vg against rows with
    // one: sporadic.
    const ShowerAssociation a(t, {});
    EXPECT_EQ(a.match(at(10.0, 200.0, 10.0, std::nan(""))), -1);
    EXPECT_EQ(a.match({std::nan(""), 0.0, 0.0, 30.0}), -1);
}

// The index by solar longitude against the rule over every row, on meteors
// drawn round the rows of the real table (near the edges of all three
// criteria, across 0/360), for the default criteria and wider ones.
TEST(ShowerAssociation, IndexedGmnTableAgreesWithTheRuleOverEveryRow) {
    const ShowerTable t = ShowerTable::gmn();
    ASSERT_EQ(t.rows().size(), 36123u);
    EXPECT_EQ(t.name(), "gmn 2023-05-18");
    std::mt19937_64 random(20230518);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<std::size_t> pick(0, t.rows().size() - 1);
    for (const Criteria& c : {Criteria{}, Criteria{3.0, 1.0, 20.0, 2.0}}) {
        const ShowerAssociation a(t, engine(c));
        int members = 0;
        for (int k = 0; k < 2000; ++k) {
            const ShowerRow& row = t.rows()[pick(random)];
            const double sollong = std::fmod(row.sollong_deg + 1.3 * c.w * unit(random) + 360.0, 360.0);
            const ShowerMeteor m = at(sollong, row.lon_deg + 3.0 * unit(random),
                                      std::clamp(row.lat_deg + 3.0 * unit(random), -90.0, 90.0),
                                      row.vg_kms * (1.0 + 0.15 * unit(random)));
            const std::int64_t got = a.match(m);
            ASSERT_EQ(got, transcribed(t, m, c)) << k;
            members += got >= 0;
        }
        EXPECT_GT(members, 200);  // the draws reach inside the showers, not only round them
    }
}

// The established list: the radiant at Sol max drifted by dRA, dDec per
// degree of solar longitude, the window Sol begin to Sol end, a fixed
// radius of 3 degrees.  The drifted radiant's ecliptic place from ERFA.
TEST(ShowerReferences, EstablishedListDriftsItsRadiantWithinItsWindow) {
    const ShowerTable t = table_of(fixture("established_showers_cut.csv"), "established.csv");
    ASSERT_EQ(t.kind(), ShowerReferenceKind::established);
    ASSERT_EQ(t.rows().size(), 2u);
    // Told apart by its '|' also below a comment line of its own.
    EXPECT_EQ(table_of("# established showers\n" + fixture("established_showers_cut.csv")).kind(),
              ShowerReferenceKind::established);
    const ShowerAssociation a(t, {});
    EXPECT_EQ(a.radius(), std::optional<double>(3.0));
    const auto gem_at = [](double sollong, double dlat) {
        // GEM: 113.5, 32.3 at 262, drift 1.15, -0.16 per degree.
        const double step = sollong - 262.0;
        double lon = 0.0, lat = 0.0;
        eraEqec06(ERFA_DJ00, 0.0, (113.5 + 1.15 * step) * ERFA_DD2R, (32.3 - 0.16 * step) * ERFA_DD2R, &lon, &lat);
        return ShowerMeteor{sollong, lon * ERFA_DR2D, lat * ERFA_DR2D + dlat, 33.8};
    };
    EXPECT_EQ(a.match(gem_at(250.0, 2.95)), 0);
    EXPECT_EQ(a.match(gem_at(250.0, 3.05)), -1);
    EXPECT_EQ(a.match(gem_at(240.0, 0.0)), 0);  // Sol begin and Sol end held
    EXPECT_EQ(a.match(gem_at(273.0, 0.0)), 0);
    EXPECT_EQ(a.match(gem_at(239.9, 0.0)), -1);
    EXPECT_EQ(a.match(gem_at(273.1, 0.0)), -1);
    ShowerCriteria wide;
    wide.radius_deg = 5.0;
    EXPECT_EQ(ShowerAssociation(t, wide).match(gem_at(250.0, 4.5)), 0);
}

// The IAU MDC list as a reference: each row a shower at LaSun, its radiant
// drifted by its daily dRa, dDe to the meteor's solar longitude (ERFA gives
// the drifted radiant's ecliptic place), within 5 degrees of LaSun by
// default and 3 degrees of the radiant; rows of status below 0 left out.
TEST(ShowerReferences, MdcListDriftsEachRowDaily) {
    const std::string list = fixture("iau_mdc_streamfulldata_2022.txt");
    const ShowerTable t = table_of(list, "streamfulldata.txt");
    ASSERT_EQ(t.kind(), ShowerReferenceKind::mdc);
    ASSERT_EQ(t.rows().size(), 20u);
    const ShowerAssociation a(t, {});
    EXPECT_EQ(a.window(), 5.0);
    // GEM's first row: LaSun 262.1, Ra 113.2, De 32.5, dRa 1.02, dDe -0.15
    // a day, Vg 34.58.
    const auto gem_at = [](double sollong, double dlat) {
        const double days = (sollong - 262.1) / sun_mean_rate_deg_per_day;
        double lon = 0.0, lat = 0.0;
        eraEqec06(ERFA_DJ00, 0.0, (113.2 + 1.02 * days) * ERFA_DD2R, (32.5 - 0.15 * days) * ERFA_DD2R, &lon, &lat);
        return ShowerMeteor{sollong, lon * ERFA_DR2D, lat * ERFA_DR2D + dlat, 34.58};
    };
    const auto code = [&](const ShowerAssociation& with, const ShowerMeteor& m) {
        const std::int64_t k = with.match(m);
        return k < 0 ? std::string() : t.rows()[static_cast<std::size_t>(k)].code;
    };
    EXPECT_EQ(a.match(gem_at(265.0, 0.0)), 18);  // on the first row's drifted radiant
    EXPECT_EQ(code(a, gem_at(262.1, 2.5)), "GEM");
    EXPECT_EQ(code(a, gem_at(268.0, 0.0)), "");  // 5.9 and 6.4 degrees from the two rows' LaSun
    ShowerCriteria wide;
    wide.sol_window_deg = 7.0;
    EXPECT_EQ(code(ShowerAssociation(t, wide), gem_at(268.0, 0.0)), "GEM");
    // A row of status -2 (removed from the list) takes no part.
    std::string removed = list;
    const std::size_t gem = removed.find("\"00019\"|\"00004\"");
    ASSERT_NE(gem, std::string::npos);
    const std::size_t status = removed.find("|\" 1\"|", gem);
    removed.replace(status, 6, "|\"-2\"|");
    const ShowerTable fewer = table_of(removed);
    ASSERT_EQ(fewer.rows().size(), 19u);
    // The meteor now goes to GEM's other row, at LaSun 261.6.
    const std::int64_t k = ShowerAssociation(fewer, {}).match(gem_at(265.0, 0.0));
    ASSERT_GE(k, 0);
    EXPECT_EQ(fewer.rows()[static_cast<std::size_t>(k)].sollong_deg, 261.6);
}

std::string associate(const std::string& input, const TableShowerAssociation& a, const ShowerTable& reference,
                      std::vector<ShowerCount>* counts = nullptr) {
    StringSource in(input, 7);
    StringSink out;
    associate_table(in, out, a, reference, "t", counts);
    return out.bytes();
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::stringstream in(s);
    for (std::string p; std::getline(in, p, sep);) parts.push_back(p);
    return parts;
}

std::string trim(const std::string& s) {
    const std::size_t a = s.find_first_not_of(" \r\n");
    return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(" \r\n") - a + 1);
}

// The data rows of a gmn summary, split into fields.
std::vector<std::vector<std::string>> gmn_rows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : split(text, '\n'))
        if (!trim(line).empty() && trim(line)[0] != '#') rows.push_back(split(line, ';'));
    return rows;
}

// A real GMN summary cut down: only the two code fields of each row and the
// first line change; each row's shower is the rule's for its own Sol lon,
// LAMgeo, BETgeo and Vgeo.  GMN filled the file's codes with its own
// version of the table: most agree (the rows cut here were picked where
// they do and where they do not).
TEST(TableAssociation, RealGmnSummaryRewrittenInPlace) {
    const std::string input = fixture("traj_summary_201812_cut.txt");
    const ShowerTable gmn = ShowerTable::gmn();
    std::vector<ShowerCount> counts;
    const std::string output = associate(input, {}, gmn, &counts);

    const std::string first = "# Summary generated on 2022-03-17 05:57:45.815994 UTC";
    ASSERT_EQ(output.substr(0, output.find('\n')), first + " [eqconv: showers gmn 2023-05-18, W 1, F 1, P 10]");
    const auto in_rows = gmn_rows(input);
    const auto out_rows = gmn_rows(output);
    ASSERT_EQ(in_rows.size(), 13u);
    ASSERT_EQ(out_rows.size(), in_rows.size());
    const ShowerAssociation a(gmn, {});
    std::vector<std::string> codes;
    int agree = 0;
    for (std::size_t r = 0; r < in_rows.size(); ++r) {
        for (std::size_t f = 0; f < in_rows[r].size(); ++f) {
            if (f == 3 || f == 4) {
                EXPECT_EQ(out_rows[r][f].size(), in_rows[r][f].size()) << r;  // the width kept
            } else {
                EXPECT_EQ(out_rows[r][f], in_rows[r][f]) << r << " " << f;
            }
        }
        const ShowerMeteor m{std::stod(in_rows[r][5]), std::stod(in_rows[r][11]), std::stod(in_rows[r][13]),
                             std::stod(in_rows[r][15])};
        const std::int64_t k = transcribed(gmn, m, {});
        EXPECT_EQ(a.match(m), k);
        const std::string no = k < 0 ? "-1" : std::to_string(gmn.rows()[static_cast<std::size_t>(k)].iau_no);
        const std::string code = k < 0 ? "..." : gmn.rows()[static_cast<std::size_t>(k)].code;
        EXPECT_EQ(trim(out_rows[r][3]), no) << r;
        EXPECT_EQ(trim(out_rows[r][4]), code) << r;
        codes.push_back(code);
        agree += trim(in_rows[r][4]) == code;
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"...", "ORN", "...", "GEM", "MON", "...", "COM", "THA", "M25Y1", "EHY",
                                               "DZT", "ORS", "JLL"}));
    EXPECT_EQ(agree, 6);
    // The summary: showers in order of first appearance, sporadics last.
    ASSERT_EQ(counts.size(), 11u);
    EXPECT_EQ(counts.front().code, "ORN");
    EXPECT_EQ(counts.back().iau_no, -1);
    EXPECT_EQ(counts.back().members, 3u);

    // Associated again: the record replaced, not added; the same bytes.
    EXPECT_EQ(associate(output, {}, gmn), output);
}

// The same summary converted to B1950 by the table conversion gets the same
// showers: its recorded equinox is taken as the radiants' epoch; and the
// association's record goes before the equinox record, so that converting
// the result back keeps it.
TEST(TableAssociation, B1950RoundTripGivesTheSameShowers) {
    const std::string input = fixture("traj_summary_201812_cut.txt");
    const ShowerTable gmn = ShowerTable::gmn();
    TableConversion to_b1950;
    to_b1950.to = "B1950";
    StringSource in(input);
    StringSink b1950;
    convert_table(in, b1950, to_b1950, "t");
    const std::string associated = associate(b1950.bytes(), {}, gmn);
    EXPECT_NE(associated.find("[eqconv: showers gmn 2023-05-18, W 1, F 1, P 10] [eqconv: equinox B1950]"),
              std::string::npos);
    const auto j2000_rows = gmn_rows(associate(input, {}, gmn));
    const auto b1950_rows = gmn_rows(associated);
    ASSERT_EQ(b1950_rows.size(), j2000_rows.size());
    for (std::size_t r = 0; r < j2000_rows.size(); ++r) {
        EXPECT_NE(b1950_rows[r][11], j2000_rows[r][11]);  // the radiant did move
        EXPECT_EQ(b1950_rows[r][3], j2000_rows[r][3]) << r;
        EXPECT_EQ(b1950_rows[r][4], j2000_rows[r][4]) << r;
    }
    // Told the wrong equinox, the association refuses.
    TableShowerAssociation wrong;
    wrong.from = "J2000";
    EXPECT_THROW(associate(b1950.bytes(), wrong, gmn), TableError);

    // A csv of right ascensions and declinations on B1950, solar longitudes
    // on J2000: the rows' J2000 places and their B1950 ones (ERFA's FK5 to
    // FK4) get the same showers.
    std::string j2000_csv = "sol,ra,dec,vg,no,code\n", b1950_csv = j2000_csv;
    for (const auto& row : gmn_rows(input)) {
        const double ra = std::stod(row[7]), dec = std::stod(row[9]);
        double r = 0.0, d = 0.0, dr = 0.0, dd = 0.0;
        eraFk54z(ra * ERFA_DD2R, dec * ERFA_DD2R, 1950.0, &r, &d, &dr, &dd);
        char line[160];
        std::snprintf(line, sizeof line, "%s,%.6f,%.6f,%s,,\n", trim(row[5]).c_str(), ra, dec, trim(row[15]).c_str());
        j2000_csv += line;
        std::snprintf(line, sizeof line, "%s,%.6f,%.6f,%s,,\n", trim(row[5]).c_str(), eraAnp(r) * ERFA_DR2D,
                      d * ERFA_DR2D, trim(row[15]).c_str());
        b1950_csv += line;
    }
    TableShowerAssociation csv;
    csv.roles.radec = {{"ra", "dec"}};
    csv.roles.sollong = {"sol"};
    csv.vg = "vg";
    csv.code_columns = {{"no", "code"}};
    csv.from = "J2000";
    const auto codes_of = [](const std::string& text) {
        std::vector<std::string> codes;
        for (const std::string& line : split(text, '\n')) {
            const auto f = split(line, ',');
            codes.push_back(f.size() > 5 ? f[4] + "," + f[5] : f.size() > 4 ? f[4] : "");
        }
        return codes;
    };
    const auto j2000_codes = codes_of(associate(j2000_csv, csv, gmn));
    csv.from = "B1950";
    csv.sollong_from = "J2000";
    EXPECT_EQ(codes_of(associate(b1950_csv, csv, gmn)), j2000_codes);
    EXPECT_EQ(j2000_codes[2], "256,ORN");  // a csv's sporadic leaves the fields empty
    EXPECT_EQ(j2000_codes[1], "");
}

// Without columns of its own to fill (a csv not naming them, or --keep),
// the two columns are appended by the table writer in the format's style,
// every other byte kept.
TEST(TableAssociation, AppendedColumns) {
    const ShowerTable gmn = ShowerTable::gmn();
    TableShowerAssociation a;
    a.roles.ecliptic = {{"lam", "bet"}};
    a.roles.sollong = {"sol"};
    a.vg = "vg";
    a.from = "J2000";
    EXPECT_EQ(associate("sol,lam,bet,vg\n257.8,106.23,10.72,33.4\n257.8,300,-20,40\n", a, gmn),
              "sol,lam,bet,vg,iau_no,iau_code\n257.8,106.23,10.72,33.4,4,GEM\n257.8,300,-20,40,,\n");

    // A GMN summary keeping its own codes: the two new fields end each row,
    // and hold what the association in place writes.
    const std::string input = fixture("traj_summary_201812_cut.txt");
    TableShowerAssociation keep;
    keep.keep = true;
    const auto kept = gmn_rows(associate(input, keep, gmn));
    const auto in_place = gmn_rows(associate(input, {}, gmn));
    const auto own = gmn_rows(input);
    ASSERT_EQ(kept.size(), own.size());
    for (std::size_t r = 0; r < kept.size(); ++r) {
        ASSERT_EQ(kept[r].size(), own[r].size() + 2);
        EXPECT_TRUE(std::equal(own[r].begin(), own[r].end() - 1, kept[r].begin())) << r;
        EXPECT_EQ(trim(kept[r][own[r].size()]), trim(in_place[r][3])) << r;
        EXPECT_EQ(trim(kept[r][own[r].size() + 1]), trim(in_place[r][4])) << r;
    }
}

TEST(TableAssociation, Refusals) {
    const ShowerTable gmn = ShowerTable::gmn();
    const std::string csv = "sol,lam,bet,vg,no,code\n257.8,106.23,10.72,33.4,,\n";
    TableShowerAssociation a;
    a.roles.ecliptic = {{"lam", "bet"}};
    a.roles.sollong = {"sol"};
    a.vg = "vg";
    a.code_columns = {{"no", "code"}};
    const auto message = [&](const std::string& input, const TableShowerAssociation& with) -> std::string {
        try {
            associate(input, with, gmn);
        } catch (const Error& e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_EQ(message(csv, a),
              "t is a csv table, which does not say the equinox of its columns: name the epoch of its radiants");
    a.from = "J2000";
    EXPECT_EQ(associate(csv, a, gmn), "sol,lam,bet,vg,no,code\n257.8,106.23,10.72,33.4,4,GEM\n");
    struct Case {
        std::string input;
        std::string error;
    } cases[] = {
        {"sol,lam,bet,vg,no,code\n257.8,106.23,abc,33.4,,\n", "t:2:14: \"abc\" is not a number"},
        {"sol,lam,bet,vg,no,code\n257.8,106.23,95,33.4,,\n", "t:2:14: a latitude or declination beyond 90 degrees"},
        {"sol,lam,bet,vg,no,code\n400,106.23,10,33.4,,\n", "t:2:1: a solar longitude outside -360 to 360 degrees"},
        {"sol,lam,bet,vg,no,code\n257.8,106.23,10,-3,,\n", "t:2:17: a negative velocity"},
        {"sol,lam,bet,vg,no\n257.8,106.23,10,30,\n", "t has no column named \"code\": name a column by its header name or its number from 1"},
    };
    for (const Case& c : cases) EXPECT_EQ(message(c.input, a), c.error);
    // The rows before a bad one are written.
    StringSource in("sol,lam,bet,vg,no,code\n257.8,106.23,10.72,33.4,,\n1,2,x,4,,\n");
    StringSink out;
    EXPECT_THROW(associate_table(in, out, a, gmn, "t"), BadFieldError);
    EXPECT_EQ(out.bytes(), "sol,lam,bet,vg,no,code\n257.8,106.23,10.72,33.4,4,GEM\n");

    TableShowerAssociation both = a;
    both.keep = true;
    EXPECT_EQ(message(csv, both), "the codes are either kept or written into named columns, not both");
    TableShowerAssociation no_vg = a;
    no_vg.vg.clear();
    EXPECT_EQ(message(csv, no_vg), "t: name the column of Vg, the geocentric velocity");
    TableShowerAssociation twice = a;
    twice.code_columns = {{"no", "vg"}};
    EXPECT_EQ(message(csv, twice), "t: a column is named for more than one value");
    std::string dated = fixture("traj_summary_201812_cut.txt");
    dated.insert(dated.find('\n'), " [eqconv: equinox date]");
    EXPECT_EQ(message(dated, {}), "t was converted to the equinox of each row's date: convert it to one equinox first");

    // References and criteria.
    const auto reference_error = [](const std::string& text) -> std::string {
        try {
            table_of(text);
        } catch (const ShowerError& e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_EQ(reference_error("# only comments\n"), "ref holds no shower to associate with");
    EXPECT_EQ(reference_error(" 10.0  200.000   10.000   30.000  2.00    1\n"),
              "ref:1:43: a row of the GMN shower table has seven columns (Sol, SCE lon, SCE lat, Vg, Disp, IAU No, "
              "IAU code), this one 6");
    EXPECT_EQ(reference_error(" 10.0  200.000   10.000   30.000  -2.0    1 AAA\n"), "ref:1:35: a negative value");
    EXPECT_EQ(reference_error(" 10.0  200.000   95.000   30.000  2.00    1 AAA\n"),
              "ref:1:18: an ecliptic latitude must lie within -90 to 90 degrees");
    EXPECT_EQ(reference_error("# IAU No|IAU Code|Shower Name|Sol begin|Sol max|Sol end|RA|Dec|dRA|dDec\n"),
              "ref: the established showers list has no column \"Vg\"");
    EXPECT_EQ(reference_error("# IAU No|IAU Code|Shower Name|Sol begin|Sol max|Sol end|RA|Dec|dRA|dDec|Vg|Reference\n"
                              "4|GEM|Geminids|240|262|273|113.5|132.3|1.15|-0.16|33.8|x\n"),
              "ref:2:34: a declination must lie within -90 to 90 degrees");
    ShowerCriteria bad;
    bad.sol_window_deg = 0.0;
    EXPECT_THROW(ShowerAssociation(gmn, bad), ShowerError);
    bad = {};
    bad.vg_percent = -1.0;
    EXPECT_THROW(ShowerAssociation(gmn, bad), ShowerError);
}

}  // namespace
}  // namespace eqconv
