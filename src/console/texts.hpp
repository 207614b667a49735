// Every Shift-JIS (code page 932) text that eqconv shows on the console or
// writes into a file: the menu, the pauses, the prompts of the manual and file
// modes, the summary orbit file label and refusal, the WQF conversion markers
// and the three explanation screens.
//
// The program handles texts as bytes and never converts them, so each text is
// kept here as its code page 932 bytes, written as hexadecimal escapes with the
// readable text in the comment above it.  Every length is given explicitly: a
// string_view built from the literal alone would stop at the first zero byte,
// and the length documents the byte count that columns depend on.  On a code
// page 932 console one byte takes one column (a full-width character two, a
// half-width katakana one), so the lengths are also screen widths.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace eqconv::texts {

// ---------------------------------------------------------------------------
// Menu.  Each line is written as one list-directed record of its two texts,
// back to back: the first texts are all 53 bytes, so the second texts start in
// column 54 and line up; every line is 71 bytes.

// "1950-->2000変換   1:α,δ  2:ω,Ω,ｉ  3:要約軌道ﾌｧｲﾙ"
inline constexpr std::string_view menu_to_2000{
    "\x31\x39\x35\x30\x2d\x2d\x3e\x32\x30\x30\x30\x95\xcf\x8a\xb7\x20"
    "\x20\x20\x31\x3a\x83\xbf\x2c\x83\xc2\x20\x20\x32\x3a\x83\xd6\x2c"
    "\x83\xb6\x2c\x82\x89\x20\x20\x33\x3a\x97\x76\x96\xf1\x8b\x4f"
    "\x93\xb9\xcc\xa7\xb2\xd9",
    53};

// "   4:WQF data file"
inline constexpr std::string_view menu_to_2000_wqf{
    "\x20\x20\x20\x34\x3a\x57\x51\x46\x20\x64\x61\x74\x61\x20\x66\x69"
    "\x6c\x65",
    18};

// "2000-->1950変換  11:α,δ                            "
inline constexpr std::string_view menu_to_1950{
    "\x32\x30\x30\x30\x2d\x2d\x3e\x31\x39\x35\x30\x95\xcf\x8a\xb7\x20"
    "\x20\x31\x31\x3a\x83\xbf\x2c\x83\xc2\x20\x20\x20\x20\x20\x20\x20"
    "\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20"
    "\x20\x20\x20\x20\x20",
    53};

// "  14:WQF data file"
inline constexpr std::string_view menu_to_1950_wqf{
    "\x20\x20\x31\x34\x3a\x57\x51\x46\x20\x64\x61\x74\x61\x20\x66\x69"
    "\x6c\x65",
    18};

// "任意-->任意変換  21:α,δ  ?:説明                    "
inline constexpr std::string_view menu_any{
    "\x94\x43\x88\xd3\x2d\x2d\x3e\x94\x43\x88\xd3\x95\xcf\x8a\xb7\x20"
    "\x20\x32\x31\x3a\x83\xbf\x2c\x83\xc2\x20\x20\x3f\x3a\x90\xe0"
    "\x96\xbe\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20"
    "\x20\x20\x20\x20\x20\x20",
    53};

// "  2013.02.02 ZOKAT"
inline constexpr std::string_view menu_any_stamp{
    "\x20\x20\x32\x30\x31\x33\x2e\x30\x32\x2e\x30\x32\x20\x5a\x4f\x4b"
    "\x41\x54",
    18};

struct text_pair {
    std::string_view first;
    std::string_view second;
};

inline constexpr std::array<text_pair, 3> menu_lines{{
    {menu_to_2000, menu_to_2000_wqf},
    {menu_to_1950, menu_to_1950_wqf},
    {menu_any, menu_any_stamp},
}};

// ---------------------------------------------------------------------------
// Pauses: written without end of record, the cursor waits behind the colon.
// The closing pause ends the run; the continue pause separates the
// explanation screens.

// " Enterで終わり :"
inline constexpr std::string_view closing_pause_prompt{
    "\x20\x45\x6e\x74\x65\x72\x82\xc5\x8f\x49\x82\xed\x82\xe8\x20\x3a",
    16};

