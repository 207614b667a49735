// read_typed_numbers: typed lines as the manual modes hand them over (80 bytes, blank
// filled, column limit 40), with the token count and the six values expected.
// Values are compared exactly: each token is read by the Fw.0 conversion,
// which gives the double nearest to the written decimal.
#include "dialogue/number_reader.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace eqconv::dialogue {
namespace {

// The reader with the count and values passed out by reference.
void read_into(const std::string& line, int limit, int& count, std::array<double, 6>& values) {
    const TypedNumbers n = read_typed_numbers(line, limit);
    count = n.count;
    values = n.values;
}

constexpr int kLimit = 40;

// The keyboard buffer: the typed text, blanks to 80 bytes.
std::string keyboard(const std::string& typed) {
    std::string line = typed.substr(0, 80);
    line.resize(80, ' ');
    return line;
}

std::string blanks(std::size_t n) { return std::string(n, ' '); }

struct Case {
    const char* what;
    std::string typed;
    int count;
    std::array<double, 6> values;
};

TEST(TypedNumbers, TypedLines) {
    const std::vector<Case> cases = {
        {"two numbers", "123.4 12.3", 2, {123.4, 12.3}},
        {"four numbers, as in mode 21", "1950 1992.440 123.4 12.3", 4, {1950.0, 1992.44, 123.4, 12.3}},
        {"comma separator", "123.4,12.3", 2, {123.4, 12.3}},
        // The end test fires again at the comma: "123.4," does not convert
        // and the slot keeps 123.4.
        {"comma then blank", "123.4, 12.3", 2, {123.4, 12.3}},
        {"two commas: an empty value between", "1,,2", 3, {1.0, 0.0, 2.0}},
        {"comma set off by blanks", "1 , 2", 3, {1.0, 0.0, 2.0}},
        {"comma in column 1 starts a token", ",5", 2, {0.0, 5.0}},
        {"one-byte token in column 1", "5", 1, {5.0}},
        {"six numbers fill every slot", "1 2 3 4 5 6", 6, {1, 2, 3, 4, 5, 6}},
        // Column 39 is the last column a token may end in.
        {"4 bytes from column 36 end in 39", blanks(35) + "12.5", 1, {12.5}},
        {"4 bytes from column 37 are counted only", blanks(36) + "12.5", 1, {0.0}},
        {"one byte in column 39", blanks(38) + "7", 1, {7.0}},
        {"a token from column 40 is not seen", blanks(39) + "7", 0, {}},
        {"40 blanks then numbers", blanks(40) + "1 2 3", 0, {}},
        {"empty line", "", 0, {}},
        {"only a comma", ",", 1, {}},
        {"letters: counted, no value", "12abc 7", 2, {0.0, 7.0}},
        {"a word", "quit", 1, {}},
        {"exponent letter", "1e3", 1, {1000.0}},
        {"exponent as a sign", "1-3", 1, {0.001}},
        {"two points", "1.2.3 4", 2, {0.0, 4.0}},
        {"a tab is part of the token", "1\t2 3", 2, {0.0, 3.0}},
        {"two-byte character", "\x82\x50 5", 2, {0.0, 5.0}},
        {"negative values", "-10.5 -0.25", 2, {-10.5, -0.25}},
        {"leading blanks", "   7", 1, {7.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int count = -1;
        std::array<double, 6> values;
        values.fill(99.0);
        read_into(keyboard(c.typed), kLimit, count, values);
        EXPECT_EQ(count, c.count);
        for (std::size_t k = 0; k < values.size(); ++k) EXPECT_EQ(values[k], c.values[k]) << "slot " << k + 1;
    }
}

// A seventh and later token that ends within the limit has no slot: it raises
// the count and nothing is stored for it, neither in the six outputs nor
// beyond them (guards around the outputs, and an ASan build for the reader's
// own slots).
TEST(TypedNumbers, MoreThanSixTokensKeepTheFirstSix) {
    struct Guarded {
        double before = -1.0;
        std::array<double, 6> values{};
        double after = -2.0;
    };
    const struct {
        std::string typed;
        int count;
    } lines[] = {
        {"1 2 3 4 5 6 7", 7},
        {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15", 15},
        {"1,2,3,4,5,6,,,,7", 10},
    };
    for (const auto& l : lines) {
        SCOPED_TRACE(l.typed);
        Guarded g;
        int count = 0;
        read_into(keyboard(l.typed), kLimit, count, g.values);
        EXPECT_EQ(count, l.count);
        EXPECT_EQ(g.values, (std::array<double, 6>{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(g.before, -1.0);
        EXPECT_EQ(g.after, -2.0);
    }
}

// Nothing carries over from one call to the next: a line that fills fewer
// slots leaves zeros, not the values of the line before.
TEST(TypedNumbers, EveryCallWritesAllSixValues) {
    int count = 0;
    std::array<double, 6> values{};
    read_into(keyboard("11 12 13 14 15 16"), kLimit, count, values);
    ASSERT_EQ(values, (std::array<double, 6>{11, 12, 13, 14, 15, 16}));

    read_into(keyboard("21 abc"), kLimit, count, values);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(values, (std::array<double, 6>{21, 0, 0, 0, 0, 0}));

    read_into(keyboard(""), kLimit, count, values);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(values, (std::array<double, 6>{}));
}

// The reader looks at the first `limit` columns only and never changes the
// line; a limit of 1 or less examines nothing.
TEST(TypedNumbers, ColumnLimit) {
    const std::string line = keyboard("12 34 56");
    const std::string copy = line;
    const struct {
        int limit;
        int count;
        std::array<double, 6> values;
    } cases[] = {
        {0, 0, {}},         {1, 0, {}},         {2, 1, {}},     {3, 1, {12}},
        {5, 2, {12}},       {6, 2, {12, 34}},   {8, 3, {12, 34}}, {9, 3, {12, 34, 56}},
        {80, 3, {12, 34, 56}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        int count = -1;
        std::array<double, 6> values;
        values.fill(99.0);
        read_into(line, c.limit, count, values);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(values, c.values);
    }
    EXPECT_EQ(line, copy);
}

}  // namespace
}  // namespace eqconv::dialogue
