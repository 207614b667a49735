// Every text is written once as UTF-8 and its Shift-JIS bytes are made from
// it at compile time.  These tests hold both against the C library's code
// page 932 converter (iconv), which the program never uses itself: the table
// of characters, every text, and the records of the explanation screens.

#include "dialogue/screen_texts.hpp"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace t = eqconv::texts;
using t::help_kind;

// The expected texts below are written as UTF-8 literals.
static_assert(sizeof("α") == 3 && "α"[0] == '\xce' && "α"[1] == '\xb1',
              "string literals must be encoded in UTF-8");

// Bytes from one character set to another through iconv; nothing if the
// converter is missing or the bytes are not valid in the first set.
std::optional<std::string> convert(std::string_view bytes, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string in(bytes);
    std::string out(4 * bytes.size() + 4, '\0');
    char* in_ptr = in.data();
    char* out_ptr = out.data();
    std::size_t in_left = in.size();
    std::size_t out_left = out.size();
    const std::size_t rc = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1) || in_left != 0) return std::nullopt;
    out.resize(out.size() - out_left);
    return out;
}

std::optional<std::string> from_cp932(std::string_view bytes) { return convert(bytes, "UTF-8", "CP932"); }
std::optional<std::string> to_cp932(std::string_view utf8) { return convert(utf8, "CP932", "UTF-8"); }

std::string blanks(std::size_t n) { return std::string(n, ' '); }

std::string utf8_of(char32_t c) {
    std::string s;
    if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    s += static_cast<char>(0x80 | (c & 0x3F));
    return s;
}

// Each character of the table has the bytes iconv gives it, and the table is
// sorted, as the compile-time lookup needs.
TEST(Texts, TableAgreesWithTheCodePage932Converter) {
    ASSERT_TRUE(to_cp932("\xe3\x81\x82").has_value()) << "no CP932 converter";
    char32_t previous = 0x7F;
    for (const t::Cp932Mapping& m : t::cp932_table) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<unsigned>(m.code_point));
        EXPECT_GT(m.code_point, previous);
        previous = m.code_point;
        std::string bytes;
        if (m.bytes > 0xFF) bytes += static_cast<char>(m.bytes >> 8);
        bytes += static_cast<char>(m.bytes & 0xFF);
        EXPECT_EQ(to_cp932(utf8_of(m.code_point)), bytes);
    }
}

// Every text's Shift-JIS bytes decode to its UTF-8 form, and its Shift-JIS
// length is its width on the screen (a full-width character two bytes, a
// half-width katakana one).
TEST(Texts, EveryTextDecodesToItsUtf8Form) {
    for (const t::NamedText& n : t::all_texts) {
        SCOPED_TRACE(std::string(n.name));
        EXPECT_EQ(from_cp932(n.text.cp932), std::string(n.text.utf8));
        EXPECT_EQ(to_cp932(n.text.utf8), std::string(n.text.cp932));
    }
}

// A few bytes named outright, so that the converter itself is not the only
// judge: full-width signs and brackets, the full-width blank and small i, and
// half-width katakana of one byte each.
TEST(Texts, CarryTheCodePage932Bytes) {
    EXPECT_EQ(t::help_sign_1.cp932.substr(0, 2), "\x81\x40");         // "　"
    EXPECT_EQ(t::help_sign_1.cp932.substr(12, 2), "\x81\x7d");        // "±"
    EXPECT_EQ(t::help_sign_1.cp932.substr(30, 2), "\x81\x7b");        // "＋"
    EXPECT_EQ(t::help_sign_2.cp932.substr(16, 2), "\x81\x7c");        // "－"
    EXPECT_EQ(t::help_heading_1.cp932.substr(0, 2), "\x81\x6d");      // "［"
    EXPECT_EQ(t::prompt_elements.cp932.substr(7, 2), "\x82\x89");     // "ｉ"
    EXPECT_EQ(t::menu_to_2000.cp932.substr(49), "\xcc\xa7\xb2\xd9");  // "ﾌｧｲﾙ"
    EXPECT_EQ(t::help_wqf_columns.cp932.substr(6, 3), "\xb6\xd7\xd1");  // "ｶﾗﾑ"
}

