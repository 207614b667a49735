// Format texts: what they parse into, what they reject, and the records that
// the program's own formats build and read.

#include "eqconv/formatted_records.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace eqconv::records;

// The parsed descriptors written back in format notation, one per element
// after groups and counts are expanded: "1X", "'--'", "A5", "A", "I2",
// "F8.3", "$".
std::string render(const Format& f) {
    std::string s;
    for (const Descriptor& d : f.descriptors()) {
        if (!s.empty()) s += ',';
        switch (d.kind) {
        case Descriptor::Kind::literal: s += "'" + d.text + "'"; break;
        case Descriptor::Kind::skip: s += std::to_string(d.width) + "X"; break;
        case Descriptor::Kind::text: s += d.width ? "A" + std::to_string(d.width) : "A"; break;
        case Descriptor::Kind::integer: s += "I" + std::to_string(d.width); break;
        case Descriptor::Kind::real:
            s += "F" + std::to_string(d.width) + "." + std::to_string(d.decimals);
            break;
        case Descriptor::Kind::no_advance: s += "$"; break;
        }
    }
    return s;
}

std::string build(std::string_view format, std::initializer_list<OutItem> items, bool* no_advance = nullptr) {
    std::string out = "stale";
    bool na = build_record(out, Format::parse(format), std::span<const OutItem>(items.begin(), items.size()));
    if (no_advance) *no_advance = na;
    return out;
}

TEST(FormatParse, BlanksCountsGroupsAndLiterals) {
    const std::string hyphens(78, '-');
    struct Case { std::string_view text; std::string parsed; std::size_t data; };
    const std::vector<Case> cases = {
        {"()", "", 0},
        {"( )", "", 0},
        {"(F 5.0)", "F5.0", 1},
        {"(F12.0)", "F12.0", 1},
        {"(F1 2 . 0)", "F12.0", 1},
        {"(A  5)", "A5", 1},
        {"(A 78)", "A78", 1},
        {"(A)", "A", 1},
        {"(a5, i2 ,f6.1)", "A5,I2,F6.1", 3},
        {"(F5.5)", "F5.5", 1},
        {"(F1.0)", "F1.0", 1},
        {"(2F8.3)", "F8.3,F8.3", 2},
        {"(3F6.1)", "F6.1,F6.1,F6.1", 3},
        {"(6X,I2,I3,F6.2,4X,A1,I2,I3,F6.2)", "6X,I2,I3,F6.2,4X,A1,I2,I3,F6.2", 7},
        {"(1X,78('-'))", "1X,'" + hyphens + "'", 0},
        {"(1X,62('-'),'2013.02.02 ZOKAT')", "1X,'" + std::string(62, '-') + "2013.02.02 ZOKAT'", 0},
        {"(2(I2,' '),A1)", "I2,' ',I2,' ',A1", 3},
        {"(' a  b ')", "' a  b '", 0},              // blanks in a literal are kept
        {"('it''s')", "'it's'", 0},
        {"(' \x83\xbf,\x83\xc2 :',$)", "' \x83\xbf,\x83\xc2 :',$", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        Format f = Format::parse(c.text);
        EXPECT_EQ(render(f), c.parsed);
        EXPECT_EQ(f.data_count(), c.data);
    }
}

TEST(FormatParse, RejectsMalformedTexts) {
    const std::vector<std::string_view> bad = {
        "",            // nothing at all
        "A5)",         // no opening parenthesis
        "(A5",         // no closing parenthesis
        "(A5,",        //
        "((A5)",       //
        "(A5))",       // text after the closing parenthesis
        "(A5)x",       //
        "(A  0)",      // explicit width 0
        "(I0)",        //
        "(F0.0)",      //
        "(I)",         // I and F need a width
        "(F)",         //
        "(F5)",        // F needs a point and decimals
        "(F5.)",       //
        "(F5.6)",      // more decimals than width
        "('abc)",      // unterminated literal
        "('abc''",     //
        "(Z5)",        // unknown letter
        "(B5)",        //
        "(A5,,I2)",    // empty item
        "(X)",         // X needs a count
        "(0X)",        //
        "(0A5)",       // count 0
        "(0(A5))",     //
        "(2'ab')",     // count before a literal
        "(2$)",        // count before $
        "(A2000)",     // wider than any record
    };
    for (std::string_view text : bad) EXPECT_THROW(Format::parse(text), FormatError) << "|" << text << "|";
}

TEST(FormatParse, ErrorNamesTheFormat) {
    try {
        Format::parse("(A5,Z2)");
        FAIL() << "no error";
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("(A5,Z2)"), std::string::npos) << e.what();
    }
}

