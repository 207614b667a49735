// The WQF data file ("4 " and "14") through the real program: fixture files
// in a sandbox, the exact bytes of the output file, the marker of each
// direction, and a file converted forward and back.
//
// Columns of a data line (bytes, from 1):
//          1         2         3
// 123456789012345678901234567890123
//       hh mm ss.ss    sdd mm ss.s
//        1  2  3.45    - 1  2  3.4  0
#include "console_screens.hpp"
#include "program.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace eqconv::e2e {
namespace {

namespace fs = std::filesystem;

const std::string marker_to_2000 = "[1950.0→2000.0 変換済]";
const std::string marker_to_1950 = "[2000.0→1950.0 変換済]";
const std::string dialogue_to_2000 = menu_screen + " 入力ファイル(1950.0) :" + " 出力ファイル(2000.0) :";
const std::string dialogue_to_1950 = menu_screen + " 入力ファイル(2000.0) :" + " 出力ファイル(1950.0) :";

std::string crlf(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

// A line from its parts: columns 1-6, the right ascension 7-17, 18-21, the
// declination 22-33, and whatever follows from column 34.
std::string wqf(std::string_view id, std::string_view ra, std::string_view between, std::string_view dec,
                std::string_view rest = "") {
    EXPECT_EQ(id.size(), 6u);
    EXPECT_EQ(ra.size(), 11u);
    EXPECT_EQ(between.size(), 4u);
    EXPECT_EQ(dec.size(), 12u);
    return std::string(id) + std::string(ra) + std::string(between) + std::string(dec) + std::string(rest);
}

// The first line with the marker in columns 56-78: the line filled with
// blanks to column 55 first.
std::string marked(std::string line, const std::string& marker) {
    line.resize(55, ' ');
    return line + utf8_to_sjis(marker);
}

auto convert(const Sandbox& box, const char* answer, const std::string& in, const std::string& out) {
    return run_eqconv(std::string(answer) + "\n" + in + "\n" + out + "\n", box);
}

// The example line of the explanation screen and what "4 " makes of it
// (source: an independent evaluation in numpy of Newcomb's rotation and
// the sexagesimal parts, 1 h 4 m 36.8503 s and -0 deg 45' 59.404").
const std::string sample = "       1  2  3.45    - 1  2  3.4  0";
const std::string sample_2000 = "       1  4 36.85    -00 45 59.4  0";

TEST(Wqf, ConvertsLinesWithBothPoints) {
    EXPECT_EQ(wqf("      ", " 1  2  3.45", "    ", "- 1  2  3.4 ", " 0"), sample);
    const std::string tail = "  meteor 0.5 mag  " + utf8_to_sjis("流星");
    const std::vector<std::string> in = {
        "WQF data file, equinox 1950.0",
        sample,
        // Seconds of time that round up to 60: no carry into the minutes.
        wqf("000003", " 3 13  7.80", "    ", " 20 10 18.00"),
        // Seconds of arc that round up to 60.
        wqf("000004", " 3  0 13.66", "    ", " 20 10 16.60"),
        // Just below 360 degrees: 23 h 59 m 60.00 s, no wrap to 0 h.
        wqf("000011", "23 57 26.45", "    ", " 20  0  0.0 "),
        // "+" is a positive sign, written back as a blank.
        wqf("000005", " 3 13  7.80", "    ", "+20 10 18.00"),
        // A negative degree field with a blank sign is negative ...
        wqf("000006", " 1  2  3.45", "    ", " -1  2  3.4 "),
        // ... and with "-" in column 22 as well, positive.
        wqf("000007", " 1  2  3.45", "    ", "--1  2  3.4 "),
        // Other columns are copied: 1-6, 18-21 and from 34 on.
        wqf("ID0008", "12 30 45.00", "abcd", "-05 15 45.0 ", tail),
        // Only one of the two points: unchanged.
        wqf("000009", " 1  2  3.45", "    ", "- 1  2  3 4 "),
        wqf("000010", " 1  2  3 45", "    ", "- 1  2  3.4 "),
        "",
        "          ",
        sample + "    ",
        sample + std::string(60, '#'),     // past column 78: dropped
        sample + std::string(1100, '#'),   // longer than a record
    };
    // Written without trailing blanks: the blank in column 33 goes.
    const std::vector<std::string> out = {
        marked("WQF data file, equinox 1950.0", marker_to_2000),
        sample_2000,
        "000003 3 15 60.00     20 21 20.1",
        "000004 3  3  4.92     20 21 60.0",
        "00001123 59 60.00     20 16 42.0",
        "000005 3 15 60.00     20 21 20.1",
        "000006 1  4 36.85    -00 45 59.4",
        "000007 1  4 37.51     01 18  7.4",
        wqf("ID0008", "12 33 19.57", "abcd", "-05 32 17.2 ", tail),
        "000009 1  2  3.45    - 1  2  3 4",
        "000010 1  2  3 45    - 1  2  3.4",
        "",
        "",
        sample_2000,
        sample_2000 + std::string(43, '#'),
        sample_2000 + std::string(43, '#'),
    };
    Sandbox box;
    box.write("in.dat", crlf(in));
    const auto run = convert(box, "4", "in.dat", "out.dat");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(sjis_to_utf8(run.out), dialogue_to_2000);
    EXPECT_EQ(box.read("out.dat"), crlf(out));
}

// The marker goes on the first line whatever it holds; "14" has its own
// prompts and marker.
TEST(Wqf, MarkerOnTheFirstLine) {
    const struct {
        const char* answer;
        std::string first;
        std::string first_out;
        std::string dialogue;
    } cases[] = {
        {"4", "", marked("", marker_to_2000), dialogue_to_2000},
        {"4", sample, marked(sample_2000, marker_to_2000), dialogue_to_2000},
        {"14", sample_2000, marked("       1  2  3.45    -01  2  3.4  0", marker_to_1950), dialogue_to_1950},
        // A marker already there is written over.
        {"14", marked("header", marker_to_2000), marked("header", marker_to_1950), dialogue_to_1950},
        {"4", "x" + std::string(100, '-'), marked("x" + std::string(54, '-'), marker_to_2000), dialogue_to_2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        Sandbox box;
        box.write("in.dat", crlf({c.first, "second line"}));
        const auto run = convert(box, c.answer, "in.dat", "out.dat");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(sjis_to_utf8(run.out), c.dialogue);
        EXPECT_EQ(box.read("out.dat"), crlf({c.first_out, "second line"}));
    }
}

TEST(Wqf, LineEndsOfTheInput) {
    const std::string expected = crlf({marked("head", marker_to_2000), sample_2000, sample_2000});
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"CR LF", "head\r\n" + sample + "\r\n" + sample + "\r\n"},
        {"LF", "head\n" + sample + "\n" + sample + "\n"},
        {"no line end after the last line", "head\n" + sample + "\n" + sample},
        {"1A after the last line end", "head\r\n" + sample + "\r\n" + sample + "\r\n\x1A"},
        {"1A ending the last line", "head\r\n" + sample + "\r\n" + sample + "\x1A" + "more\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sandbox box;
        box.write("in.dat", c.bytes);
        const auto run = convert(box, "4", "in.dat", "out.dat");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(box.read("out.dat"), expected);
    }
}

// Parts of a converted line, back in seconds of time and of arc.
struct Position {
    double ra_seconds;
    double dec_arcseconds;
};

Position parse(const std::string& line) {
    const double h = std::atof(line.substr(6, 2).c_str());
    const double m = std::atof(line.substr(8, 3).c_str());
    const double s = std::atof(line.substr(11, 6).c_str());
    const double d = std::atof(line.substr(22, 2).c_str());
    const double dm = std::atof(line.substr(24, 3).c_str());
    const double ds = std::atof(line.substr(27, 6).c_str());
    const double dec = (d * 60 + dm) * 60 + ds;
    return {(h * 60 + m) * 60 + s, line[21] == '-' ? -dec : dec};
}

// Converting to 2000.0 and back gives every position again to within the
// rounding of the columns: two writes rounded to 0.01 s and two to 0.1",
// with a margin for what precessing a rounded position back does to it.
TEST(Wqf, ForwardAndBackGivesThePositionsAgain) {
    std::vector<std::string> lines = {"WQF round trip"};
    const char* ras[] = {" 0  0  0.00", " 0  1 30.25", " 5 59 59.99", "11 20  0.50", "18 45 12.34", "23 59 59.99"};
    const char* decs[] = {" 00  0  0.0 ", "-00 30  0.0 ", "-00  0 12.3 ", " 45 10 20.5 ", "-45 10 20.5 ",
                          " 75 59 59.9 ", "-74  0  0.1 "};
    for (const char* ra : ras)
        for (const char* dec : decs) lines.push_back(wqf("RT0000", ra, "    ", dec, " end"));
    Sandbox box;
    box.write("1950.dat", crlf(lines));
    ASSERT_EQ(convert(box, "4", "1950.dat", "2000.dat").status, 0);
    ASSERT_EQ(convert(box, "14", "2000.dat", "back.dat").status, 0);

    const std::string back = box.read("back.dat");
    std::vector<std::string> out;
    for (std::size_t at = 0, end; (end = back.find("\r\n", at)) != std::string::npos; at = end + 2)
        out.push_back(back.substr(at, end - at));
    ASSERT_EQ(out.size(), lines.size());
    EXPECT_EQ(out[0], marked("WQF round trip", marker_to_1950));
    for (std::size_t i = 1; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const Position a = parse(lines[i]);
        const Position b = parse(out[i]);
        double dra = b.ra_seconds - a.ra_seconds;
        if (dra > 43200) dra -= 86400;   // across 0 h
        if (dra < -43200) dra += 86400;
        EXPECT_LE(std::fabs(dra), 0.011);
        EXPECT_LE(std::fabs(b.dec_arcseconds - a.dec_arcseconds), 0.11);
        EXPECT_EQ(out[i].substr(33), " end");
        EXPECT_NE(out[i][22], ' ');  // the degrees always show two digits
    }
}

TEST(Wqf, BadFieldIsReportedWithItsLineAndColumns) {
    const struct {
        std::string line;
        std::string where;
    } cases[] = {
        {wqf("000002", " x  2  3.45", "    ", "- 1  2  3.4 "), "columns 7-8 of line 3 of input file \"in.dat\""},
        {wqf("000002", " 1  2  3.45", "    ", "- 1  2  3.4x"), "columns 28-33 of line 3 of input file \"in.dat\""},
        {wqf("000002", " 1 2-  3.45", "    ", "- 1  2  3.4 "), "columns 9-11 of line 3 of input file \"in.dat\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Sandbox box;
        const std::string contents = crlf({"head", sample, c.line, sample});
        box.write("in.dat", contents);
        const auto run = convert(box, "4", "in.dat", "out.dat");
        EXPECT_EQ(run.status, 1);
        const std::string rest = run.out.substr(utf8_to_sjis(dialogue_to_2000).size());
        EXPECT_TRUE(is_report(rest, true));
        EXPECT_NE(rest.find(c.where), std::string::npos) << rest;
        EXPECT_EQ(box.read("out.dat"), crlf({marked("head", marker_to_2000), sample_2000}));
        EXPECT_EQ(box.read("in.dat"), contents);
    }
}

// The file dialogue is the one of the summary orbit file: an output that is
// the input under another name is refused in both directions.
TEST(Wqf, OutputNamingTheInputIsRefused) {
    for (const char* answer : {"4", "14"}) {
        SCOPED_TRACE(answer);
        Sandbox box;
        const std::string contents = crlf({"head", sample});
        box.write("in.dat", contents);
        fs::create_hard_link(box.file("in.dat"), box.file("same.dat"));
        const auto run = convert(box, answer, "in.dat", "same.dat");
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.out.find("is the input file \"in.dat\""), std::string::npos) << run.out;
        EXPECT_EQ(box.read("in.dat"), contents);
        EXPECT_EQ(box.read("same.dat"), contents);
    }
}

}  // namespace
}  // namespace eqconv::e2e
