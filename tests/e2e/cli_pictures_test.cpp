// The map and activity commands through the real program: activity's csv
// byte for byte, a B1950 table counted on J2000, rows without a radiant
// skipped and counted, an output replaced only when complete, and the
// refusals.  (The pictures themselves are looked at in tests/plots.)
#include "program.hpp"

#include <gtest/gtest.h>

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
