// The dcrit command through the real program: its pairs against the
// library's pair functions called here, symmetry and zero for identical
// orbits, a B1950 table against a J2000 one (the same as converting it
// first with 'eqconv table'), the selections, and the refusals and errors.
#include "fixtures.hpp"
#include "program.hpp"

#include "eqconv/d_criteria.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace eqconv::e2e {
namespace {

// A GMN trajectory summary of four meteors, with the columns dcrit reads
// (the rows end in LF and each later line begins with CR, as GMN writes
// them).
const std::string gmn =
    "# Summary generated on 2021-03-21 04:05:06.123456 UTC\n"
    "\r# Unique trajectory  ; Sol lon ;  RAgeo  ;  DECgeo ;  Vgeo  ;    e    ;    i    ;   peri  ;   node  ;    q    \n"
    "\r#    (identifier)    ;  (deg)  ;  (deg)  ;  (deg)  ; (km/s) ;         ;  (deg)  ;  (deg)  ;  (deg)  ;   (AU)  \n"
    "\r#--------------------+---------+---------+---------+--------+---------+---------+---------+---------+---------\n"
    "\r 20181213_224511_GEM1;261.97812;112.74133;+32.49012;33.87612; 0.896112; 23.41201;324.30512;261.97812; 0.141512\n"
    "\r 20181214_012000_GEM2;262.10000;113.00000;+32.30000;34.10000; 0.899000; 22.90000;324.90000;262.10000; 0.139000\n"
    "\r 20190812_084512_PER1;139.61201; 48.23412;+58.11213;59.11021; 0.952101;113.01231;151.51201;139.61201; 0.947121\n"
    "\r 20210320_031500_SPO1;359.99912;359.99981; -0.00012;20.12011; 0.552101;  0.00012; 90.51201;269.51201; 0.947121\n"
    "\r";

// The orbits of that file, as the pair functions take them.
const std::vector<OrbitShape> gmn_orbits = {
    {0.141512, 0.896112, 324.30512, 261.97812, 23.41201},
    {0.139000, 0.899000, 324.90000, 262.10000, 22.90000},
    {0.947121, 0.952101, 151.51201, 139.61201, 113.01231},
    {0.947121, 0.552101, 90.51201, 269.51201, 0.00012},
};
const std::vector<std::string> gmn_ids = {"20181213_224511_GEM1", "20181214_012000_GEM2", "20190812_084512_PER1",
                                          "20210320_031500_SPO1"};

// A csv of three orbits with the same column names; the second has no
// name (its line number stands for it), the third has nodes 180 degrees
// and more away from the others' and is retrograde.
const std::string csv =
    "name,q,e,peri,node,i\n"
    "Geminids,0.1400,0.8960,324.30,261.90,23.40\n"
    ",0.9500,0.9000,150.00,139.00,113.00\n"
    "Retro,0.5000,0.3000,10.00,85.00,179.90\n";
const std::vector<OrbitShape> csv_orbits = {
    {0.14, 0.896, 324.30, 261.90, 23.40},
    {0.95, 0.90, 150.00, 139.00, 113.00},
    {0.50, 0.30, 10.00, 85.00, 179.90},
};
const std::vector<std::string> csv_ids = {"Geminids", "3", "Retro"};
const std::vector<std::string> csv_roles = {"--orbit=peri,node,i", "--q=q", "--e=e"};

struct Line {
    std::string a, b;
    double d;
};

std::vector<Line> lines_of(const std::string& out) {
    std::vector<Line> lines;
    std::istringstream s(out);
    std::string line;
    while (std::getline(s, line)) {
        const std::size_t t1 = line.find('\t');
        const std::size_t t2 = line.find('\t', t1 + 1);
        lines.push_back({line.substr(0, t1), line.substr(t1 + 1, t2 - t1 - 1), std::stod(line.substr(t2 + 1))});
    }
    return lines;
}

e2e::Run dcrit(const std::vector<std::string>& options, const Sandbox& box) {
    std::vector<std::string> args{"dcrit"};
    args.insert(args.end(), options.begin(), options.end());
    return run_eqconv(args, "", box);
}

std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(CliDcrit, EveryPairAsThePairFunctionsGiveIt) {
    Sandbox box;
    box.write("a.csv", csv);
    box.write("g.txt", gmn);
    for (const auto& [name, criterion] :
         {std::pair{"sh", DCriterion::southworth_hawkins}, std::pair{"d", DCriterion::drummond},
          std::pair{"h", DCriterion::jopek}}) {
        SCOPED_TRACE(name);
        const e2e::Run r = dcrit(with(csv_roles, {"--criterion=" + std::string(name), "--from-a=J2000", "--digits=12",
                                             "a.csv", "g.txt"}),
                            box);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const std::vector<Line> lines = lines_of(r.out);
        ASSERT_EQ(lines.size(), csv_orbits.size() * gmn_orbits.size());
        for (std::size_t i = 0; i < csv_orbits.size(); ++i)
            for (std::size_t j = 0; j < gmn_orbits.size(); ++j) {
                const Line& l = lines[i * gmn_orbits.size() + j];
                EXPECT_EQ(l.a, csv_ids[i]);
                EXPECT_EQ(l.b, gmn_ids[j]);
                // Written with 12 decimals.
                EXPECT_NEAR(l.d, d_criterion(criterion, csv_orbits[i], gmn_orbits[j]), 6e-13);
            }
    }
}

// D_N from radiants given on the ecliptic, against the pair function.
TEST(CliDcrit, EncountersFromEclipticRadiants) {
    Sandbox box;
    box.write("r.csv",
              "name,lam,bet,vg,sol\n"
              "GEM,109.5,10.4,33.9,262.0\n"
              "GEM2,110.1,10.2,34.4,263.1\n"
              "QUA,283.0,62.0,40.2,283.2\n");
    const std::vector<Encounter> encounters = {
        {109.5, 10.4, 33.9, 262.0}, {110.1, 10.2, 34.4, 263.1}, {283.0, 62.0, 40.2, 283.2}};
    const e2e::Run r = dcrit({"--criterion=n", "--ecliptic=lam,bet", "--vg=vg", "--sollong=sol", "--from-a=J2000",
                              "--digits=12", "r.csv"},
                             box);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<Line> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 3u);
    const std::size_t pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(lines[k].d, d_valsecchi(encounters[pairs[k][0]], encounters[pairs[k][1]]), 6e-13) << k;
}

