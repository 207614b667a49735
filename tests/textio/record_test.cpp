// Text fields on output and input, and byte ranges of a buffer used as
// records in memory.  The buffers carry guard bytes on both sides of the
// range, since a write must never reach beyond it.

#include "textio/error.hpp"
#include "textio/format.hpp"
#include "textio/memory.hpp"
#include "textio/transfer.hpp"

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

using namespace eqconv::textio;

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

// A 40-byte buffer whose range [10, 10 + n) is the record; the rest is guard.
struct Guarded {
    std::array<char, 40> buf;
    std::size_t n;
    explicit Guarded(std::size_t length, char fill = '#') : n(length) { buf.fill(fill); }
    std::span<char> range() { return std::span<char>(buf).subspan(10, n); }
    std::string_view text() const { return std::string_view(buf.data() + 10, n); }
    bool guards_intact(char fill = '#') const {
        for (std::size_t i = 0; i < buf.size(); ++i)
            if ((i < 10 || i >= 10 + n) && buf[i] != fill) return false;
        return true;
    }
};

// Writes the items into the n-byte range of a guarded buffer and checks the
// range and the guards.
void check_write(std::size_t n, std::string_view format, std::initializer_list<OutItem> items,
                 std::string_view expected) {
    Guarded g(n);
    write_memory(g.range(), Format::parse(format), items);
    EXPECT_EQ(g.text(), expected) << format;
    EXPECT_TRUE(g.guards_intact()) << format;
}

TEST(MemoryWrite, FillsExactlyItsRange) {
    check_write(12, "(2F6.1)", {12.5, -0.05}, "  12.5  -0.1");
    check_write(18, "(3F6.1)", {1.0, 2.0, 3.0}, "   1.0   2.0   3.0");
    check_write(11, "(I2,I3,F6.2)", {1, 4, 36.85}, " 1  4 36.85");
    check_write(12, "(A1,I2,I3,F5.1,' ')", {"-", 0, 45, 59.4}, "- 0 45 59.4 ");
    check_write(23, "('    converted to 2000.0')", {}, "    converted to 2000.0");
    check_write(7, "('(F',I2,'.0)')", {12}, "(F12.0)");
    check_write(6, "('(A',I2,')')", {5}, "(A 5) ");
    // Bytes the format does not reach become blanks; asterisks are no error.
    check_write(11, "(I2)", {5}, " 5         ");
    check_write(4, "(I2)", {100}, "**  ");
    check_write(5, "()", {}, "     ");
}

TEST(MemoryWrite, OverflowIsAnErrorAndStaysInside) {
    auto overflow = [](std::string_view format, std::initializer_list<OutItem> items) {
        Guarded g(5);
        EXPECT_THROW(write_memory(g.range(), Format::parse(format), items), FormatError) << format;
        EXPECT_TRUE(g.guards_intact()) << format;
    };
    overflow("(F6.1)", {1.0});
    overflow("(I6)", {1});
    overflow("(5X,A1)", {"a"});
    overflow("(A3,A3)", {"abc", "abc"});
    overflow("(A)", {"abcdef"});
    overflow("('abcdef')", {});
}

TEST(MemoryRead, TheRangeIsTheWholeRecord) {
    Guarded g(12, '9');
    std::copy_n("  12.5  -0.1", 12, g.range().begin());
    double a = 0.0, b = 0.0;
    read_memory(g.text(), Format::parse("(2F6.1)"), {a, b});
    EXPECT_EQ(a, 12.5);
    EXPECT_EQ(b, -0.1);

    // A field beyond the range is an error even when the buffer goes on.
    std::int32_t n = 0;
    EXPECT_THROW(read_memory(g.text(), Format::parse("(2F6.1,I1)"), {a, b, n}), FormatError);
    EXPECT_THROW(read_memory(g.text().substr(0, 5), Format::parse("(F6.1)"), {a}), FormatError);
    EXPECT_THROW(read_memory(g.text().substr(0, 5), Format::parse("(3X,A3)"), {std::span<char>(g.range())}),
                 FormatError);
}

TEST(MemoryRead, StatusVariable) {
    double a = 1.0, b = 2.0;
    int status = -5;
    read_memory("  12.5  -0.1", Format::parse("(2F6.1)"), {a, b}, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(a, 12.5);

    a = 1.0;
    b = 2.0;
    read_memory("  12.5  1,25", Format::parse("(2F6.1)"), {a, b}, status);
    EXPECT_GT(status, 0);
    EXPECT_EQ(a, 12.5);  // read before the bad field
    EXPECT_EQ(b, 2.0);   // not reached

    read_memory("12", Format::parse("(F3.0)"), {a}, status);
    EXPECT_GT(status, 0);
    read_memory("12", Format::parse("(F2.0)"), {a}, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(a, 12.0);
}

}  // namespace
