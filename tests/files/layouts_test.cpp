// The file layouts are written down in three more places: the explanation
// screens, the README and the converted sample lines.  Each is checked here
// against the tables the conversions use.
#include "files/layouts.hpp"
#include "dialogue/screen_texts.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace eqconv::files {
namespace {

namespace t = eqconv::texts;

std::string help_line(int number) {
    const auto& r = t::help_records[static_cast<std::size_t>(number - 1)];
    return std::string(r.first.cp932) + std::string(r.second.cp932);
}

// Byte at a 1-based column, blank past the end of the line.
char at(const std::string& line, int column) {
    return column <= static_cast<int>(line.size()) ? line[static_cast<std::size_t>(column - 1)] : ' ';
}

// The number `column` printed so that its last digit stands in that column.
bool numbered(const std::string& line, int column) {
    const std::string digits = std::to_string(column);
    const int n = static_cast<int>(digits.size());
    return column >= n && line.compare(static_cast<std::size_t>(column - n), digits.size(), digits) == 0;
}

std::string columns_of(const std::string& line, const Field& f) {
    return line.substr(static_cast<std::size_t>(f.first - 1), static_cast<std::size_t>(f.width()));
}

// Screen 2 shows the summary orbit file: a header with the label, a sample
// line, markers ---.- over each converted field and the column numbers of
// their points.
TEST(Layouts, SummaryOrbitScreenMatchesTheTable) {
    const std::string header = help_line(27);
    const std::string sample = help_line(28);
    const std::string markers = help_line(29);
    const std::string numbers = help_line(30);
    EXPECT_EQ(columns_of(header, summary_orbit::label), summary_orbit::label_1950.cp932);
    for (const Field& f : {summary_orbit::ra, summary_orbit::dec, summary_orbit::omega, summary_orbit::node,
                           summary_orbit::incl}) {
        SCOPED_TRACE(std::string(f.name));
        EXPECT_EQ(at(sample, f.point), '.');
        EXPECT_EQ(columns_of(markers, f).substr(1), "---.-");
        EXPECT_TRUE(numbered(numbers, f.point)) << numbers;
    }
}

// Screen 3 shows the WQF data file: the points of the seconds and the sign
// column, on three sample lines, under markers and column numbers.
TEST(Layouts, WqfScreenMatchesTheTable) {
    const std::string markers = help_line(45);
    const std::string numbers = help_line(46);
    for (const int record : {42, 43, 44}) {
        SCOPED_TRACE("record " + std::to_string(record));
        const std::string line = help_line(record);
        EXPECT_EQ(at(line, wqf::seconds.point), '.');
        EXPECT_EQ(at(line, wqf::arc_seconds.point), '.');
        EXPECT_NE(at(line, wqf::sign.first), ' ');
    }
    EXPECT_EQ(columns_of(markers, wqf::seconds).substr(1), "--.--");
    EXPECT_EQ(at(markers, wqf::sign.first), '+');
    EXPECT_EQ(columns_of(markers, wqf::arc_seconds).substr(1, 4), "--.-");
    for (const int column : {wqf::seconds.point, wqf::sign.first, wqf::arc_seconds.point})
        EXPECT_TRUE(numbered(numbers, column)) << "column " << column;
}

// The README draws each layout under a ruler of column numbers: a sample
// line, a line of [ name ] brackets or field letters, and the columns of the
// points.  The fields it brackets must be the table's.
std::string readme() {
    std::ifstream f(README_PATH);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The line `skip` lines after the line starting with `prefix` in the README.
std::string line_after(const std::string& text, const std::string& prefix, int skip = 1) {
    std::size_t at_line = text.find("\n" + prefix);
    if (at_line == std::string::npos) return "";
    std::size_t begin = at_line + 1;
    for (int i = 0; i < skip; ++i) begin = text.find('\n', begin) + 1;
    return text.substr(begin, text.find('\n', begin) - begin);
}

// A README line as characters: the drawings hold Greek letters, one column
// each on the screen but two bytes in UTF-8.
std::u32string characters(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char b = static_cast<unsigned char>(utf8[i]);
        const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        out.push_back(b);
        i += n;
    }
    return out;
}

char32_t column(const std::u32string& line, int c) {
    return c <= static_cast<int>(line.size()) ? line[static_cast<std::size_t>(c - 1)] : U' ';
}

TEST(Layouts, ReadmeDrawsTheSummaryOrbitFields) {
    const std::string text = readme();
    ASSERT_FALSE(text.empty());
    const std::string heading = "  ID     DATE     UT   Co.Rad(1950)";
    const std::u32string sample = characters(line_after(text, heading));
    const std::u32string brackets = characters(line_after(text, heading, 2));
    const std::u32string carets = characters(line_after(text, heading, 3));
    const std::string numbers = line_after(text, heading, 4);
    ASSERT_EQ(sample.substr(0, 6), U"XVNP11");
    for (const Field& f : {summary_orbit::ra, summary_orbit::dec, summary_orbit::omega, summary_orbit::node,
                           summary_orbit::incl}) {
        SCOPED_TRACE(std::string(f.name));
        EXPECT_EQ(column(sample, f.point), U'.');
        EXPECT_EQ(column(brackets, f.first), U'[');
        EXPECT_EQ(column(brackets, f.last), U']');
        EXPECT_EQ(column(carets, f.point), U'^');
        EXPECT_TRUE(numbered(numbers, f.point)) << numbers;
    }
}

TEST(Layouts, ReadmeDrawsTheWqfFields) {
    const std::string text = readme();
    const std::string heading = "       1  2  3.45    - 1  2  3.4  0";
    const std::string sample = line_after(text, heading, 0);
    const std::string letters = line_after(text, heading);
    const std::string carets = line_after(text, heading, 2);
    const std::string numbers = line_after(text, heading, 3);
    ASSERT_FALSE(letters.empty());
    EXPECT_EQ(at(sample, wqf::seconds.point), '.');
    EXPECT_EQ(at(sample, wqf::arc_seconds.point), '.');
    EXPECT_EQ(columns_of(letters, wqf::hours), "hh");
    EXPECT_EQ(columns_of(letters, wqf::minutes), "mmm");
    EXPECT_EQ(columns_of(letters, wqf::seconds), "sss.ss");
    EXPECT_EQ(columns_of(letters, wqf::sign), "+");
    EXPECT_EQ(columns_of(letters, wqf::degrees), "dd");
    EXPECT_EQ(columns_of(letters, wqf::arc_minutes), "mmm");
    EXPECT_EQ(columns_of(letters, wqf::arc_seconds), "sss.ss");
    for (const int c : {wqf::seconds.point, wqf::sign.first, wqf::arc_seconds.point}) {
        EXPECT_EQ(at(carets, c), '^') << "column " << c;
        EXPECT_TRUE(numbered(numbers, c)) << "column " << c;
    }
}

}  // namespace
}  // namespace eqconv::files