// The records that the program's fixed and run-time formats write.
TEST(FormatWrite, RecordsOfTheProgramsFormats) {
    EXPECT_EQ(build("()", {}), "");
    EXPECT_EQ(build("(1X,78('-'))", {}), " " + std::string(78, '-'));
    EXPECT_EQ(build("(1X,62('-'),'2013.02.02 ZOKAT')", {}).size(), 79u);
    EXPECT_EQ(build("(1X,62('-'),'2013.02.02 ZOKAT')", {}),
              " " + std::string(62, '-') + "2013.02.02 ZOKAT");
    // The literal after the last data descriptor is still written.
    EXPECT_EQ(build("(A1,I2,I3,F5.1,' ')", {"-", 0, 45, 59.4}), "- 0 45 59.4 ");
    EXPECT_EQ(build("(2F8.3)", {5.0, 23.456}), "   5.000  23.456");
    EXPECT_EQ(build("(3F6.1)", {1.0, -2.0, 0.25}), "   1.0  -2.0   0.3");
    EXPECT_EQ(build("(I2,I3,F6.2)", {4, 36, 59.995}), " 4 36 59.99");
    EXPECT_EQ(build("(F12.0)", {1234.0}), "       1234.");
}

TEST(FormatWrite, StopsAtTheFirstDataDescriptorWithoutItem) {
    EXPECT_EQ(build("(2F8.3)", {5.0}), "   5.000");
    EXPECT_EQ(build("(A1,' | ',A1,'x')", {"a"}), "a | ");
    EXPECT_EQ(build("('a',I2,'b')", {}), "a");
    // Skips add nothing unless a byte follows them.
    EXPECT_EQ(build("(A1,5X)", {"a"}), "a");
    EXPECT_EQ(build("(A1,3X,A1)", {"a", "b"}), "a   b");
    EXPECT_EQ(build("(3X)", {}), "");
}

TEST(FormatWrite, DollarEndsWithoutLineEnd) {
    bool no_advance = false;
    EXPECT_EQ(build("(' \x83\xbf,\x83\xc2 :',$)", {}, &no_advance), " \x83\xbf,\x83\xc2 :");
    EXPECT_TRUE(no_advance);
    EXPECT_EQ(build("(' :')", {}, &no_advance), " :");
    EXPECT_FALSE(no_advance);
}

TEST(FormatWrite, ItemOfTheWrongKindIsAnError) {
    EXPECT_THROW(build("(I2)", {1.5}), FormatError);
    EXPECT_THROW(build("(F5.1)", {3}), FormatError);
    EXPECT_THROW(build("(A2)", {3}), FormatError);
}

TEST(FormatRead, SampleLineOfTheWqfLayout) {
    const std::string_view line = "       1  2  3.45    - 1  2  3.4  0";
    std::int32_t h = 0, m = 0, dg = 0, dm = 0;
    double s = 0.0, ds = 0.0;
    std::array<char, 1> sign{'?'};
    const std::array<InItem, 7> items = {InItem(h), InItem(m), InItem(s), InItem(std::span<char>(sign)),
                                         InItem(dg), InItem(dm), InItem(ds)};
    scan_record(line, max_record, Format::parse("(6X,I2,I3,F6.2,4X,A1,I2,I3,F6.2)"), items);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(m, 2);
    EXPECT_EQ(s, 3.45);
    EXPECT_EQ(sign[0], '-');
    EXPECT_EQ(dg, 1);
    EXPECT_EQ(dm, 2);
    EXPECT_EQ(ds, 3.4);
}

TEST(FormatRead, RunTimeFormatOfTheNumberReader) {
    // A token copied into a record is read with a width built at run time.
    double v = 0.0;
    const std::array<InItem, 1> item = {InItem(v)};
    scan_record("-12.5e1", 7, Format::parse("(F 7.0)"), item);
    EXPECT_EQ(v, -125.0);
    scan_record("1992.44", 7, Format::parse("(F7.0)"), item);
    EXPECT_EQ(v, 1992.44);
}

}  // namespace