TEST(CliDcrit, SymmetricAndZeroForTheSameOrbitsAndNoSelfPairs) {
    Sandbox box;
    box.write("g.txt", gmn);
    box.write("same.txt", gmn);
    for (const std::string criterion : {"sh", "d", "h", "n"}) {
        SCOPED_TRACE(criterion);
        const e2e::Run ab = dcrit({"--criterion=" + criterion, "g.txt", "same.txt"}, box);
        const e2e::Run ba = dcrit({"--criterion=" + criterion, "same.txt", "g.txt"}, box);
        const e2e::Run within = dcrit({"--criterion=" + criterion, "g.txt"}, box);
        ASSERT_EQ(ab.status, 0) << ab.err;
        ASSERT_EQ(within.status, 0) << within.err;
        const std::vector<Line> x = lines_of(ab.out);
        const std::vector<Line> y = lines_of(ba.out);
        const std::vector<Line> w = lines_of(within.out);
        ASSERT_EQ(x.size(), 16u);
        ASSERT_EQ(w.size(), 6u);  // each pair once, none with itself
        std::size_t k = 0;
        for (std::size_t i = 0; i < 4; ++i)
            for (std::size_t j = 0; j < 4; ++j) {
                EXPECT_EQ(x[i * 4 + j].d, y[j * 4 + i].d);
                if (i == j) {
                    EXPECT_EQ(x[i * 4 + j].d, 0.0);
                }
                if (i < j) {
                    EXPECT_EQ(w[k].a, gmn_ids[i]);
                    EXPECT_EQ(w[k].b, gmn_ids[j]);
                    EXPECT_EQ(w[k].d, x[i * 4 + j].d);
                    ++k;
                }
            }
    }
}

