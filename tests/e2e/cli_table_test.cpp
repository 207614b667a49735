// The table command through the real program: the library's bytes to a
// file, to standard output and into a directory; the equinox record's
// refusal and --force; a bad row reported at FILE:LINE:COLUMN with the
// target left as it was; the usage errors.
#include "program.hpp"
#include "fixtures.hpp"

#include "eqconv/tables.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace eqconv::e2e {
namespace {

using test_tables::fixture;

std::string library(const std::string& input, const std::string& from, const std::string& to) {
    TableConversion c;
    c.from = from;
    c.to = to;
    StringSource in(input);
    StringSink out;
    convert_table(in, out, c, "x");
    return out.bytes();
}

TEST(CliTable, GmnToFileThenRefusedThenForced) {
    Sandbox box;
    const std::string gmn = fixture("traj_summary_fixture.txt");
    box.write("traj.txt", gmn);
    e2e::Run r = run_eqconv({"table", "--to=date", "traj.txt", "-o", "date.txt"}, "", box);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(box.read("date.txt"), library(gmn, "", "date"));

    // The converted file records its equinox: another --from is refused and
    // the target keeps what it held.
    box.write("again.txt", "old");
    r = run_eqconv({"table", "--from=J2000", "--to=B1950", "date.txt", "-o", "again.txt"}, "", box);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "eqconv: date.txt records that it was converted to the equinox \"date\", not \"J2000\": refused "
              "('--force' converts it all the same)\n");
    EXPECT_EQ(box.read("again.txt"), "old");
    r = run_eqconv({"table", "--from=J2000", "--to=B1950", "--force", "date.txt", "-o", "again.txt"}, "", box);
    EXPECT_EQ(r.status, 0) << r.err;
    // Back from the record to J2000 through standard streams.
    r = run_eqconv({"table", "--to=J2000", "-"}, box.read("date.txt"), box);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, library(box.read("date.txt"), "", "J2000"));
}

TEST(CliTable, SeveralFormatsIntoADirectory) {
    Sandbox box;
    box.write("streamfulldata.txt", fixture("streamfulldata_fixture.txt"));
    box.write("showers.csv", "name,ra,dec\nGEM,112.5,32.5\n");
    e2e::Run r = run_eqconv({"table", "--from=J2000", "--to=B1950", "-d", ".", "--radec=ra,dec", "showers.csv"}, "", box);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("is the input file"), std::string::npos) << r.err;
    std::filesystem::create_directory(box.file("out"));
    r = run_eqconv({"table", "--to=B1950", "-d", "out", "streamfulldata.txt"}, "", box);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(box.read("out/streamfulldata.txt"), library(fixture("streamfulldata_fixture.txt"), "", "B1950"));
}

TEST(CliTable, BadRowNamedAndNothingReplaced) {
    Sandbox box;
    box.write("s.csv", "name,ra,dec\nGEM,112.5,32.5\nPER,48.2,\n");
    box.write("out.csv", "before");
    const e2e::Run r = run_eqconv({"table", "--from=B1950", "--to=J2000", "--radec=ra,dec", "s.csv", "-o", "out.csv"}, "", box);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "eqconv: s.csv:3:10: right ascension and declination go together: this value is missing where the "
              "others of the row are given\n");
    EXPECT_EQ(box.read("out.csv"), "before");
}

TEST(CliTable, UsageErrors) {
    Sandbox box;
    const std::vector<std::vector<std::string>> cases = {
        {"table", "--from=J2000"},
        {"table", "--to=J2000", "--format=xls"},
        {"table", "--to=J2000", "--radec=ra"},
        {"table", "--to=J2000", "--orbit=a,b"},
        {"table", "--to=2026-13-01"},
        {"table", "--to=J2000", "--digits=16"},
        {"table", "--to=J2000", "--delimiter=x"},
    };
    for (const auto& args : cases) {
        const e2e::Run r = run_eqconv(args, "", box);
        EXPECT_EQ(r.status, 2) << args.back() << ": " << r.err;
        EXPECT_NE(r.err.find("Try 'eqconv table --help'"), std::string::npos) << r.err;
    }
    const e2e::Run help = run_eqconv({"table", "--help"}, "", box);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: eqconv table"), std::string::npos);
}

}  // namespace
}  // namespace eqconv::e2e