// " Enterで続き :"
inline constexpr std::string_view continue_pause_prompt{
    "\x20\x45\x6e\x74\x65\x72\x82\xc5\x91\xb1\x82\xab\x20\x3a",
    14};

// ---------------------------------------------------------------------------
// Prompts of the manual modes: "1 " and "11" (right ascension, declination),
// "21" (two epochs, then right ascension, declination), "2 " (orbital
// elements).

// " α,δ :"
inline constexpr std::string_view prompt_ra_dec{"\x20\x83\xbf\x2c\x83\xc2\x20\x3a", 8};

// " 変換前の年,変換後の年,α,δ :"
inline constexpr std::string_view prompt_epochs_ra_dec{
    "\x20\x95\xcf\x8a\xb7\x91\x4f\x82\xcc\x94\x4e\x2c\x95\xcf\x8a\xb7"
    "\x8c\xe3\x82\xcc\x94\x4e\x2c\x83\xbf\x2c\x83\xc2\x20\x3a",
    30};

// " ω,Ω,ｉ :"
inline constexpr std::string_view prompt_elements{
    "\x20\x83\xd6\x2c\x83\xb6\x2c\x82\x89\x20\x3a",
    11};

// ---------------------------------------------------------------------------
// Summary orbit file ("3 ", 1950.0 to 2000.0): the two file-name prompts, the
// refusal of an input that is already referred to 2000.0, and the labels of the
// radiant columns (columns 30 to 35 of the header line).

// " 入力ファイル（１９５０年分点） :"
inline constexpr std::string_view prompt_orbit_input{
    "\x20\x93\xfc\x97\xcd\x83\x74\x83\x40\x83\x43\x83\x8b\x81\x69"
    "\x82\x50\x82\x58\x82\x54\x82\x4f\x94\x4e\x95\xaa\x93\x5f\x81\x6a"
    "\x20\x3a",
    33};

// " 出力ファイル（２０００年分点） :"
inline constexpr std::string_view prompt_orbit_output{
    "\x20\x8f\x6f\x97\xcd\x83\x74\x83\x40\x83\x43\x83\x8b\x81\x69"
    "\x82\x51\x82\x4f\x82\x4f\x82\x4f\x94\x4e\x95\xaa\x93\x5f\x81\x6a"
    "\x20\x3a",
    33};

// "このデータはすでに２０００分点です。"
inline constexpr std::string_view message_already_2000{
    "\x82\xb1\x82\xcc\x83\x66\x81\x5b\x83\x5e\x82\xcd\x82\xb7\x82\xc5"
    "\x82\xc9\x82\x51\x82\x4f\x82\x4f\x82\x4f\x95\xaa\x93\x5f\x82\xc5"
    "\x82\xb7\x81\x42",
    36};

// "(1950)"
inline constexpr std::string_view label_1950{"\x28\x31\x39\x35\x30\x29", 6};

// "(2000)"
inline constexpr std::string_view label_2000{"\x28\x32\x30\x30\x30\x29", 6};

// ---------------------------------------------------------------------------
// WQF data file ("4 ": 1950.0 to 2000.0, "14": 2000.0 to 1950.0): the
// file-name prompts of each direction and the marker written into columns 56
// to 78 of the first output line.

// " 入力ファイル(1950.0) :"
inline constexpr std::string_view prompt_wqf_input_1950{
    "\x20\x93\xfc\x97\xcd\x83\x74\x83\x40\x83\x43\x83\x8b\x28\x31\x39"
    "\x35\x30\x2e\x30\x29\x20\x3a",
    23};

// " 出力ファイル(2000.0) :"
inline constexpr std::string_view prompt_wqf_output_2000{
    "\x20\x8f\x6f\x97\xcd\x83\x74\x83\x40\x83\x43\x83\x8b\x28\x32\x30"
    "\x30\x30\x2e\x30\x29\x20\x3a",
    23};