// A table given on B1950 is compared with a J2000 one after bringing the
// latter to B1950; the same as converting it first with 'eqconv table'
// (which then records the equinox, read by dcrit as the table's own).
TEST(CliDcrit, OnOneEquinoxAsWhenConvertedFirst) {
    Sandbox box;
    box.write("a.csv", csv);
    box.write("g.txt", gmn);
    e2e::Run r = run_eqconv({"table", "--to=B1950", "--digits=12", "-q", "g.txt", "-o", "g1950.txt"}, "", box);
    ASSERT_EQ(r.status, 0) << r.err;
    const e2e::Run converted = dcrit(with(csv_roles, {"--from-a=B1950", "--digits=12", "a.csv", "g1950.txt"}), box);
    const e2e::Run direct = dcrit(with(csv_roles, {"--from-a=B1950", "--digits=12", "a.csv", "g.txt"}), box);
    const e2e::Run unconverted = dcrit(with(csv_roles, {"--from-a=J2000", "--digits=12", "a.csv", "g.txt"}), box);
    ASSERT_EQ(converted.status, 0) << converted.err;
    ASSERT_EQ(direct.status, 0) << direct.err;
    const std::vector<Line> x = lines_of(converted.out);
    const std::vector<Line> y = lines_of(direct.out);
    const std::vector<Line> z = lines_of(unconverted.out);
    ASSERT_EQ(x.size(), 12u);
    ASSERT_EQ(y.size(), 12u);
    double largest_change = 0.0;
    for (std::size_t k = 0; k < x.size(); ++k) {
        // The orbits are rounded to 12 decimals in g1950.txt.
        EXPECT_NEAR(x[k].d, y[k].d, 1e-10) << k;
        largest_change = std::max(largest_change, std::abs(y[k].d - z[k].d));
    }
    // Left on J2000, the orbits of A would be 0.7 degree off in node.
    EXPECT_GT(largest_change, 1e-3);

    // D_N: the radiants, velocities and solar longitudes of one table with
    // those of the other.  'eqconv table' moves RA and Dec on the FK4 and
    // FK5 equators, dcrit the ecliptic direction: the two routes differ by
    // a fraction of an arcsecond, a few 1e-6 in D.
    const e2e::Run n_converted = dcrit({"--criterion=n", "--digits=12", "g1950.txt", "g.txt"}, box);
    const e2e::Run n_direct = dcrit({"--criterion=n", "--digits=12", "g1950.txt", "g1950.txt"}, box);
    ASSERT_EQ(n_converted.status, 0) << n_converted.err;
    const std::vector<Line> u = lines_of(n_converted.out);
    const std::vector<Line> v = lines_of(n_direct.out);
    ASSERT_EQ(u.size(), 16u);
    for (std::size_t k = 0; k < u.size(); ++k) EXPECT_NEAR(u[k].d, v[k].d, 5e-6) << k;
}

TEST(CliDcrit, BelowAndNearest) {
    Sandbox box;
    box.write("g.txt", gmn);
    box.write("a.csv", csv);
    e2e::Run r = dcrit({"--below=0.5", "g.txt"}, box);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, gmn_ids[0] + "\t" + gmn_ids[1] + "\t0.014760\n");

    // The nearest two of each row of A, in increasing D.
    r = dcrit(with(csv_roles, {"--nearest=2", "--from-a=J2000", "a.csv", "g.txt"}), box);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<Line> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 6u);
    for (std::size_t i = 0; i < csv_orbits.size(); ++i) {
        std::vector<std::pair<double, std::size_t>> all;
        for (std::size_t j = 0; j < gmn_orbits.size(); ++j)
            all.emplace_back(d_southworth_hawkins(csv_orbits[i], gmn_orbits[j]), j);
        std::sort(all.begin(), all.end());
        for (std::size_t k = 0; k < 2; ++k) {
            EXPECT_EQ(lines[2 * i + k].a, csv_ids[i]);
            EXPECT_EQ(lines[2 * i + k].b, gmn_ids[all[k].second]);
            EXPECT_NEAR(lines[2 * i + k].d, all[k].first, 5e-7);
        }
    }
}

