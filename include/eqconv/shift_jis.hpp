// eqconv/shift_jis.hpp: Shift-JIS (code page 932) bytes of UTF-8 texts,
// worked out when the program is compiled.
//
// encode_cp932
//   Given:    a UTF-8 string literal (Utf8Literal, from u8"...").
//   Returned: its code page 932 bytes, made at compile time; never longer
//             than the UTF-8.
// is_cp932_lead_byte
//   Given:    a byte.
//   Returned: whether it begins a two-byte Shift-JIS character.
//
// The texts of the program, and those the fixed-column files carry (labels,
// markers), are written once as UTF-8 and their code page 932 bytes made by
// encode_cp932 with the table below.  The table holds exactly the
// characters those texts use: this is no general converter, and a text
// with a character missing from the table does not compile (nor does text
// that is not UTF-8, or a character of four UTF-8 bytes).  Nothing is done
// at run time.  The table itself is checked against iconv's CP932 by a
// test, so no byte here is taken on trust.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace eqconv::texts {

// One character: its Unicode code point and its code page 932 bytes (one
// byte below 0x100, else lead byte and trail byte).
struct Cp932Mapping {
    char32_t code_point;
    std::uint16_t bytes;
};

// Sorted by code point.  ASCII (below 0x80) maps to itself and is not listed.
inline constexpr Cp932Mapping cp932_table[] = {
    {0x00B1, 0x817D}, {0x03A9, 0x83B6}, {0x03B1, 0x83BF}, {0x03B4, 0x83C2},  // ± Ω α δ
    {0x03C9, 0x83D6}, {0x2192, 0x81A8}, {0x3000, 0x8140}, {0x3001, 0x8141},  // ω → U+3000 、
    {0x3002, 0x8142}, {0x3042, 0x82A0}, {0x3044, 0x82A2}, {0x304C, 0x82AA},  // 。 あ い が
    {0x304D, 0x82AB}, {0x304F, 0x82AD}, {0x3053, 0x82B1}, {0x3055, 0x82B3},  // き く こ さ
    {0x3057, 0x82B5}, {0x3059, 0x82B7}, {0x305A, 0x82B8}, {0x305B, 0x82B9},  // し す ず せ
    {0x305D, 0x82BB}, {0x305F, 0x82BD}, {0x3060, 0x82BE}, {0x3063, 0x82C1},  // そ た だ っ
    {0x3066, 0x82C4}, {0x3067, 0x82C5}, {0x3068, 0x82C6}, {0x306A, 0x82C8},  // て で と な
    {0x306B, 0x82C9}, {0x306E, 0x82CC}, {0x306F, 0x82CD}, {0x307E, 0x82DC},  // に の は ま
    {0x307F, 0x82DD}, {0x3082, 0x82E0}, {0x308A, 0x82E8}, {0x308B, 0x82E9},  // み も り る
    {0x308C, 0x82EA}, {0x308F, 0x82ED}, {0x3092, 0x82F0}, {0x3093, 0x82F1},  // れ わ を ん
    {0x30A1, 0x8340}, {0x30A4, 0x8343}, {0x30A9, 0x8348}, {0x30AB, 0x834A},  // ァ イ ォ カ
    {0x30BF, 0x835E}, {0x30C3, 0x8362}, {0x30C7, 0x8366}, {0x30C8, 0x8367},  // タ ッ デ ト
    {0x30D5, 0x8374}, {0x30DE, 0x837D}, {0x30E0, 0x8380}, {0x30E9, 0x8389},  // フ マ ム ラ
    {0x30EB, 0x838B}, {0x30FC, 0x815B}, {0x4E0B, 0x89BA}, {0x4EA4, 0x8CF0},  // ル ー 下 交
    {0x4EE5, 0x88C8}, {0x4EFB, 0x9443}, {0x4F4D, 0x88CA}, {0x4F55, 0x89BD},  // 以 任 位 何
    {0x4F8B, 0x97E1}, {0x50BE, 0x8C58}, {0x5149, 0x8CF5}, {0x5165, 0x93FC},  // 例 傾 光 入
    {0x51FA, 0x8F6F}, {0x5206, 0x95AA}, {0x524D, 0x914F}, {0x529B, 0x97CD},  // 出 分 前 力
    {0x52D5, 0x93AE}, {0x5358, 0x9250}, {0x53F7, 0x8D86}, {0x5468, 0x8EFC},  // 動 単 号 周
    {0x5909, 0x95CF}, {0x5916, 0x8A4F}, {0x5B9A, 0x92E8}, {0x5C04, 0x8ECB},  // 変 外 定 射
    {0x5C0F, 0x8FAC}, {0x5DEE, 0x8DB7}, {0x5E74, 0x944E}, {0x5EA6, 0x9378},  // 小 差 年 度
    {0x5F15, 0x88F8}, {0x5F53, 0x9396}, {0x5F8C, 0x8CE3}, {0x5FC5, 0x954B},  // 引 当 後 必
    {0x610F, 0x88D3}, {0x624B, 0x8EE8}, {0x6307, 0x8E77}, {0x63DB, 0x8AB7},  // 意 手 指 換
    {0x6570, 0x9094}, {0x659C, 0x8ECE}, {0x65E5, 0x93FA}, {0x6607, 0x8FB8},  // 数 斜 日 昇
    {0x660E, 0x96BE}, {0x6613, 0x88D5}, {0x6642, 0x8E9E}, {0x6708, 0x8C8E},  // 明 易 時 月
    {0x691C, 0x8C9F}, {0x69CB, 0x8D5C}, {0x6B63, 0x90B3}, {0x6B73, 0x8DCE},  // 検 構 正 歳
    {0x6E08, 0x8DCF}, {0x70B9, 0x935F}, {0x76EE, 0x96DA}, {0x79D2, 0x9562},  // 済 点 目 秒
    {0x7AE0, 0x8FCD}, {0x7B97, 0x8E5A}, {0x7C21, 0x8AC8}, {0x7D04, 0x96F1},  // 章 算 簡 約
    {0x7D20, 0x9166}, {0x7D42, 0x8F49}, {0x7D4C, 0x8C6F}, {0x7D9A, 0x91B1},  // 素 終 経 続
    {0x7DEF, 0x88DC}, {0x7F6E, 0x9275}, {0x884C, 0x8D73}, {0x8868, 0x955C},  // 緯 置 行 表
    {0x88DC, 0x95E2}, {0x8981, 0x9776}, {0x89D2, 0x8A70}, {0x8A08, 0x8C76},  // 補 要 角 計
    {0x8A18, 0x8B4C}, {0x8A72, 0x8A59}, {0x8A8D, 0x9446}, {0x8AAC, 0x90E0},  // 記 該 認 説
    {0x8B58, 0x8EAF}, {0x8D64, 0x90D4}, {0x8ECC, 0x8B4F}, {0x8F3B, 0xE774},  // 識 赤 軌 輻
    {0x8FD1, 0x8BDF}, {0x9053, 0x93B9}, {0x91CD, 0x8F64}, {0x9805, 0x8D80},  // 近 道 重 項
    {0x9EC4, 0x89A9}, {0xFF08, 0x8169}, {0xFF09, 0x816A}, {0xFF0B, 0x817B},  // 黄 （ ） ＋
    {0xFF0D, 0x817C}, {0xFF10, 0x824F}, {0xFF11, 0x8250}, {0xFF12, 0x8251},  // － ０ １ ２
    {0xFF15, 0x8254}, {0xFF19, 0x8258}, {0xFF3B, 0x816D}, {0xFF3D, 0x816E},  // ５ ９ ［ ］
    {0xFF49, 0x8289}, {0xFF67, 0x00A7}, {0xFF72, 0x00B2}, {0xFF76, 0x00B6},  // ｉ ｧ ｲ ｶ
    {0xFF8C, 0x00CC}, {0xFF91, 0x00D1}, {0xFF97, 0x00D7}, {0xFF99, 0x00D9},  // ﾌ ﾑ ﾗ ﾙ
};