// " 入力ファイル(2000.0) :"
inline constexpr std::string_view prompt_wqf_input_2000{
    "\x20\x93\xfc\x97\xcd\x83\x74\x83\x40\x83\x43\x83\x8b\x28\x32\x30"
    "\x30\x30\x2e\x30\x29\x20\x3a",
    23};

// " 出力ファイル(1950.0) :"
inline constexpr std::string_view prompt_wqf_output_1950{
    "\x20\x8f\x6f\x97\xcd\x83\x74\x83\x40\x83\x43\x83\x8b\x28\x31\x39"
    "\x35\x30\x2e\x30\x29\x20\x3a",
    23};

// "[1950.0→2000.0 変換済]"
inline constexpr std::string_view marker_1950_to_2000{
    "\x5b\x31\x39\x35\x30\x2e\x30\x81\xa8\x32\x30\x30\x30\x2e\x30\x20"
    "\x95\xcf\x8a\xb7\x8d\xcf\x5d",
    23};

// "[2000.0→1950.0 変換済]"
inline constexpr std::string_view marker_2000_to_1950{
    "\x5b\x32\x30\x30\x30\x2e\x30\x81\xa8\x31\x39\x35\x30\x2e\x30\x20"
    "\x95\xcf\x8a\xb7\x8d\xcf\x5d",
    23};

// ---------------------------------------------------------------------------
// Explanation screens.
//
// Rules are not stored as text: the text layer writes them with the formats
// (1X,78('-')) for a rule and (1X,62('-'),'2013.02.02 ZOKAT') for the header
// rule, 79 bytes each.  The header rule's literal is kept here.

// "2013.02.02 ZOKAT"
inline constexpr std::string_view header_rule_stamp{
    "\x32\x30\x31\x33\x2e\x30\x32\x2e\x30\x32\x20\x5a\x4f\x4b\x41\x54",
    16};

// Screen 1: the manual modes.

// "［ 1:α,δ ］"
inline constexpr std::string_view help_heading_1{
    "\x81\x6d\x20\x31\x3a\x83\xbf\x2c\x83\xc2\x20\x81\x6e",
    13};

// "α,δ を手入力で変換します。（入力例 : 123.4 12.3 ）"
inline constexpr std::string_view help_typed_ra_dec{
    "\x83\xbf\x2c\x83\xc2\x20\x82\xf0\x8e\xe8\x93\xfc\x97\xcd\x82\xc5"
    "\x95\xcf\x8a\xb7\x82\xb5\x82\xdc\x82\xb7\x81\x42\x81\x69\x93\xfc"
    "\x97\xcd\x97\xe1\x20\x3a\x20\x31\x32\x33\x2e\x34\x20\x31\x32\x2e"
    "\x33\x20\x81\x6a",
    52};

// "［11:α,δ ］"
inline constexpr std::string_view help_heading_11{
    "\x81\x6d\x31\x31\x3a\x83\xbf\x2c\x83\xc2\x20\x81\x6e",
    13};

// "［21:変換前の年,変換後の年,α,δ］"
inline constexpr std::string_view help_heading_21{
    "\x81\x6d\x32\x31\x3a\x95\xcf\x8a\xb7\x91\x4f\x82\xcc\x94\x4e\x2c"
    "\x95\xcf\x8a\xb7\x8c\xe3\x82\xcc\x94\x4e\x2c\x83\xbf\x2c\x83\xc2"
    "\x81\x6e",
    34};

// "任意の分点１,任意の分点２,α,δ を手入力で変換します。"
inline constexpr std::string_view help_any_equinoxes{
    "\x94\x43\x88\xd3\x82\xcc\x95\xaa\x93\x5f\x82\x50\x2c\x94\x43"
    "\x88\xd3\x82\xcc\x95\xaa\x93\x5f\x82\x51\x2c\x83\xbf\x2c\x83\xc2"
    "\x20\x82\xf0\x8e\xe8\x93\xfc\x97\xcd\x82\xc5\x95\xcf\x8a\xb7"
    "\x82\xb5\x82\xdc\x82\xb7\x81\x42",
    54};

