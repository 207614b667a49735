// The summary orbit file ("3 ") through the real program: fixture files in a
// sandbox, the exact bytes of the output file, and what the console shows.
// The refusals and errors of the file dialogue, which the WQF data file
// shares, are tested here: the input must survive each of them.
//
// Columns of a data line (bytes, from 1):
//          1         2         3         4         5         6         7
// 123456789012345678901234567890123456789012345678901234567890123456789012345678
// XVNP11 19921230 180111 192.4  14.8 2.3 58.0 1.04 0.119 0.921 246.3 278.7 143.4
//                        ^ alpha ^ delta                       ^ omega ^ Omega ^ i
#include "console_screens.hpp"
#include "program.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace eqconv::e2e {
namespace {

namespace fs = std::filesystem;

const std::string input_prompt = " 入力ファイル（１９５０年分点） :";
const std::string output_prompt = " 出力ファイル（２０００年分点） :";
const std::string already_2000 = "このデータはすでに２０００分点です。";

// The dialogue up to the conversion: menu, both prompts, no line end after
// the second (the typed names are echoed by the terminal, not the program).
const std::string dialogue = menu_screen + input_prompt + output_prompt;

// Lines joined with CR LF after each.
std::string crlf(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

Run convert(const Sandbox& box, const std::string& in, const std::string& out) {
    return run_eqconv("3\n" + in + "\n" + out + "\n", box);
}

// The data line of the explanation screen and what it becomes.  Source of
// the converted values: an independent evaluation in numpy (float64) of
// Newcomb's rotation for the radiant and of the FK4 to FK5 matrix with the
// two obliquities for the elements, rounded to one decimal.
const std::string sample = "XVNP11 19921230 180111 192.4  14.8 2.3 58.0 1.04 0.119 0.921 246.3 278.7 143.4";
const std::string sample_2000 = "XVNP11 19921230 180111 193.0  14.5 2.3 58.0 1.04 0.119 0.921 246.3 279.4 143.4";

// A line with `label` in columns 30-35.
std::string with_label(std::string line, const std::string& label) { return line.replace(29, 6, label); }

TEST(SummaryOrbit, ConvertsEachGroupWhereItsPointsStand) {
    // Header: "Co.Rad" in columns 24-29, the label in 30-35.
    const std::string header_1950 = "ID     DATE     TIME   Co.Rad(1950)  SD   VG    a     e     q    ω   Ω   ｉ";
    const std::string header_2000 = "ID     DATE     TIME   Co.Rad(2000)  SD   VG    a     e     q    ω   Ω   ｉ";
    const std::string long_tail(1000, 'x');
    const std::vector<std::string> in = {
        utf8_to_sjis(header_1950),
        sample,
        // Short line: the radiant only, the element columns read as blanks.
        "XVNP12 19921231 010203 192.4  14.8",
        // No points in the radiant columns: the elements only.
        "XVNP13 19930101 000000   ---   --- 2.3 58.0 1.04 0.119 0.921 246.3 278.7 143.4",
        // Points at 65 and 71 but not at 77: the elements stay.
        "XVNP14 19930102 000000 192.4  14.8 2.3 58.0 1.04 0.119 0.921 246.3 278.7 143 4",
        // A point at 27 but not at 33: the radiant stays.
        "XVNP15 19930103 000000 192.4   148 2.3 58.0 1.04 0.119 0.921 246.3 278.7 143.4",
        "",
        "        ",
        sample + "      ",                // trailing blanks
        sample + "TAIL",                  // past column 78: dropped
        sample + long_tail,               // longer than a record
        // Rounds to 360.0 at one decimal: not wrapped to 0.0.
        "XVNP16 19930104 000000 359.3 -85.0",
        // Negative declination under one degree.
        "XVNP17 19930105 000000  10.0  -0.4",
        utf8_to_sjis("# 流星の軌道 (1950)"),
        // "(1950)" at 30-35 on a data line: relabelled, nothing converted.
        with_label(sample, "(1950)"),
    };
    const std::vector<std::string> out = {
        utf8_to_sjis(header_2000),
        sample_2000,
        "XVNP12 19921231 010203 193.0  14.5",
        "XVNP13 19930101 000000   ---   --- 2.3 58.0 1.04 0.119 0.921 246.3 279.4 143.4",
        "XVNP14 19930102 000000 193.0  14.5 2.3 58.0 1.04 0.119 0.921 246.3 278.7 143 4",
        "XVNP15 19930103 000000 192.4   148 2.3 58.0 1.04 0.119 0.921 246.3 279.4 143.4",
        "",
        "",
        sample_2000,
        sample_2000,
        sample_2000,
        "XVNP16 19930104 000000 360.0 -84.7",
        "XVNP17 19930105 000000  10.6  -0.1",
        utf8_to_sjis("# 流星の軌道 (1950)"),
        with_label(sample, "(2000)"),
    };
    Sandbox box;
    box.write("in.dat", crlf(in));
    const auto run = convert(box, "in.dat", "out.dat");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(sjis_to_utf8(run.out), dialogue);
    EXPECT_EQ(box.read("out.dat"), crlf(out));
}

// The same lines with every kind of line end read alike; the output always
// has CR LF.
TEST(SummaryOrbit, LineEndsOfTheInput) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"CR LF", sample + "\r\n" + sample + "\r\n"},
        {"LF", sample + "\n" + sample + "\n"},
        {"no line end after the last line", sample + "\r\n" + sample},
        {"1A after the last line end", sample + "\r\n" + sample + "\r\n\x1A"},
        {"1A ending the last line", sample + "\n" + sample + "\x1A" + "ignored\r\n"},
        {"a CR inside a line is a byte", sample + "\r\n" + sample + "\r\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sandbox box;
        box.write("in.dat", c.bytes);
        const auto run = convert(box, "in.dat", "out.dat");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(box.read("out.dat"), crlf({sample_2000, sample_2000}));
    }
}

