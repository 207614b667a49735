// Every text that the dialogue shows on the console: the menu, the pauses,
// the prompts of the manual and file modes, the refusal of a summary orbit
// file referred to 2000.0 already, and the three explanation screens.  (The
// texts written into the files, the summary orbit labels and the WQF
// markers, stand with the layouts of the files.)
//
// Each text is written here once, as UTF-8; its Shift-JIS bytes and its form
// for a UTF-8 terminal are made from it at compile time (eqconv/texts.hpp).
#pragma once

#include "eqconv/texts.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace eqconv::texts {

// ---------------------------------------------------------------------------
// Menu.  Each line is written as one list-directed record of its two texts,
// back to back: the first texts are all 53 bytes, so the second texts start in
// column 54 and line up; every line is 71 bytes.

inline constexpr Text menu_to_2000 = text<u8"1950-->2000変換   1:α,δ  2:ω,Ω,ｉ  3:要約軌道ﾌｧｲﾙ">;

inline constexpr Text menu_to_2000_wqf = text<u8"   4:WQF data file">;

inline constexpr Text menu_to_1950 = text<u8"2000-->1950変換  11:α,δ                            ">;

inline constexpr Text menu_to_1950_wqf = text<u8"  14:WQF data file">;

inline constexpr Text menu_any = text<u8"任意-->任意変換  21:α,δ  ?:説明                    ">;

inline constexpr Text menu_any_stamp = text<u8"  2013.02.02 ZOKAT">;