// "分点は年の単位で、年+(月-1)/12+(日/360)で簡易計算します。"
inline constexpr std::string_view help_equinox_in_years{
    "\x95\xaa\x93\x5f\x82\xcd\x94\x4e\x82\xcc\x92\x50\x88\xca\x82\xc5"
    "\x81\x41\x94\x4e\x2b\x28\x8c\x8e\x2d\x31\x29\x2f\x31\x32\x2b\x28"
    "\x93\xfa\x2f\x33\x36\x30\x29\x82\xc5\x8a\xc8\x88\xd5\x8c\x76"
    "\x8e\x5a\x82\xb5\x82\xdc\x82\xb7\x81\x42",
    57};

// "ここでの変換は歳差のみで、章動,年周光行差は補正しません。"
inline constexpr std::string_view help_precession_only{
    "\x82\xb1\x82\xb1\x82\xc5\x82\xcc\x95\xcf\x8a\xb7\x82\xcd\x8d\xce"
    "\x8d\xb7\x82\xcc\x82\xdd\x82\xc5\x81\x41\x8f\xcd\x93\xae\x2c"
    "\x94\x4e\x8e\xfc\x8c\xf5\x8d\x73\x8d\xb7\x82\xcd\x95\xe2\x90\xb3"
    "\x82\xb5\x82\xdc\x82\xb9\x82\xf1\x81\x42",
    57};

// "（入力例 : 1950 1992.440 123.4 12.3 ）"
inline constexpr std::string_view help_example_21{
    "\x81\x69\x93\xfc\x97\xcd\x97\xe1\x20\x3a\x20\x31\x39\x35\x30\x20"
    "\x31\x39\x39\x32\x2e\x34\x34\x30\x20\x31\x32\x33\x2e\x34\x20\x31"
    "\x32\x2e\x33\x20\x81\x6a",
    38};

// "［ 2:ω,Ω,ｉ ］"
inline constexpr std::string_view help_heading_2{
    "\x81\x6d\x20\x32\x3a\x83\xd6\x2c\x83\xb6\x2c\x82\x89\x20\x81\x6e",
    16};

// "ω:近日点引数 , Ω:昇交点黄経 , ｉ:軌道傾斜角"
inline constexpr std::string_view help_elements{
    "\x83\xd6\x3a\x8b\xdf\x93\xfa\x93\x5f\x88\xf8\x90\x94\x20\x2c\x20"
    "\x83\xb6\x3a\x8f\xb8\x8c\xf0\x93\x5f\x89\xa9\x8c\x6f\x20\x2c\x20"
    "\x82\x89\x3a\x8b\x4f\x93\xb9\x8c\x58\x8e\xce\x8a\x70",
    45};

// " を手入力で変換します。"
inline constexpr std::string_view help_elements_typed{
    "\x20\x82\xf0\x8e\xe8\x93\xfc\x97\xcd\x82\xc5\x95\xcf\x8a\xb7"
    "\x82\xb5\x82\xdc\x82\xb7\x81\x42",
    23};

// Screen 2: the summary orbit file.  Records 27 to 30 are a header, a sample
// line, markers and column numbers: the decimal points of the converted fields
// stand in columns 27, 33, 65, 71 and 77, and "(1950)" in columns 30 to 35.

// "［ 3:要約軌道ﾌｧｲﾙ ］"
inline constexpr std::string_view help_heading_3{
    "\x81\x6d\x20\x33\x3a\x97\x76\x96\xf1\x8b\x4f\x93\xb9\xcc\xa7\xb2"
    "\xd9\x20\x81\x6e",
    20};

// "　以下のフォーマットのファイルを変換します。"
inline constexpr std::string_view help_recognition_1{
    "\x81\x40\x88\xc8\x89\xba\x82\xcc\x83\x74\x83\x48\x81\x5b\x83\x7d"
    "\x83\x62\x83\x67\x82\xcc\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xf0"
    "\x95\xcf\x8a\xb7\x82\xb5\x82\xdc\x82\xb7\x81\x42",
    44};

