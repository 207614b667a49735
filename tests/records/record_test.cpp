// Text fields on output and input, fields past the end of a record, and the
// columns a rejected numeric field is reported with.

#include "eqconv/formatted_records.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace eqconv::records;

std::string build(std::string_view format, std::initializer_list<OutItem> items) {
    std::string out;
    build_record(out, Format::parse(format), std::span<const OutItem>(items.begin(), items.size()));
    return out;
}

TEST(TextOut, WidthPadsOnTheLeftOrCuts) {
    struct Case { std::string_view format; std::string_view item; std::string_view record; };
    const std::vector<Case> cases = {
        {"(A5)", "ab", "   ab"},
        {"(A1)", "-", "-"},
        {"(A2)", "abcd", "ab"},
        {"(A)", "ab  ", "ab  "},           // trailing blanks are part of the item
        {"(A)", "", ""},
        {"(A3)", "\x83\xbf", " \x83\xbf"},  // widths count bytes
    };
    for (const Case& c : cases)
        EXPECT_EQ(build(c.format, {c.item}), c.record) << c.format << " of |" << c.item << "|";
}

TEST(TextIn, ItemTakesTheLastBytesOrIsPadded) {
    const std::string long_line = std::string(78, 'x') + std::string(22, 'y');
    struct Case { std::string_view format; std::string_view record; std::size_t length; std::string expected; };
    const std::vector<Case> cases = {
        {"(A2)", "1", 2, "1 "},
        {"(A2)", " 1", 2, " 1"},
        {"(A20)", "", 20, std::string(20, ' ')},
        {"(A78)", long_line, 78, std::string(78, 'x')},
        {"(A80)", "0123456789", 80, "0123456789" + std::string(70, ' ')},
        {"(A)", "abcdef", 3, "abc"},
        {"(A4)", "abcdef", 2, "cd"},        // w >= L: the last L bytes of the field
        {"(A2)", "abcdef", 4, "ab  "},      // w < L: the field, then blanks
        {"(2X,A2)", "abcdef", 2, "cd"},
    };
    for (const Case& c : cases) {
        std::string item(c.length, '#');
        const std::array<InItem, 1> items = {InItem(std::span<char>(item))};
        scan_record(c.record, max_record, Format::parse(c.format), items);
        EXPECT_EQ(item, c.expected) << c.format << " of |" << c.record << "|";
    }
}

// The record is read as if extended with blanks up to the limit, however far
// the field lies past the end of the bytes that were read.
TEST(TextIn, FieldsPastTheEndReadBlanks) {
    std::string item(1500, '#');
    const std::array<InItem, 1> items = {InItem(std::span<char>(item))};
    scan_record("ab", 2000, Format::parse("(1X,A1000)"), items);
    EXPECT_EQ(item, "b" + std::string(1499, ' '));
    item.assign(1500, '#');
    scan_record("ab", 2000, Format::parse("(A)"), items);  // a field wider than 1024 bytes
    EXPECT_EQ(item, "ab" + std::string(1498, ' '));

    std::int32_t n = 7;
    double x = 7.0;
    const std::array<InItem, 2> numbers = {InItem(n), InItem(x)};
    scan_record("", max_record, Format::parse("(I5,F8.2)"), numbers);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(x, 0.0);
    EXPECT_THROW(scan_record("", max_record, Format::parse("(1020X,I5)"), numbers), FormatError);
}

TEST(FieldErrors, NameTheColumnsAndKeepLaterItems) {
    std::int32_t a = 7, b = 7;
    const std::array<InItem, 2> items = {InItem(a), InItem(b)};
    try {
        scan_record(" 12 x5", max_record, Format::parse("(I3,I3)"), items);
        FAIL() << "no error";
    } catch (const FieldError& e) {
        EXPECT_EQ(e.first(), 4);
        EXPECT_EQ(e.last(), 6);
    }
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 7);
}

}  // namespace