TEST(CliDcrit, RefusalsAndErrors) {
    Sandbox box;
    box.write("a.csv", csv);
    box.write("g.txt", gmn);
    box.write("bad.csv", "name,q,e,peri,node,i\nA,0.14,0.9,324,262,23\nB,,0.9,324,262,23\nC,0.2,x1,1,2,3\n");
    box.write("skip.csv", "name,q,e,peri,node,i\nA,0.14,0.9,324,262,23\nB,,0.9,324,262,23\nC,0.2,None,1,2,3\n");
    box.write("incl.csv", "name,q,e,peri,node,i\nA,0.14,0.9,324,262,183\n");
    box.write("huge.csv", "name,q,e,peri,node,i\nA,1e200,1e200,324,262,23\nB,0.1,0.9,324,262,23\n");
    box.write("node.csv", "name,q,e,peri,node,i\nA,0.14,0.9,324,400,23\n");
    box.write("sol.csv", "name,lon,lat,vg,sol\nA,100,10,30,2451545.5\n");
    std::string unreadable = gmn;
    unreadable.insert(unreadable.find('\n'), " [eqconv: equinox J2000.5.5]");
    box.write("unreadable.txt", unreadable);
    const std::string bad_epoch =
        "bad epoch \"J2000.5.5\": a Julian epoch is written J and a year, such as J2000 or J2026.95; write a year "
        "such as 1950, B1950, J2000, J2026.95, a date 2026-12-14[T06:30] or JD2461023.5\n";
    e2e::Run r = run_eqconv({"table", "--to=date", "-q", "g.txt", "-o", "date.txt"}, "", box);
    ASSERT_EQ(r.status, 0) << r.err;

    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const std::string try_help = "Try 'eqconv dcrit --help' for more information.\n";
    const Case cases[] = {
        // A csv says nothing of its equinox.
        {with(csv_roles, {"a.csv", "g.txt"}), 2,
         "eqconv: a.csv is a csv table, which does not say its equinox: give it with '--from-a'\n" + try_help},
        {{"date.txt"}, 2,
         "eqconv: date.txt was converted to the equinox of each row's date: convert it to one equinox first\n" +
             try_help},
        {{"--from-a=B1950", "date.txt"}, 1,
         "eqconv: date.txt records that it was converted to the equinox \"date\", not \"B1950\": refused\n"},
        {with(csv_roles, {"--from-a=J2000", "bad.csv"}), 1, "eqconv: bad.csv:4:7: \"x1\" is not a number\n"},
        // An equinox recorded that cannot be read is named with its file.
        {{"unreadable.txt"}, 1, "eqconv: unreadable.txt: invalid equinox recorded in the file: " + bad_epoch},
        {{"--from-a=J2000", "unreadable.txt"}, 1,
         "eqconv: unreadable.txt: invalid equinox recorded in the file: " + bad_epoch},
        {with(csv_roles, {"--from-a=J2000", "incl.csv"}), 1,
         "eqconv: incl.csv:2:20: an inclination outside 0 to 180 degrees\n"},
        // An angle beyond a turn is a wrong column (here a Julian date named
        // as the solar longitude) or a bad value.
        {with(csv_roles, {"--from-a=J2000", "node.csv"}), 1,
         "eqconv: node.csv:2:16: an angle outside -360 to 360 degrees\n"},
        {{"--criterion=n", "--ecliptic=lon,lat", "--vg=vg", "--sollong=sol", "--from-a=J2000", "sol.csv"}, 1,
         "eqconv: sol.csv:2:13: an angle outside -360 to 360 degrees\n"},
        {{"--from-a=J2000", "a.csv"}, 1, "eqconv: a.csv has no column of perihelion distance: name it with '--q'\n"},
        {{"--criterion=x", "g.txt"}, 2, "eqconv: invalid criterion 'x': sh, d, h or n\n" + try_help},
        {{"--nearest=0", "g.txt"}, 2,
         "eqconv: invalid number of pairs '0' for '--nearest': a whole number from 1\n" + try_help},
        {{"g.txt", "g.txt", "g.txt"}, 2, "eqconv: at most two tables are compared\n" + try_help},
        // Sizes no orbit has, whose squares would overflow into a D of nan.
        {with(csv_roles, {"--from-a=J2000", "huge.csv"}), 1,
         "eqconv: huge.csv:2:3: a perihelion distance outside 0 to 1000 au\n"},
        {with(csv_roles, {"--from-a=J2000", "--groups", "a.csv", "g.txt"}), 2,
         "eqconv: option '--groups' takes one table\n" + try_help},
        {{"--groups", "g.txt"}, 2, "eqconv: option '--groups' needs '--below'\n" + try_help},
        {{"--below=0.1", "--groups", "--count", "g.txt"}, 2,
         "eqconv: option '--groups' cannot be given with '--count' or '--nearest'\n" + try_help},
        {{"--min-members=3", "g.txt"}, 2, "eqconv: option '--min-members' is for '--groups'\n" + try_help},
        {{"--below=0.1", "--groups", "--min-members=0", "g.txt"}, 2,
         "eqconv: invalid number of orbits '0' for '--min-members': a whole number from 1\n" + try_help},
        {{"--q-b=q", "g.txt"}, 2, "eqconv: option '--q-b' is for a second table\n" + try_help},
        {{"--id=nothing", "g.txt"}, 1,
         "eqconv: g.txt has no column named \"nothing\": name a column by its header name or its number from 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        r = dcrit(c.args, box);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }

    // Rows with a value missing are left out and counted.
    r = dcrit(with(csv_roles, {"--from-a=J2000", "skip.csv", "g.txt"}), box);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "eqconv: skip.csv: 2 rows skipped: a value needed is missing\n");
    EXPECT_EQ(lines_of(r.out).size(), 4u);
}

// Ten orbits differing only in q, so that D_SH is the difference of q:
// row 1 is reached by a core of each group and joins that of row 2, the
// first in table order; numbers follow the first member of each group.
const std::string q_line =
    "label,q,e,peri,node,i\n"
    "far,5.0,0.5,100,200,30\n"
    "border,1.045,0.5,100,200,30\n"
    "p1,1.13,0.5,100,200,30\n"
    "q1,0.90,0.5,100,200,30\n"
    "q2,0.96,0.5,100,200,30\n"
    "q3,0.92,0.5,100,200,30\n"
    "q4,0.94,0.5,100,200,30\n"
    "p2,1.15,0.5,100,200,30\n"
    "p3,1.17,0.5,100,200,30\n"
    "p4,1.19,0.5,100,200,30\n";

TEST(CliDcrit, GroupsAndCount) {
    Sandbox box;
    box.write("line.csv", q_line);
    const std::vector<std::string> roles = with(csv_roles, {"--from-a=J2000", "--below=0.1"});
    e2e::Run r = dcrit(with(roles, {"--groups", "--min-members=4", "line.csv"}), box);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "far\t-1\nborder\t0\np1\t0\nq1\t1\nq2\t1\nq3\t1\nq4\t1\np2\t0\np3\t0\np4\t0\n");
    // Single linkage: the border orbit joins the two.
    r = dcrit(with(roles, {"--groups", "line.csv"}), box);
    EXPECT_EQ(r.out, "far\t-1\nborder\t0\np1\t0\nq1\t0\nq2\t0\nq3\t0\nq4\t0\np2\t0\np3\t0\np4\t0\n");
    r = dcrit(with(roles, {"line.csv"}), box);
    const std::size_t pairs = lines_of(r.out).size();
    EXPECT_EQ(pairs, 6u + 6u + 2u);  // within each four, and border with q2 and p1
    r = dcrit(with(roles, {"--count", "line.csv"}), box);
    EXPECT_EQ(r.out, std::to_string(pairs) + "\n");
    r = dcrit(with(roles, {"--count", "--from-b=J2000", "line.csv", "line.csv"}), box);
    EXPECT_EQ(r.out, std::to_string(2 * pairs + 10) + "\n");
}