namespace detail {

// Throwing in a constant evaluation stops the compilation: the message names
// the fault.
inline void character_missing_from_the_cp932_table() {}
inline void text_is_not_valid_utf8() {}

constexpr std::uint16_t cp932_of(char32_t c) {
    if (c < 0x80) return static_cast<std::uint16_t>(c);
    std::size_t lo = 0;
    std::size_t hi = std::size(cp932_table);
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (cp932_table[mid].code_point < c)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == std::size(cp932_table) || cp932_table[lo].code_point != c) {
        character_missing_from_the_cp932_table();
        throw "character missing from the code page 932 table";
    }
    return cp932_table[lo].bytes;
}

}  // namespace detail

// A UTF-8 string literal held as a template argument: u8"..." converted to
// plain chars, its terminating zero dropped from size().
template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    consteval Utf8Literal(const char8_t (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = static_cast<char>(text[i]);
    }
    static constexpr std::size_t size() { return N - 1; }
};

// The code page 932 bytes of a UTF-8 text; never longer than the UTF-8 (a
// character of two or three UTF-8 bytes takes one or two bytes here).
template <std::size_t N>
struct Cp932Bytes {
    std::array<char, N> bytes{};
    std::size_t size = 0;
    constexpr std::string_view view() const { return std::string_view(bytes.data(), size); }
};

template <std::size_t N>
constexpr Cp932Bytes<N> encode_cp932(const Utf8Literal<N>& text) {
    Cp932Bytes<N> out;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text.bytes[i]); };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = byte(i);
        char32_t c = 0;
        std::size_t n = 0;
        if (b < 0x80) {
            c = b;
            n = 1;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            n = 2;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            n = 3;
        } else {
            detail::text_is_not_valid_utf8();
            throw "four-byte or invalid UTF-8 sequence";
        }
        if (i + n > text.size()) throw "UTF-8 sequence cut short";
        for (std::size_t k = 1; k < n; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80) throw "invalid UTF-8 continuation byte";
            c = (c << 6) | (byte(i + k) & 0x3F);
        }
        i += n;
        const std::uint16_t cp = detail::cp932_of(c);
        if (cp > 0xFF) out.bytes[out.size++] = static_cast<char>(cp >> 8);
        out.bytes[out.size++] = static_cast<char>(cp & 0xFF);
    }
    return out;
}

// Lead byte of a two-byte Shift-JIS character.
constexpr bool is_cp932_lead_byte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

}  // namespace eqconv::texts
