// The showers command through the real program: a real GMN summary cut down
// associated into a file, its bytes the library's; --summary on standard
// error; another reference from a file; a bad row reported at
// FILE:LINE:COLUMN with the target left as it was; the usage errors.
#include "program.hpp"

#include "eqconv/showers.hpp"

#include "fixtures.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace eqconv::e2e {
namespace {

using test_tables::fixture;

// Expected bytes for the tests below, made in memory by the same library call with default
// options. The program's output is compared with them whole, so a change in a single separator or
// line end fails the test.
std::string library(const std::string& input, const ShowerTable& reference) {
    StringSource in(input);
    StringSink out;
    associate_table(in, out, {}, reference, "x");
    return out.bytes();
}

TEST(CliShowers, GmnSummaryIntoAFileWithItsSummary) {
    Sandbox box;
    const std::string gmn = fixture("traj_summary_201812_cut.txt");
    box.write("traj.txt", gmn);
    // The namespace must be written out: inside a TEST body plain Run would find the member
    // function testing::Test::Run first.
    e2e::Run r = run_eqconv({"showers", "--summary", "traj.txt", "-o", "out.txt"}, "", box);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(box.read("out.txt"), library(gmn, ShowerTable::gmn()));
    // The counts agree with each other: ten showers with one meteor each and 3 sporadics make the
    // 13 lines converted. The sporadic row keeps its two tabs around an empty number, so every row
    // has three fields.
    EXPECT_EQ(r.err,
              "eqconv: input file \"traj.txt\": 13 lines converted, 4 copied\n"
              "ORN\t256\t1\nGEM\t4\t1\nMON\t19\t1\nCOM\t20\t1\nTHA\t390\t1\nM25Y1\t9018\t1\nEHY\t529\t1\n"
              "DZT\t638\t1\nORS\t257\t1\nJLL\t644\t1\nsporadic\t\t3\n");

    // Another reference, through standard streams.
    box.write("established.csv", fixture("established_showers_cut.csv"));
    // No file operand here, so the table comes from the second argument, given as standard input,
    // and the result goes to standard output. With -q standard error must stay empty.
    r = run_eqconv({"showers", "-q", "--reference=established.csv", "--radius=2"}, gmn, box);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Only the first line is compared. The record in it names the reference file and the radius
    // given (R 2); W and P were not set on the command line.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              "# Summary generated on 2022-03-17 05:57:45.815994 UTC [eqconv: showers established.csv, W 1, R 2, P 10]");
}

TEST(CliShowers, ErrorsLeaveTheTargetAsItWas) {
    Sandbox box;
    std::string gmn = fixture("traj_summary_201812_cut.txt");
    // The second row's BETgeo made unreadable.
    const std::size_t row = gmn.find("20181210012238_ucxkx");
    // The search starts at the row found above, so an equal value in an earlier row is not hit.
    // Old and new text are both 8 characters long, which leaves every later column in place.
    const std::size_t field = gmn.find("+1.47003", row);
    gmn.replace(field, 8, "+1.4x003");
    box.write("traj.txt", gmn);
    // Known content beforehand, so that a target emptied or partly written by the failed run would
    // show.
    box.write("out.txt", "old");
    e2e::Run r = run_eqconv({"showers", "traj.txt", "-o", "out.txt"}, "", box);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "eqconv: traj.txt:6:172: \"+1.4x003\" is not a number\n");
    EXPECT_EQ(box.read("out.txt"), "old");

    // This table has neither an equinox nor the columns no and code. The first case below lacks
    // both and expects the equinox message, so that check must come first; the second names J2000
    // and gets as far as the missing column.
    box.write("m.csv", "sol,lam,bet,vg\n257.8,106.23,10.72,33.4\n");
    // Status 1 is for input that cannot be used, status 2 for a wrong command line, whose message
    // also ends with the pointer to --help.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"showers", "--ecliptic=lam,bet", "--sollong=sol", "--vg=vg", "--code-columns=no,code", "m.csv"},
         1,
         "eqconv: m.csv is a csv table, which does not say the equinox of its columns: name the epoch of its "
         "radiants\n"},
        {{"showers", "--from=J2000", "--ecliptic=lam,bet", "--sollong=sol", "--vg=vg", "--code-columns=no,code",
          "m.csv"},
         1,
         "eqconv: m.csv has no column named \"no\": name a column by its header name or its number from 1\n"},
        {{"showers", "--radius=0", "m.csv"},
         2,
         "eqconv: invalid number '0' for '--radius': write a number above 0, at most 180\n"
         "Try 'eqconv showers --help' for more information.\n"},
        {{"showers", "--radius=2", "--disp-factor=2", "m.csv"},
         2,
         "eqconv: options '--radius' and '--disp-factor' exclude each other\n"
         "Try 'eqconv showers --help' for more information.\n"},
        {{"showers", "--ecliptic=lam,bet", "m.csv"},
         2,
         "eqconv: name both the radiant ('--ecliptic' or '--radec') and '--sollong', or neither\n"
         "Try 'eqconv showers --help' for more information.\n"},
        {{"showers", "--reference=missing.txt", "m.csv"}, 1, "eqconv: cannot open input file \"missing.txt\": not found\n"},
    };
    for (const Case& c : cases) {
        r = run_eqconv(c.args, "", box);
        EXPECT_EQ(r.status, c.status) << c.args.back();
        EXPECT_EQ(r.err, c.err);
    }
}

}  // namespace
}  // namespace eqconv::e2e