TEST(SummaryOrbit, EmptyInputGivesAnEmptyOutput) {
    Sandbox box;
    box.write("in.dat", "");
    const auto run = convert(box, "in.dat", "out.dat");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(sjis_to_utf8(run.out), dialogue);
    EXPECT_EQ(box.read("out.dat"), "");
}

// A "(2000)" label stops the run at its line: the message, the lines before
// it kept, nothing after it written; an existing output file is replaced.
// A "(2000)" label refuses the input: the message, status 1, and the lines
// before it in the output.  Refused at its first line, the run writes no
// line: an existing output stays as it was and none is made.
TEST(SummaryOrbit, AlreadyConvertedInputIsRefusedAtItsLine) {
    Sandbox box;
    box.write("in.dat", crlf({sample, "ID     DATE     TIME   Co.Rad(2000)", sample}));
    box.write("out.dat", "old contents\r\n");
    const auto run = convert(box, "in.dat", "out.dat");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(sjis_to_utf8(run.out), dialogue + already_2000 + "\r\n");
    EXPECT_EQ(box.read("out.dat"), crlf({sample_2000}));

    // The program's own output, converted again: refused at its header.
    box.write("first.dat", crlf({"ID     DATE     TIME   Co.Rad(1950)", sample}));
    ASSERT_EQ(convert(box, "first.dat", "second.dat").status, 0);
    box.write("third.dat", "old contents\r\n");
    const auto again = convert(box, "second.dat", "third.dat");
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(sjis_to_utf8(again.out), dialogue + already_2000 + "\r\n");
    EXPECT_EQ(box.read("third.dat"), "old contents\r\n");

    // The two names swapped by mistake: the original is not touched.
    const std::string original = box.read("first.dat");
    EXPECT_EQ(convert(box, "second.dat", "first.dat").status, 1);
    EXPECT_EQ(box.read("first.dat"), original);

    // No output existed: none is left behind, not even an empty one.
    EXPECT_EQ(convert(box, "second.dat", "fourth.dat").status, 1);
    EXPECT_FALSE(box.exists("fourth.dat"));
    int files = 0;
    for (const auto& e : fs::directory_iterator(box.path())) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 5);  // in, out, first, second, third
}

// A name whose first byte is a blank (or an empty line) ends the run: after
// the first prompt nothing is opened, after the second no file is touched.
TEST(SummaryOrbit, BlankNameEndsTheRun) {
    Sandbox box;
    box.write("in.dat", crlf({sample}));
    box.write("out.dat", "kept\r\n");

    auto run = run_eqconv("3\n\n", box);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(sjis_to_utf8(run.out), menu_screen + input_prompt);

    run = run_eqconv("3\n in.dat\n", box);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(sjis_to_utf8(run.out), menu_screen + input_prompt);

    run = run_eqconv("3\nin.dat\n\n", box);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(sjis_to_utf8(run.out), dialogue);
    EXPECT_EQ(box.read("out.dat"), "kept\r\n");

    run = run_eqconv("3\nin.dat\n out.dat\n", box);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(box.read("out.dat"), "kept\r\n");
}

// Names are taken whole, trailing blanks removed: a name of more than 20
// bytes creates that file and no file named by a part of it.
TEST(SummaryOrbit, LongNamesAreUsedWhole) {
    Sandbox box;
    const std::string in = "summary_orbits_of_1992_december.dat";
    const std::string out = "summary_orbits_of_1992_december_2000.dat";
    box.write(in, crlf({sample}));
    const auto run = convert(box, in + "   ", out + "  ");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(box.read(out), crlf({sample_2000}));
    EXPECT_FALSE(box.exists(out.substr(0, 20)));
    int files = 0;
    for (const auto& e : fs::directory_iterator(box.path())) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2);
}