// "以下で指定した小数点位置を検出"
inline constexpr std::string_view help_recognition_2{
    "\x88\xc8\x89\xba\x82\xc5\x8e\x77\x92\xe8\x82\xb5\x82\xbd\x8f\xac"
    "\x90\x94\x93\x5f\x88\xca\x92\x75\x82\xf0\x8c\x9f\x8f\x6f",
    30};

// "して、変換フォーマットと認識します。小数点位"
inline constexpr std::string_view help_recognition_3{
    "\x82\xb5\x82\xc4\x81\x41\x95\xcf\x8a\xb7\x83\x74\x83\x48\x81\x5b"
    "\x83\x7d\x83\x62\x83\x67\x82\xc6\x94\x46\x8e\xaf\x82\xb5\x82\xdc"
    "\x82\xb7\x81\x42\x8f\xac\x90\x94\x93\x5f\x88\xca",
    44};

// "置の該当しない行は、何もせずに"
inline constexpr std::string_view help_recognition_4{
    "\x92\x75\x82\xcc\x8a\x59\x93\x96\x82\xb5\x82\xc8\x82\xa2\x8d\x73"
    "\x82\xcd\x81\x41\x89\xbd\x82\xe0\x82\xb9\x82\xb8\x82\xc9",
    30};

// "そのまま出力します。"
inline constexpr std::string_view help_recognition_5{
    "\x82\xbb\x82\xcc\x82\xdc\x82\xdc\x8f\x6f\x97\xcd\x82\xb5\x82\xdc"
    "\x82\xb7\x81\x42",
    20};

// "  ---.- の位置が変換該当項目です。ここ以外の"
inline constexpr std::string_view help_marked_1{
    "\x20\x20\x2d\x2d\x2d\x2e\x2d\x20\x82\xcc\x88\xca\x92\x75\x82\xaa"
    "\x95\xcf\x8a\xb7\x8a\x59\x93\x96\x8d\x80\x96\xda\x82\xc5\x82\xb7"
    "\x81\x42\x82\xb1\x82\xb1\x88\xc8\x8a\x4f\x82\xcc",
    44};

// "項目は、何もせずにそのまま出力"
inline constexpr std::string_view help_marked_2{
    "\x8d\x80\x96\xda\x82\xcd\x81\x41\x89\xbd\x82\xe0\x82\xb9\x82\xb8"
    "\x82\xc9\x82\xbb\x82\xcc\x82\xdc\x82\xdc\x8f\x6f\x97\xcd",
    30};

// "します。"
inline constexpr std::string_view help_marked_3{"\x82\xb5\x82\xdc\x82\xb7\x81\x42", 8};

// "　このときに、輻射点 Co.Rad のみ該当するもの"
inline constexpr std::string_view help_groups_1{
    "\x81\x40\x82\xb1\x82\xcc\x82\xc6\x82\xab\x82\xc9\x81\x41\xe7\x74"
    "\x8e\xcb\x93\x5f\x20\x43\x6f\x2e\x52\x61\x64\x20\x82\xcc\x82\xdd"
    "\x8a\x59\x93\x96\x82\xb7\x82\xe9\x82\xe0\x82\xcc",
    44};

// "は輻射点のみ、軌道要素 ω Ω i"
inline constexpr std::string_view help_groups_2{
    "\x82\xcd\xe7\x74\x8e\xcb\x93\x5f\x82\xcc\x82\xdd\x81\x41\x8b\x4f"
    "\x93\xb9\x97\x76\x91\x66\x20\x83\xd6\x20\x83\xb6\x20\x69",
    30};

// "のみ該当するものは軌道要素のみ分点変換します。"
inline constexpr std::string_view help_groups_3{
    "\x82\xcc\x82\xdd\x8a\x59\x93\x96\x82\xb7\x82\xe9\x82\xe0\x82\xcc"
    "\x82\xcd\x8b\x4f\x93\xb9\x97\x76\x91\x66\x82\xcc\x82\xdd\x95\xaa"
    "\x93\x5f\x95\xcf\x8a\xb7\x82\xb5\x82\xdc\x82\xb7\x81\x42",
    46};