struct text_pair {
    Text first;
    Text second;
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

inline constexpr Text closing_pause_prompt = text<u8" Enterで終わり :">;

inline constexpr Text continue_pause_prompt = text<u8" Enterで続き :">;

// ---------------------------------------------------------------------------
// Prompts of the manual modes: "1 " and "11" (right ascension, declination),
// "21" (two epochs, then right ascension, declination), "2 " (orbital
// elements).

inline constexpr Text prompt_ra_dec = text<u8" α,δ :">;

inline constexpr Text prompt_epochs_ra_dec = text<u8" 変換前の年,変換後の年,α,δ :">;

inline constexpr Text prompt_elements = text<u8" ω,Ω,ｉ :">;

// ---------------------------------------------------------------------------
// Summary orbit file ("3 ", 1950.0 to 2000.0): the two file-name prompts and
// the refusal of an input that is already referred to 2000.0.

inline constexpr Text prompt_orbit_input = text<u8" 入力ファイル（１９５０年分点） :">;

inline constexpr Text prompt_orbit_output = text<u8" 出力ファイル（２０００年分点） :">;

inline constexpr Text message_already_2000 = text<u8"このデータはすでに２０００分点です。">;

// ---------------------------------------------------------------------------
// WQF data file ("4 ": 1950.0 to 2000.0, "14": 2000.0 to 1950.0): the
// file-name prompts of each direction.

inline constexpr Text prompt_wqf_input_1950 = text<u8" 入力ファイル(1950.0) :">;

inline constexpr Text prompt_wqf_output_2000 = text<u8" 出力ファイル(2000.0) :">;

inline constexpr Text prompt_wqf_input_2000 = text<u8" 入力ファイル(2000.0) :">;

inline constexpr Text prompt_wqf_output_1950 = text<u8" 出力ファイル(1950.0) :">;

// ---------------------------------------------------------------------------
// Explanation screens.
//
// Rules are not stored as text: the text layer writes them with the formats
// (1X,78('-')) for a rule and (1X,62('-'),'2013.02.02 ZOKAT') for the header
// rule, 79 bytes each.  The header rule's literal is kept here.

inline constexpr Text header_rule_stamp = text<u8"2013.02.02 ZOKAT">;

// Screen 1: the manual modes.

inline constexpr Text help_heading_1 = text<u8"［ 1:α,δ ］">;

inline constexpr Text help_typed_ra_dec = text<u8"α,δ を手入力で変換します。（入力例 : 123.4 12.3 ）">;

inline constexpr Text help_heading_11 = text<u8"［11:α,δ ］">;

inline constexpr Text help_heading_21 = text<u8"［21:変換前の年,変換後の年,α,δ］">;

inline constexpr Text help_any_equinoxes = text<u8"任意の分点１,任意の分点２,α,δ を手入力で変換します。">;

inline constexpr Text help_equinox_in_years = text<u8"分点は年の単位で、年+(月-1)/12+(日/360)で簡易計算します。">;

inline constexpr Text help_precession_only = text<u8"ここでの変換は歳差のみで、章動,年周光行差は補正しません。">;

inline constexpr Text help_example_21 = text<u8"（入力例 : 1950 1992.440 123.4 12.3 ）">;

inline constexpr Text help_heading_2 = text<u8"［ 2:ω,Ω,ｉ ］">;

inline constexpr Text help_elements = text<u8"ω:近日点引数 , Ω:昇交点黄経 , ｉ:軌道傾斜角">;

inline constexpr Text help_elements_typed = text<u8" を手入力で変換します。">;

// Screen 2: the summary orbit file.  Records 27 to 30 are a header, a sample
// line, markers and column numbers: the decimal points of the converted fields
// stand in columns 27, 33, 65, 71 and 77, and "(1950)" in columns 30 to 35.

inline constexpr Text help_heading_3 = text<u8"［ 3:要約軌道ﾌｧｲﾙ ］">;

inline constexpr Text help_recognition_1 = text<u8"\u3000以下のフォーマットのファイルを変換します。">;

inline constexpr Text help_recognition_2 = text<u8"以下で指定した小数点位置を検出">;

inline constexpr Text help_recognition_3 = text<u8"して、変換フォーマットと認識します。小数点位">;

inline constexpr Text help_recognition_4 = text<u8"置の該当しない行は、何もせずに">;

inline constexpr Text help_recognition_5 = text<u8"そのまま出力します。">;

inline constexpr Text help_marked_1 = text<u8"  ---.- の位置が変換該当項目です。ここ以外の">;

inline constexpr Text help_marked_2 = text<u8"項目は、何もせずにそのまま出力">;

inline constexpr Text help_marked_3 = text<u8"します。">;

inline constexpr Text help_groups_1 = text<u8"\u3000このときに、輻射点 Co.Rad のみ該当するもの">;

inline constexpr Text help_groups_2 = text<u8"は輻射点のみ、軌道要素 ω Ω i">;

inline constexpr Text help_groups_3 = text<u8"のみ該当するものは軌道要素のみ分点変換します。">;

inline constexpr Text help_orbit_caption = text<u8"［要約軌道表］">;

inline constexpr Text help_orbit_header_1 = text<u8"  ID     DATE     UT   Co.Rad(1950) SD  VG ">;

inline constexpr Text help_orbit_header_2 = text<u8"   a    e     q     ω    Ω     i">;

inline constexpr Text help_orbit_sample_1 = text<u8"XVNP11 19921230 180111 192.4  14.8 2.3 58.0">;

inline constexpr Text help_orbit_sample_2 = text<u8" 1.04 0.119 0.921 246.3 278.7 143.4">;

inline constexpr Text help_orbit_markers_1 = text<u8"                       ---.- ---.-         ">;

inline constexpr Text help_orbit_markers_2 = text<u8"                  ---.- ---.- ---.-">;

inline constexpr Text help_orbit_columns_1 = text<u8"                ｶﾗﾑ-->   27    33          ">;

inline constexpr Text help_orbit_columns_2 = text<u8"                    65    71    77">;

// Screen 3: the WQF data file.  In the sample lines the decimal points of the
// seconds stand in columns 15 and 31 and the sign of the declination in
// column 22, under the markers and the column numbers.

inline constexpr Text help_heading_4_14 = text<u8"［ 4 or 14: WQF data file ］">;

inline constexpr Text help_sign_1 = text<u8"\u300022カラムの±記号は重要です。＋記号はなくて">;

inline constexpr Text help_sign_2 = text<u8"も構いませんが、－記号は必ず22">;

inline constexpr Text help_sign_3 = text<u8"カラムに入れてください。０度、０分であっても">;

inline constexpr Text help_sign_4 = text<u8"22カラムに入れてください。">;

inline constexpr Text help_wqf_caption = text<u8"  ［WQF data file］">;

inline constexpr Text help_wqf_header = text<u8"        赤経            赤緯">;

inline constexpr Text help_wqf_subheader = text<u8"      時 分 秒        度 分 秒">;

inline constexpr Text help_wqf_sample_largest = text<u8"0 0 0 23 59 59.99 0  +89 59 59.9  0">;

inline constexpr Text help_wqf_sample_negative = text<u8"       1  2  3.45    - 1  2  3.4  0">;

inline constexpr Text help_wqf_sample_zero = text<u8"0 0 0 00 00 00.00 0  +00 00 00.0  0">;

inline constexpr Text help_wqf_markers = text<u8"            --.--    +      --.-">;

inline constexpr Text help_wqf_columns = text<u8"      ｶﾗﾑ--> 15     22       31">;

enum class help_kind : std::uint8_t {
    header_rule,    // (1X,62('-'),'2013.02.02 ZOKAT'); no texts
    rule,           // (1X,78('-')); no texts
    text,           // one list-directed record of `first` and, if not empty, `second`
    pause,          // `first` written without end of record, then an A20 read
    closing_pause,  // as pause, and then the run ends
};

struct help_record {
    help_kind kind;
    Text first{};
    Text second{};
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

// Byte lengths that the menu depends on: its first texts end in column 53 so
// that the second texts line up.
static_assert(menu_to_2000.cp932.size() == 53 && menu_to_1950.cp932.size() == 53 && menu_any.cp932.size() == 53);

// Every text with its name, for the tests that check them all.
struct NamedText {
    std::string_view name;
    Text text;
};

inline constexpr NamedText all_texts[] = {
    {"menu_to_2000", menu_to_2000},
    {"menu_to_2000_wqf", menu_to_2000_wqf},
    {"menu_to_1950", menu_to_1950},
    {"menu_to_1950_wqf", menu_to_1950_wqf},
    {"menu_any", menu_any},
    {"menu_any_stamp", menu_any_stamp},
    {"closing_pause_prompt", closing_pause_prompt},
    {"continue_pause_prompt", continue_pause_prompt},
    {"prompt_ra_dec", prompt_ra_dec},
    {"prompt_epochs_ra_dec", prompt_epochs_ra_dec},
    {"prompt_elements", prompt_elements},
    {"prompt_orbit_input", prompt_orbit_input},
    {"prompt_orbit_output", prompt_orbit_output},
    {"message_already_2000", message_already_2000},
    {"prompt_wqf_input_1950", prompt_wqf_input_1950},
    {"prompt_wqf_output_2000", prompt_wqf_output_2000},
    {"prompt_wqf_input_2000", prompt_wqf_input_2000},
    {"prompt_wqf_output_1950", prompt_wqf_output_1950},
    {"header_rule_stamp", header_rule_stamp},
    {"help_heading_1", help_heading_1},
    {"help_typed_ra_dec", help_typed_ra_dec},
    {"help_heading_11", help_heading_11},
    {"help_heading_21", help_heading_21},
    {"help_any_equinoxes", help_any_equinoxes},
    {"help_equinox_in_years", help_equinox_in_years},
    {"help_precession_only", help_precession_only},
    {"help_example_21", help_example_21},
    {"help_heading_2", help_heading_2},
    {"help_elements", help_elements},
    {"help_elements_typed", help_elements_typed},
    {"help_heading_3", help_heading_3},
    {"help_recognition_1", help_recognition_1},
    {"help_recognition_2", help_recognition_2},
    {"help_recognition_3", help_recognition_3},
    {"help_recognition_4", help_recognition_4},
    {"help_recognition_5", help_recognition_5},
    {"help_marked_1", help_marked_1},
    {"help_marked_2", help_marked_2},
    {"help_marked_3", help_marked_3},
    {"help_groups_1", help_groups_1},
    {"help_groups_2", help_groups_2},
    {"help_groups_3", help_groups_3},
    {"help_orbit_caption", help_orbit_caption},
    {"help_orbit_header_1", help_orbit_header_1},
    {"help_orbit_header_2", help_orbit_header_2},
    {"help_orbit_sample_1", help_orbit_sample_1},
    {"help_orbit_sample_2", help_orbit_sample_2},
    {"help_orbit_markers_1", help_orbit_markers_1},
    {"help_orbit_markers_2", help_orbit_markers_2},
    {"help_orbit_columns_1", help_orbit_columns_1},
    {"help_orbit_columns_2", help_orbit_columns_2},
    {"help_heading_4_14", help_heading_4_14},
    {"help_sign_1", help_sign_1},
    {"help_sign_2", help_sign_2},
    {"help_sign_3", help_sign_3},
    {"help_sign_4", help_sign_4},
    {"help_wqf_caption", help_wqf_caption},
    {"help_wqf_header", help_wqf_header},
    {"help_wqf_subheader", help_wqf_subheader},
    {"help_wqf_sample_largest", help_wqf_sample_largest},
    {"help_wqf_sample_negative", help_wqf_sample_negative},
    {"help_wqf_sample_zero", help_wqf_sample_zero},
    {"help_wqf_markers", help_wqf_markers},
    {"help_wqf_columns", help_wqf_columns},
};

}  // namespace eqconv::texts