// Identifiers: a column named, per table; a UFOOrbit row by its unit and
// local time, not by _Version (the same on every row).
TEST(CliDcrit, IdentifiersAndRolesOfEachTable) {
    Sandbox box;
    box.write("a.csv", csv);
    // B with its own column names and an identifier in its last column.
    box.write("b.csv",
              "Q,E,w,n,inc,key\n"
              "0.1400,0.8960,324.30,261.90,23.40,G\n"
              "0.5000,0.3000,10.00,85.00,179.90,R\n");
    e2e::Run r = dcrit(with(csv_roles, {"--from-a=J2000", "--from-b=J2000", "--q-b=Q", "--e-b=E", "--orbit-b=w,n,inc",
                                        "--id-b=key", "--id-a=1", "--below=0.5", "a.csv", "b.csv"}),
                       box);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Geminids\tG\t0.000000\nRetro\tR\t0.000000\n");

    box.write("u.csv",
              "_Version,_#,_localtime,_mjd,_sol,_ID1,_amag,_ra_o,_dc_o,_ra_t,_dc_t,_elng,_elat,_vo,_vi,_vg,_vs,_a,_q,_e,"
              "_p,_peri,_node,_incl,_stream\n"
              "R0118,1,_20101213_223411,55543.940406,261.97812,_(UNIFIED),-2.31,112.7413,32.4901,112.9012,32.4333,"
              "109.5153,10.4201,35.12,34.91,33.87,36.12,1.3612,0.1415,0.8961,1.5882,324.3051,261.9781,23.4120,J5_GEM\n"
              "R0118,2,_20101214_012345,55544.058160,262.08201,_(UNIFIED),-2.11,112.9102,32.3451,112.9512,32.3011,"
              "109.6121,10.3122,35.02,34.81,33.91,36.02,1.3512,0.1420,0.8951,1.5812,324.1120,262.0820,23.5120,J5_GEM\n");
    r = dcrit({"--from-a=J2000", "--orbit=_peri,_node,_incl", "--q=_q", "--e=_e", "u.csv"}, box);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.rfind('\t')), "_(UNIFIED)/_20101213_223411\t_(UNIFIED)/_20101214_012345");
}