// "［要約軌道表］"
inline constexpr std::string_view help_orbit_caption{
    "\x81\x6d\x97\x76\x96\xf1\x8b\x4f\x93\xb9\x95\x5c\x81\x6e",
    14};

// "  ID     DATE     UT   Co.Rad(1950) SD  VG "
inline constexpr std::string_view help_orbit_header_1{
    "\x20\x20\x49\x44\x20\x20\x20\x20\x20\x44\x41\x54\x45\x20\x20\x20"
    "\x20\x20\x55\x54\x20\x20\x20\x43\x6f\x2e\x52\x61\x64\x28\x31\x39"
    "\x35\x30\x29\x20\x53\x44\x20\x20\x56\x47\x20",
    43};

// "   a    e     q     ω    Ω     i"
inline constexpr std::string_view help_orbit_header_2{
    "\x20\x20\x20\x61\x20\x20\x20\x20\x65\x20\x20\x20\x20\x20\x71\x20"
    "\x20\x20\x20\x20\x83\xd6\x20\x20\x20\x20\x83\xb6\x20\x20\x20\x20"
    "\x20\x69",
    34};

// "XVNP11 19921230 180111 192.4  14.8 2.3 58.0"
inline constexpr std::string_view help_orbit_sample_1{
    "\x58\x56\x4e\x50\x31\x31\x20\x31\x39\x39\x32\x31\x32\x33\x30\x20"
    "\x31\x38\x30\x31\x31\x31\x20\x31\x39\x32\x2e\x34\x20\x20\x31\x34"
    "\x2e\x38\x20\x32\x2e\x33\x20\x35\x38\x2e\x30",
    43};

// " 1.04 0.119 0.921 246.3 278.7 143.4"
inline constexpr std::string_view help_orbit_sample_2{
    "\x20\x31\x2e\x30\x34\x20\x30\x2e\x31\x31\x39\x20\x30\x2e\x39\x32"
    "\x31\x20\x32\x34\x36\x2e\x33\x20\x32\x37\x38\x2e\x37\x20\x31\x34"
    "\x33\x2e\x34",
    35};

// "                       ---.- ---.-         "
inline constexpr std::string_view help_orbit_markers_1{
    "\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20"
    "\x20\x20\x20\x20\x20\x20\x20\x2d\x2d\x2d\x2e\x2d\x20\x2d\x2d\x2d"
    "\x2e\x2d\x20\x20\x20\x20\x20\x20\x20\x20\x20",
    43};

// "                  ---.- ---.- ---.-"
inline constexpr std::string_view help_orbit_markers_2{
    "\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20"
    "\x20\x20\x2d\x2d\x2d\x2e\x2d\x20\x2d\x2d\x2d\x2e\x2d\x20\x2d\x2d"
    "\x2d\x2e\x2d",
    35};

// "                ｶﾗﾑ-->   27    33          "
inline constexpr std::string_view help_orbit_columns_1{
    "\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20"
    "\xb6\xd7\xd1\x2d\x2d\x3e\x20\x20\x20\x32\x37\x20\x20\x20\x20\x33"
    "\x33\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20",
    43};

// "                    65    71    77"
inline constexpr std::string_view help_orbit_columns_2{
    "\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20"
    "\x20\x20\x20\x20\x36\x35\x20\x20\x20\x20\x37\x31\x20\x20\x20\x20"
    "\x37\x37",
    34};

// Screen 3: the WQF data file.  In the sample lines the decimal points of the
// seconds stand in columns 15 and 31 and the sign of the declination in
// column 22, under the markers and the column numbers.

// "［ 4 or 14: WQF data file ］"
inline constexpr std::string_view help_heading_4_14{
    "\x81\x6d\x20\x34\x20\x6f\x72\x20\x31\x34\x3a\x20\x57\x51\x46\x20"
    "\x64\x61\x74\x61\x20\x66\x69\x6c\x65\x20\x81\x6e",
    28};

