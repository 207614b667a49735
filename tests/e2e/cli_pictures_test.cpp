// The map and activity commands through the real program: activity's csv
// byte for byte, a B1950 table counted on J2000, rows without a radiant
// skipped and counted, an output replaced only when complete, the
// refusals; and table's sun-centred columns.  (The pictures themselves are
// looked at in tests/plots.)
#include "program.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace eqconv::e2e {
namespace {

// Meteors of a csv table: solar longitude, radiant, velocity, shower code
// (empty: sporadic); the fourth has no radiant.
const std::string meteors =
    "sol,ra,dec,vg,code\n"
    "359.5,112.7,32.5,34.0,GEM\n"
    "0.2,112.9,32.4,34.1,GEM\n"
    "0.7,60.0,20.0,28.0,\n"
    "1.5,,,41.0,QUA\n"
    "250.0,230.1,49.5,41.0,QUA\n";
const std::vector<std::string> roles = {"--sollong=sol", "--radec=ra,dec", "--vg=vg", "--code=code"};

// A fixture of tests/plots/data, bytes as they are.
std::string read_fixture(const std::string& name) {
    std::ifstream in(std::string(PLOTS_DATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(CliActivity, CountsPerBinAndCodeAsCsv) {
    Sandbox dir;
    dir.write("m.csv", meteors);
    // Bins of 120 degrees from 0: 359.5 falls in the last; codes in byte
    // order, then the sporadics.
    e2e::Run r = run_eqconv({"activity", "--csv", "--bin=120", "--from=J2000", "--sollong=sol", "--code=code", "m.csv"},
                            "", dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "sollong,GEM,QUA,sporadic\n0,1,1,1\n120,0,0,0\n240,1,1,0\n");
    // The bin's start with the decimals of --bin; without a code column one
    // column of counts.
    r = run_eqconv({"activity", "--csv", "--bin=90.0", "--from=J2000", "--sollong=sol", "m.csv"}, "", dir);
    EXPECT_EQ(r.out, "sollong,count\n0.0,3\n90.0,0\n180.0,1\n270.0,1\n");
    // On B1950 the solar longitudes are brought to J2000 first: 359.5 and
    // 0.2 and 0.7 gain 0.7 degree and 359.5 crosses into the first bin.
    r = run_eqconv({"activity", "--csv", "--bin=90", "--from=B1950", "--sollong=sol", "m.csv"}, "", dir);
    EXPECT_EQ(r.out, "sollong,count\n0,4\n90,0\n180,1\n270,0\n");
}

TEST(CliMap, RowsWithoutARadiantAreSkippedAndCounted) {
    Sandbox dir;
    dir.write("m.csv", meteors);
    const e2e::Run r = run_eqconv(with({"map", "--color=vg", "--from=J2000", "m.csv", "-o", "map.svg"}, roles), "", dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "eqconv: m.csv: 1 row skipped: its radiant, solar longitude or velocity missing\n");
    const std::string svg = dir.read("map.svg");
    EXPECT_NE(svg.find("; 4 radiants</text>"), std::string::npos);
    EXPECT_NE(svg.find(">Vg (km/s)</text>"), std::string::npos);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

TEST(CliMap, AFailedRunLeavesTheOutputAsItWas) {
    Sandbox dir;
    dir.write("bad.csv", "sol,ra,dec\n10.0,112.7,32.5\n11.0,112.8,3x.5\n");
    dir.write("map.svg", "old");
    const e2e::Run r = run_eqconv({"map", "--from=J2000", "--sollong=sol", "--radec=ra,dec", "bad.csv", "-o", "map.svg"}, "",
                             dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "eqconv: bad.csv:3:12: \"3x.5\" is not a number\n");
    EXPECT_EQ(dir.read("map.svg"), "old");
    EXPECT_EQ(temporaries_in(dir.path()), 0);
}

// Fields of a line separated by `separator`, blanks around them trimmed.
std::vector<std::string> split(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = line.find(separator, start);
        std::string f = line.substr(start, at == std::string::npos ? std::string::npos : at - start);
        f.erase(0, f.find_first_not_of(" \r\n"));
        f.erase(f.find_last_not_of(" \r\n") + 1);
        fields.push_back(f);
        if (at == std::string::npos) return fields;
        start = at + 1;
    }
}

TEST(CliTable, SunCentredColumnsAppended) {
    Sandbox dir;
    // On J2000 the longitude from the Sun is the difference, wrapped; a row
    // without its radiant gets empty fields; nothing else changes.
    dir.write("e.csv", "sol,lam,bet\n350.0,10.0,5.0\n10.0,,\n");
    e2e::Run r = run_eqconv({"table", "-q", "--from=J2000", "--ecliptic=lam,bet", "--sollong=sol", "--sun-centred=l,b",
                             "e.csv"}, "", dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "sol,lam,bet,l,b\n350.0,10.0,5.0,20.00000,5.00000\n10.0,,,,\n");
    // On B1950 the same as the table converted to J2000 first.
    r = run_eqconv({"table", "-q", "--from=B1950", "--ecliptic=lam,bet", "--sollong=sol", "--sun-centred=l,b", "e.csv"},
                   "", dir);
    const std::vector<std::string> b1950 = split(r.out.substr(r.out.find('\n') + 1), ',');
    r = run_eqconv({"table", "-q", "--from=B1950", "--to=J2000", "--digits=9", "--ecliptic=lam,bet", "--sollong=sol",
                    "e.csv", "-o", "j.csv"}, "", dir);
    r = run_eqconv({"table", "-q", "--from=J2000", "--ecliptic=lam,bet", "--sollong=sol", "--sun-centred=l,b", "j.csv"},
                   "", dir);
    const std::vector<std::string> j2000 = split(r.out.substr(r.out.find('\n') + 1), ',');
    ASSERT_GE(b1950.size(), 5u);
    ASSERT_GE(j2000.size(), 5u);
    EXPECT_EQ(b1950[0], "350.0");  // the table stays on B1950
    EXPECT_NEAR(std::stod(b1950[3]), std::stod(j2000[3]), 1.1e-5);
    EXPECT_NEAR(std::stod(b1950[4]), std::stod(j2000[4]), 1.1e-5);
    EXPECT_NE(b1950[3], "20.00000");

    // A real GMN summary: LAMgeo - Sol lon and BETgeo, in GMN's style.
    dir.write("gmn.txt", read_fixture("gmn_201812_60rows.txt"));
    r = run_eqconv({"table", "-q", "--sun-centred=SCE lon,SCE lat", "gmn.txt"}, "", dir);
    EXPECT_EQ(r.status, 0) << r.err;
    int rows = 0;
    for (std::size_t at = 0; at < r.out.size();) {
        const std::size_t lf = r.out.find('\n', at);
        const std::string line = r.out.substr(at, lf - at);
        at = lf + 1;
        if (line.empty() || line[line.find_first_not_of('\r')] == '#') continue;
        const std::vector<std::string> f = split(line, ';');
        ASSERT_EQ(f.size(), 88u);
        double expected = std::fmod(std::stod(f[11]) - std::stod(f[5]) + 360.0, 360.0);
        EXPECT_NEAR(std::stod(f[86]), expected, 6e-6) << line;
        EXPECT_NEAR(std::stod(f[87]), std::stod(f[13]), 6e-6) << line;
        ++rows;
    }
    EXPECT_EQ(rows, 60);
    r = run_eqconv({"table", "--sun-centred=l,b", "-"}, "sol,lam,bet\n", dir);
    EXPECT_EQ(r.status, 2);
}

TEST(CliPictures, Refusals) {
    Sandbox dir;
    dir.write("m.csv", meteors);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    for (const Case& c : std::vector<Case>{
             {{"map", "--sollong=sol", "--radec=ra,dec", "m.csv"},
              2,
              "eqconv: m.csv is a csv table, which does not say its equinox: give it with '--from'\n"
              "Try 'eqconv map --help' for more information.\n"},
             {{"map", "--frame=galactic", "m.csv"},
              2,
              "eqconv: invalid value 'galactic' for '--frame': sun-centred, ecliptic or equatorial\n"
              "Try 'eqconv map --help' for more information.\n"},
             {{"map", "--to=B1950", "m.csv"},
              2,
              "eqconv: option '--to' is for ecliptic and equatorial maps: sun-centred maps are on J2000\n"
              "Try 'eqconv map --help' for more information.\n"},
             {{"map", "--from=J2000", "--radec=ra,dec", "m.csv"},
              1,
              "eqconv: m.csv has no column of solar longitude: name it with '--sollong'\n"},
             {{"map", "--from=J2000", "--sollong=sol", "--radec=ra,dec", "--color=vg", "m.csv"},
              1,
              "eqconv: m.csv has no column of geocentric velocity: name it with '--vg'\n"},
             {{"activity", "--bin=0", "m.csv"},
              2,
              "eqconv: invalid width '0' for '--bin': a number of degrees above 0, at most 360\n"
              "Try 'eqconv activity --help' for more information.\n"},
         }) {
        const e2e::Run r = run_eqconv(c.args, "", dir);
        EXPECT_EQ(r.status, c.status) << c.args[1];
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
}  // namespace eqconv::e2e
