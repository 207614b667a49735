// The table command on hostile and awkward input, through the real program:
// files whose equinox cannot be recorded, a column named for two roles,
// words after an equinox record, CR line ends, endless records, runs of
// blank lines before a header, and drifts no shower has.
#include "program.hpp"
#include "fixtures.hpp"

#include "eqconv/tables.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace eqconv::e2e {
namespace {

using test_tables::fixture;

std::string library(const std::string& input, const std::string& from, const std::string& to,
                    const TableRoles& roles = {}) {
    TableConversion c;
    c.from = from;
    c.to = to;
    c.roles = roles;
    StringSource in(input);
    StringSink out;
    convert_table(in, out, c, "x");
    return out.bytes();
}

// An mdc list whose ':' lines name no equinox: the real list's legend
// lines that name J2000 taken out.
std::string mdc_without_equinox() {
    std::istringstream in(fixture("streamfulldata_fixture.txt"));
    std::string out, line;
    while (std::getline(in, line))
        if (!(line.starts_with(':') && line.find("J2000") != std::string::npos)) out += line + "\n";
    return out;
}

TEST(CliTableFaults, UnrecordableEquinoxRefusedUnlessTheSourceIsNamed) {
    Sandbox box;
    box.write("list.txt", mdc_without_equinox());
    // Converted with J2000 taken for granted, the output would carry no
    // record and a second --to=B1950 would precess it again.
    e2e::Run r = run_eqconv({"table", "--to=B1950", "list.txt", "-o", "out.txt"}, "", box);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("list.txt names no equinox in its ':' lines"), std::string::npos) << r.err;
    EXPECT_FALSE(box.exists("out.txt"));
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--from=J2000"}, {"--force"}}) {
        std::vector<std::string> command = {"table", "-q", "--to=B1950", "list.txt", "-o", "-"};
        command.insert(command.begin() + 1, args[0]);
        r = run_eqconv(command, "", box);
        EXPECT_EQ(r.status, 0) << args[0] << r.err;
        EXPECT_EQ(r.out, library(mdc_without_equinox(), "J2000", "B1950")) << args[0];
    }
    // To J2000 nothing needs recording.
    r = run_eqconv({"table", "-q", "--to=J2000", "list.txt", "-o", "-"}, "", box);
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(CliTableFaults, DateColumnThatIsAlsoConvertedRefused) {
    Sandbox box;
    box.write("a.csv", "ra,dec\n10,20\n");
    const e2e::Run r = run_eqconv({"table", "--from=J2000", "--to=B1950", "--date=ra", "--radec=ra,dec", "a.csv"}, "", box);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "eqconv: column 1 is named both as the date and as a column to convert\n");
    EXPECT_EQ(r.out, "");
}

TEST(CliTableFaults, WordsAfterTheEquinoxRecordKept) {
    Sandbox box;
    std::string gmn = fixture("traj_summary_fixture.txt");
    const std::string first = gmn.substr(0, gmn.find('\n'));
    gmn.insert(first.size(), " [eqconv: equinox B1950] kept words");
    box.write("traj.txt", gmn);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--to=J2000", first + " kept words\n"},
        {"--to=date", first + " [eqconv: equinox date] kept words\n"},
    };
    for (const auto& [to, line] : cases) {
        const e2e::Run r = run_eqconv({"table", "-q", "--force", "--from=B1950", to, "traj.txt", "-o", "-"}, "", box);
        ASSERT_EQ(r.status, 0) << to << r.err;
        EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1), line) << to;
    }
}

TEST(CliTableFaults, CarriageReturnLineEnds) {
    // A csv with CR line ends (old Mac files): each CR ends a record, and
    // is kept; a CR before a LF and a CR that begins a gmn line do not.
    Sandbox box;
    const std::string lf = "name,ra,dec\nGEM,112.5,32.5\nPER,48.2,58.1\n";
    std::string cr = lf;
    for (char& c : cr)
        if (c == '\n') c = '\r';
    box.write("cr.csv", cr);
    const e2e::Run r = run_eqconv({"table", "-q", "--from=J2000", "--to=B1950", "--radec=ra,dec", "cr.csv", "-o", "-"}, "", box);
    ASSERT_EQ(r.status, 0) << r.err;
    TableRoles roles;
    roles.radec = {{"ra", "dec"}};
    std::string expected = library(lf, "J2000", "B1950", roles);
    for (char& c : expected)
        if (c == '\n') c = '\r';
    EXPECT_EQ(r.out, expected);

    // A bad field is placed on its line.
    box.write("bad.csv", "name,ra,dec\rGEM,112.5,32.5\rPER,x,58.1\r");
    const e2e::Run bad = run_eqconv({"table", "--from=J2000", "--to=B1950", "--radec=ra,dec", "bad.csv"}, "", box);
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "eqconv: bad.csv:3:5: \"x\" is not a number\n");
}

TEST(CliTableFaults, RecordsLongerThanTheLimitNamedByLine) {
    Sandbox box;
    box.write("long.csv", "ra,dec\n10,20\n" + std::string(300, '1') + ",2\n");
    const std::vector<std::string> convert = {"table", "-q", "--from=J2000", "--to=B1950", "--radec=ra,dec",
                                              "long.csv", "-o", "-"};
    std::vector<std::string> args = convert;
    args.push_back("--max-record=100");
    e2e::Run r = run_eqconv(args, "", box);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "eqconv: long.csv:3:1: a record longer than 100 bytes, the longest read (a file without line "
                     "ends?)\n");
    args.back() = "--max-record=1K";
    r = run_eqconv(args, "", box);
    EXPECT_EQ(r.status, 1);  // read, and refused as an angle
    EXPECT_NE(r.err.find("long.csv:3:1: \"111"), std::string::npos) << r.err;
    for (const std::string bad : {"0", "-1", "1X", "2T", ""}) {
        args.back() = "--max-record=" + bad;
        r = run_eqconv(args, "", box);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.err.find("for '--max-record'"), std::string::npos) << r.err;
    }
    if (posix_program()) {
        // A stream without line ends stops at the default limit.
        r = run_eqconv({"table", "--from=J2000", "--to=B1950", "--radec=1,2", "/dev/zero"}, "", box);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "eqconv: /dev/zero:1:1: a record longer than 67108864 bytes, the longest read (a file "
                         "without line ends?)\n");
    }
}

TEST(CliTableFaults, ManyBlankLinesBeforeTheHeader) {
    Sandbox box;
    const std::string table = std::string(5000, '\n') + "ra,dec\n10,20\n";
    box.write("blank.csv", table);
    const e2e::Run r = run_eqconv({"table", "-q", "--from=J2000", "--to=B1950", "--radec=ra,dec", "blank.csv", "-o", "-"},
                             "", box);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, std::string(5000, '\n') + "ra,dec\n9,20\n");
}

TEST(CliTableFaults, DriftBeyondTheDriftCommandsRangeRefused) {
    Sandbox box;
    box.write("d.csv", "ra,dec,dra,ddec,sol\n10,20,1e300,0,100\n");
    const e2e::Run r = run_eqconv({"table", "--from=J2000", "--to=J2000", "--radec=ra,dec", "--sollong=sol",
                              "--drift=dra,ddec", "--per=day", "--to-sollong=101", "d.csv"},
                             "", box);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "eqconv: d.csv:2:7: \"1e300\": a drift must lie within -1000000 to 1000000 degrees\n");
    EXPECT_EQ(r.out, "ra,dec,dra,ddec,sol\n");
}

}  // namespace
}  // namespace eqconv::e2e