// "　22カラムの±記号は重要です。＋記号はなくて"
inline constexpr std::string_view help_sign_1{
    "\x81\x40\x32\x32\x83\x4a\x83\x89\x83\x80\x82\xcc\x81\x7d\x8b\x4c"
    "\x8d\x86\x82\xcd\x8f\x64\x97\x76\x82\xc5\x82\xb7\x81\x42\x81\x7b"
    "\x8b\x4c\x8d\x86\x82\xcd\x82\xc8\x82\xad\x82\xc4",
    44};

// "も構いませんが、－記号は必ず22"
inline constexpr std::string_view help_sign_2{
    "\x82\xe0\x8d\x5c\x82\xa2\x82\xdc\x82\xb9\x82\xf1\x82\xaa\x81\x41"
    "\x81\x7c\x8b\x4c\x8d\x86\x82\xcd\x95\x4b\x82\xb8\x32\x32",
    30};

// "カラムに入れてください。０度、０分であっても"
inline constexpr std::string_view help_sign_3{
    "\x83\x4a\x83\x89\x83\x80\x82\xc9\x93\xfc\x82\xea\x82\xc4\x82\xad"
    "\x82\xbe\x82\xb3\x82\xa2\x81\x42\x82\x4f\x93\x78\x81\x41\x82\x4f"
    "\x95\xaa\x82\xc5\x82\xa0\x82\xc1\x82\xc4\x82\xe0",
    44};

// "22カラムに入れてください。"
inline constexpr std::string_view help_sign_4{
    "\x32\x32\x83\x4a\x83\x89\x83\x80\x82\xc9\x93\xfc\x82\xea\x82\xc4"
    "\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42",
    26};

// "  ［WQF data file］"
inline constexpr std::string_view help_wqf_caption{
    "\x20\x20\x81\x6d\x57\x51\x46\x20\x64\x61\x74\x61\x20\x66\x69\x6c"
    "\x65\x81\x6e",
    19};

// "        赤経            赤緯"
inline constexpr std::string_view help_wqf_header{
    "\x20\x20\x20\x20\x20\x20\x20\x20\x90\xd4\x8c\x6f\x20\x20\x20\x20"
    "\x20\x20\x20\x20\x20\x20\x20\x20\x90\xd4\x88\xdc",
    28};

// "      時 分 秒        度 分 秒"
inline constexpr std::string_view help_wqf_subheader{
    "\x20\x20\x20\x20\x20\x20\x8e\x9e\x20\x95\xaa\x20\x95\x62\x20\x20"
    "\x20\x20\x20\x20\x20\x20\x93\x78\x20\x95\xaa\x20\x95\x62",
    30};

// "0 0 0 23 59 59.99 0  +89 59 59.9  0"
inline constexpr std::string_view help_wqf_sample_largest{
    "\x30\x20\x30\x20\x30\x20\x32\x33\x20\x35\x39\x20\x35\x39\x2e\x39"
    "\x39\x20\x30\x20\x20\x2b\x38\x39\x20\x35\x39\x20\x35\x39\x2e\x39"
    "\x20\x20\x30",
    35};

// "       1  2  3.45    - 1  2  3.4  0"
inline constexpr std::string_view help_wqf_sample_negative{
    "\x20\x20\x20\x20\x20\x20\x20\x31\x20\x20\x32\x20\x20\x33\x2e\x34"
    "\x35\x20\x20\x20\x20\x2d\x20\x31\x20\x20\x32\x20\x20\x33\x2e\x34"
    "\x20\x20\x30",
    35};

// "0 0 0 00 00 00.00 0  +00 00 00.0  0"
inline constexpr std::string_view help_wqf_sample_zero{
    "\x30\x20\x30\x20\x30\x20\x30\x30\x20\x30\x30\x20\x30\x30\x2e\x30"
    "\x30\x20\x30\x20\x20\x2b\x30\x30\x20\x30\x30\x20\x30\x30\x2e\x30"
    "\x20\x20\x30",
    35};

// "            --.--    +      --.-"
inline constexpr std::string_view help_wqf_markers{
    "\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x2d\x2d\x2e\x2d"
    "\x2d\x20\x20\x20\x20\x2b\x20\x20\x20\x20\x20\x20\x2d\x2d\x2e\x2d",
    32};