// Each menu line is its two texts back to back; the second texts start in
// column 54 on every line so that they stand under one another.
TEST(Texts, MenuLines) {
    const std::string_view firsts[] = {t::menu_to_2000.cp932, t::menu_to_1950.cp932, t::menu_any.cp932};
    const std::string_view seconds[] = {t::menu_to_2000_wqf.cp932, t::menu_to_1950_wqf.cp932,
                                        t::menu_any_stamp.cp932};
    for (std::size_t i = 0; i < t::menu_lines.size(); ++i) {
        SCOPED_TRACE("menu line " + std::to_string(i + 1));
        const auto& line = t::menu_lines[i];
        EXPECT_EQ(line.first.cp932, firsts[i]);
        EXPECT_EQ(line.second.cp932, seconds[i]);
        EXPECT_EQ(line.first.cp932.size(), 53u);
        EXPECT_EQ(line.first.cp932.size() + line.second.cp932.size(), 71u);
    }
}

struct help_case {
    int number;
    help_kind kind;
    std::string first;
    std::size_t first_length;
    std::string second;
    std::size_t second_length;
};

TEST(Texts, HelpRecordsInOrder) {
    const std::vector<help_case> cases = {
        // Screen 1: manual modes.
        {1, help_kind::header_rule, "", 0, "", 0},
        {2, help_kind::text, "［ 1:α,δ ］", 13, "", 0},
        {3, help_kind::text, "α,δ を手入力で変換します。（入力例 : 123.4 12.3 ）", 52, "", 0},
        {4, help_kind::rule, "", 0, "", 0},
        {5, help_kind::text, "［11:α,δ ］", 13, "", 0},
        {6, help_kind::text, "α,δ を手入力で変換します。（入力例 : 123.4 12.3 ）", 52, "", 0},
        {7, help_kind::rule, "", 0, "", 0},
        {8, help_kind::text, "［21:変換前の年,変換後の年,α,δ］", 34, "", 0},
        {9, help_kind::text, "任意の分点１,任意の分点２,α,δ を手入力で変換します。", 54, "", 0},
        {10, help_kind::text, "分点は年の単位で、年+(月-1)/12+(日/360)で簡易計算します。", 57, "", 0},
        {11, help_kind::text, "ここでの変換は歳差のみで、章動,年周光行差は補正しません。", 57, "", 0},
        {12, help_kind::text, "（入力例 : 1950 1992.440 123.4 12.3 ）", 38, "", 0},
        {13, help_kind::rule, "", 0, "", 0},
        {14, help_kind::text, "［ 2:ω,Ω,ｉ ］", 16, "", 0},
        {15, help_kind::text, "ω:近日点引数 , Ω:昇交点黄経 , ｉ:軌道傾斜角", 45,
         " を手入力で変換します。", 23},
        {16, help_kind::pause, " Enterで続き :", 14, "", 0},
        // Screen 2: summary orbit file.
        {17, help_kind::rule, "", 0, "", 0},
        {18, help_kind::text, "［ 3:要約軌道ﾌｧｲﾙ ］", 20, "", 0},
        {19, help_kind::text, "　以下のフォーマットのファイルを変換します。", 44,
         "以下で指定した小数点位置を検出", 30},
        {20, help_kind::text, "して、変換フォーマットと認識します。小数点位", 44,
         "置の該当しない行は、何もせずに", 30},
        {21, help_kind::text, "そのまま出力します。", 20, "", 0},
        {22, help_kind::text, "  ---.- の位置が変換該当項目です。ここ以外の", 44,
         "項目は、何もせずにそのまま出力", 30},
        {23, help_kind::text, "します。", 8, "", 0},
        {24, help_kind::text, "　このときに、輻射点 Co.Rad のみ該当するもの", 44,
         "は輻射点のみ、軌道要素 ω Ω i", 30},
        {25, help_kind::text, "のみ該当するものは軌道要素のみ分点変換します。", 46, "", 0},
        {26, help_kind::text, "［要約軌道表］", 14, "", 0},
        {27, help_kind::text, "  ID     DATE     UT   Co.Rad(1950) SD  VG ", 43,
         "   a    e     q     ω    Ω     i", 34},
        {28, help_kind::text, "XVNP11 19921230 180111 192.4  14.8 2.3 58.0", 43,
         " 1.04 0.119 0.921 246.3 278.7 143.4", 35},
        {29, help_kind::text, blanks(23) + "---.- ---.-" + blanks(9), 43,
         blanks(18) + "---.- ---.- ---.-", 35},
        {30, help_kind::text, "                ｶﾗﾑ-->   27    33          ", 43,
         "                    65    71    77", 34},
        {31, help_kind::pause, " Enterで続き :", 14, "", 0},
        // Screen 3: WQF data file.
        {32, help_kind::rule, "", 0, "", 0},
        {33, help_kind::text, "［ 4 or 14: WQF data file ］", 28, "", 0},
        {34, help_kind::text, "　以下のフォーマットのファイルを変換します。", 44,
         "以下で指定した小数点位置を検出", 30},
        {35, help_kind::text, "して、変換フォーマットと認識します。小数点位", 44,
         "置の該当しない行は、何もせずに", 30},
        {36, help_kind::text, "そのまま出力します。", 20, "", 0},
        {37, help_kind::text, "　22カラムの±記号は重要です。＋記号はなくて", 44,
         "も構いませんが、－記号は必ず22", 30},
        {38, help_kind::text, "カラムに入れてください。０度、０分であっても", 44,
         "22カラムに入れてください。", 26},
        {39, help_kind::text, "  ［WQF data file］", 19, "", 0},
        {40, help_kind::text, "        赤経            赤緯", 28, "", 0},
        {41, help_kind::text, "      時 分 秒        度 分 秒", 30, "", 0},
        {42, help_kind::text, "0 0 0 23 59 59.99 0  +89 59 59.9  0", 35, "", 0},
        {43, help_kind::text, "       1  2  3.45    - 1  2  3.4  0", 35, "", 0},
        {44, help_kind::text, "0 0 0 00 00 00.00 0  +00 00 00.0  0", 35, "", 0},
        {45, help_kind::text, "            --.--    +      --.-", 32, "", 0},
        {46, help_kind::text, "      ｶﾗﾑ--> 15     22       31", 31, "", 0},
        {47, help_kind::closing_pause, " Enterで終わり :", 16, "", 0},
    };
    ASSERT_EQ(cases.size(), t::help_records.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        const auto& r = t::help_records[i];
        SCOPED_TRACE("record " + std::to_string(c.number));
        ASSERT_EQ(static_cast<std::size_t>(c.number), i + 1);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.first.cp932.size(), c.first_length);
        EXPECT_EQ(r.second.cp932.size(), c.second_length);
        EXPECT_EQ(from_cp932(r.first.cp932), c.first);
        EXPECT_EQ(from_cp932(r.second.cp932), c.second);
        // Text lines stay within 78 bytes: with the rules' 79 they never wrap
        // on an 80-column console.
        if (r.kind == help_kind::text) {
            EXPECT_LE(r.first.cp932.size() + r.second.cp932.size(), 78u);
        }
    }
    // The header rule: 1X, 62 hyphens and the stamp, the same 79 bytes as a rule.
    EXPECT_EQ(1 + 62 + t::header_rule_stamp.cp932.size(), 1u + 78u);
}

}  // namespace