// An output name that reaches the input file is refused before anything is
// deleted or created: a report, exit status 1, the input byte for byte as it
// was, and no output file.
TEST(SummaryOrbit, OutputNamingTheInputIsRefused) {
    const std::string contents = crlf({"ID     DATE     TIME   Co.Rad(1950)", sample, "kept as it is"});
    const struct {
        const char* what;
        std::string output;
    } cases[] = {
        {"the same name", "in.dat"},
        {"the same name with blanks after it", "in.dat   "},
        {"another spelling", "./in.dat"},
        {"through a directory and back", "sub/../in.dat"},
        {"the absolute path", ""},  // filled in below
        {"a symbolic link", "link.dat"},
        {"a hard link", "hard.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sandbox box;
        box.write("in.dat", contents);
        fs::create_directory(box.file("sub"));
        fs::create_symlink("in.dat", box.file("link.dat"));
        fs::create_hard_link(box.file("in.dat"), box.file("hard.dat"));
        const std::string output = c.output.empty() ? box.file("in.dat") : c.output;
        const auto run = convert(box, "in.dat", output);
        EXPECT_EQ(run.status, 1);
        ASSERT_EQ(sjis_to_utf8(run.out).substr(0, dialogue.size()), dialogue);
        const std::string rest = run.out.substr(utf8_to_sjis(dialogue).size());
        EXPECT_TRUE(is_report(rest, true));
        EXPECT_NE(rest.find("is the input file \"in.dat\""), std::string::npos) << rest;
        EXPECT_EQ(box.read("in.dat"), contents);
        EXPECT_TRUE(box.exists("link.dat"));
        EXPECT_EQ(box.read("hard.dat"), contents);
        EXPECT_EQ(fs::hard_link_count(box.file("in.dat")), 2u);
    }
}

TEST(SummaryOrbit, MissingInputIsReportedBeforeTheOutputPrompt) {
    Sandbox box;
    const auto run = convert(box, "nothere.dat", "out.dat");
    EXPECT_EQ(run.status, 1);
    const std::string screen_in = menu_screen + input_prompt;
    ASSERT_EQ(sjis_to_utf8(run.out).substr(0, screen_in.size()), screen_in);
    const std::string rest = run.out.substr(utf8_to_sjis(screen_in).size());
    EXPECT_TRUE(is_report(rest, true));
    EXPECT_NE(rest.find("input file \"nothere.dat\""), std::string::npos) << rest;
    EXPECT_FALSE(box.exists("out.dat"));
}

TEST(SummaryOrbit, OutputThatCannotBeCreatedIsReported) {
    Sandbox box;
    box.write("in.dat", crlf({sample}));
    const auto run = convert(box, "in.dat", "nodir/out.dat");
    EXPECT_EQ(run.status, 1);
    const std::string rest = run.out.substr(utf8_to_sjis(dialogue).size());
    EXPECT_TRUE(is_report(rest, true));
    EXPECT_NE(rest.find("output file \"nodir/out.dat\""), std::string::npos) << rest;
    EXPECT_NE(rest.find("no directory \"nodir\""), std::string::npos) << rest;
    EXPECT_EQ(box.read("in.dat"), crlf({sample}));
}

// A recognised group with a field that is not a number ends the run: the
// report names the file, the line and the columns of the field in the line;
// the lines before it are in the output.
TEST(SummaryOrbit, BadFieldIsReportedWithItsLineAndColumns) {
    const struct {
        std::string line;
        std::string where;
    } cases[] = {
        {"XVNP19 19930107 000000 1x2.4  14.8", "columns 23-28 of line 3 of input file \"in.dat\""},
        {"XVNP19 19930107 000000 192.4  1,.8", "columns 29-34 of line 3 of input file \"in.dat\""},
        {"XVNP19 19930107 000000   ---   --- 2.3 58.0 1.04 0.119 0.921 246.3 27A.7 143.4",
         "columns 67-72 of line 3 of input file \"in.dat\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Sandbox box;
        const std::string contents = crlf({sample, "# fine", c.line, sample});
        box.write("in.dat", contents);
        const auto run = convert(box, "in.dat", "out.dat");
        EXPECT_EQ(run.status, 1);
        const std::string rest = run.out.substr(utf8_to_sjis(dialogue).size());
        EXPECT_TRUE(is_report(rest, true));
        EXPECT_NE(rest.find(c.where), std::string::npos) << rest;
        EXPECT_EQ(box.read("out.dat"), crlf({sample_2000, "# fine"}));
        EXPECT_EQ(box.read("in.dat"), contents);
    }
}

}  // namespace
}  // namespace eqconv::e2e