// "      ｶﾗﾑ--> 15     22       31"
inline constexpr std::string_view help_wqf_columns{
    "\x20\x20\x20\x20\x20\x20\xb6\xd7\xd1\x2d\x2d\x3e\x20\x31\x35\x20"
    "\x20\x20\x20\x20\x32\x32\x20\x20\x20\x20\x20\x20\x20\x33\x31",
    31};

enum class help_kind : std::uint8_t {
    header_rule,    // (1X,62('-'),'2013.02.02 ZOKAT'); no texts
    rule,           // (1X,78('-')); no texts
    text,           // one list-directed record of `first` and, if not empty, `second`
    pause,          // `first` written without end of record, then an A20 read
    closing_pause,  // as pause, and then the run ends
};

struct help_record {
    help_kind kind;
    std::string_view first{};
    std::string_view second{};
};

// The records of the three screens in the order they are written.  Text lines
// are at most 78 bytes, so no record wraps on an 80-column console.
inline constexpr std::array<help_record, 47> help_records{{
    // Screen 1: manual modes.
    {help_kind::header_rule},  // 1
    {help_kind::text, help_heading_1},  // 2
    {help_kind::text, help_typed_ra_dec},  // 3
    {help_kind::rule},  // 4
    {help_kind::text, help_heading_11},  // 5
    {help_kind::text, help_typed_ra_dec},  // 6
    {help_kind::rule},  // 7
    {help_kind::text, help_heading_21},  // 8
    {help_kind::text, help_any_equinoxes},  // 9
    {help_kind::text, help_equinox_in_years},  // 10
    {help_kind::text, help_precession_only},  // 11
    {help_kind::text, help_example_21},  // 12
    {help_kind::rule},  // 13
    {help_kind::text, help_heading_2},  // 14
    {help_kind::text, help_elements, help_elements_typed},  // 15
    {help_kind::pause, continue_pause_prompt},  // 16
    // Screen 2: summary orbit file.
    {help_kind::rule},  // 17
    {help_kind::text, help_heading_3},  // 18
    {help_kind::text, help_recognition_1, help_recognition_2},  // 19
    {help_kind::text, help_recognition_3, help_recognition_4},  // 20
    {help_kind::text, help_recognition_5},  // 21
    {help_kind::text, help_marked_1, help_marked_2},  // 22
    {help_kind::text, help_marked_3},  // 23
    {help_kind::text, help_groups_1, help_groups_2},  // 24
    {help_kind::text, help_groups_3},  // 25
    {help_kind::text, help_orbit_caption},  // 26
    {help_kind::text, help_orbit_header_1, help_orbit_header_2},  // 27
    {help_kind::text, help_orbit_sample_1, help_orbit_sample_2},  // 28
    {help_kind::text, help_orbit_markers_1, help_orbit_markers_2},  // 29
    {help_kind::text, help_orbit_columns_1, help_orbit_columns_2},  // 30
    {help_kind::pause, continue_pause_prompt},  // 31
    // Screen 3: WQF data file.
    {help_kind::rule},  // 32
    {help_kind::text, help_heading_4_14},  // 33
    {help_kind::text, help_recognition_1, help_recognition_2},  // 34
    {help_kind::text, help_recognition_3, help_recognition_4},  // 35
    {help_kind::text, help_recognition_5},  // 36
    {help_kind::text, help_sign_1, help_sign_2},  // 37
    {help_kind::text, help_sign_3, help_sign_4},  // 38
    {help_kind::text, help_wqf_caption},  // 39
    {help_kind::text, help_wqf_header},  // 40
    {help_kind::text, help_wqf_subheader},  // 41
    {help_kind::text, help_wqf_sample_largest},  // 42
    {help_kind::text, help_wqf_sample_negative},  // 43
    {help_kind::text, help_wqf_sample_zero},  // 44
    {help_kind::text, help_wqf_markers},  // 45
    {help_kind::text, help_wqf_columns},  // 46
    {help_kind::closing_pause, closing_pause_prompt},  // 47
}};

}  // namespace eqconv::texts