// The real IAU MDC list leaves e blank where it gives a and q (the first
// alpha Capricornids row): e = 1 - q/a there, and the row takes part.
TEST(CliDcrit, BlankEccentricityFromSemiMajorAxis) {
    Sandbox box;
    box.write("mdc.txt", test_tables::fixture("streamfulldata_fixture.txt"));
    const e2e::Run r = dcrit({"--below=1", "mdc.txt"}, box);
    ASSERT_EQ(r.status, 0) << r.err;
    const OrbitShape cap000{0.602, 1.0 - 0.602 / 2.618, 266.67, 128.9, 7.68};  // a 2.618, q 0.602
    const OrbitShape cap001{0.550, 0.768, 273.3, 122.3, 7.7};
    bool found = false;
    for (const Line& l : lines_of(r.out))
        if (l.a == "CAP/000" && l.b == "CAP/001") {
            found = true;
            // The library's D_SH on the same numbers; the output's last decimal.
            EXPECT_NEAR(l.d, d_southworth_hawkins(cap000, cap001), 1e-4);
        }
    EXPECT_TRUE(found) << r.out;
}

// Cuts of a real GMN summary and of the real IAU MDC list: compared with no
// option, each with its own columns and identifiers (the MDC row by
// Code/AdNo); and the groups of the GMN summary written into the summary
// itself, as a column appended by the table writer.
TEST(CliDcrit, RealGmnSummaryAgainstMdcListAndGroupsInTheTable) {
    Sandbox box;
    box.write("gmn.txt", test_tables::fixture("traj_summary_fixture.txt"));
    box.write("mdc.txt", test_tables::fixture("streamfulldata_fixture.txt"));
    e2e::Run r = dcrit({"--below=0.1", "gmn.txt", "mdc.txt"}, box);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<Line> lines = lines_of(r.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].a, "20181210030753_Pprt1");
    // GEM/000 gives a and q, its e blank: 1 - q/a.
    EXPECT_EQ(lines[0].b, "GEM/000");
    for (const Line& l : lines) EXPECT_LE(l.d, 0.1);

    r = dcrit({"--below=0.1", "--groups", "--min-members=3", "gmn.txt"}, box);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> groups;
    for (std::istringstream s(r.out); std::getline(s, groups.emplace_back());) {
        groups.back() = groups.back().substr(groups.back().find('\t') + 1);
    }
    groups.pop_back();
    r = dcrit({"--below=0.1", "--groups", "--min-members=3", "--append", "-o", "grouped.txt", "gmn.txt"}, box);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    // Each data row is the row read, then ';' and its group right-aligned.
    const std::string in = box.read("gmn.txt"), out = box.read("grouped.txt");
    std::istringstream read(in), written(out);
    std::string a, b;
    std::size_t row = 0;
    while (std::getline(read, a) && std::getline(written, b)) {
        if (a.find_first_not_of("\r ") == std::string::npos || a[a.find_first_not_of('\r')] == '#') continue;
        ASSERT_LT(row, groups.size());
        ASSERT_EQ(b.substr(0, a.size()), a);
        const std::string field = b.substr(a.size());
        EXPECT_EQ(field.substr(field.find_first_not_of("; ")), groups[row]) << b;
        ++row;
    }
    EXPECT_EQ(row, groups.size());
}

}  // namespace
}  // namespace eqconv::e2e
