// eqconv/texts.hpp: a text written once as UTF-8, with the forms it is
// shown or written in.
//
// text<u8"...">
//   Given:    a UTF-8 string literal.
//   Returned: a Text: its UTF-8 bytes, its Shift-JIS (code page 932) bytes
//             (eqconv/shift_jis.hpp) and its UTF-8 form laid out for a
//             terminal (eqconv/terminal_width.hpp), all made at compile
//             time and held for the life of the program.
// Text::in
//   Given:    the encoding of a console.
//   Returned: the bytes of the text to write to it.
//
// The program handles texts as bytes: widths and columns count the code page
// 932 bytes, which on a code page 932 console are also screen columns (a
// full-width character two, a half-width katakana one).  On a UTF-8 terminal
// the kana, the kanji and the full-width forms take the same columns; the
// Greek letters and the other characters of ambiguous width take one instead
// of two, and the form written to a UTF-8 terminal gets blanks for them.
// Only the characters of the table in eqconv/shift_jis.hpp can be written;
// nothing is converted at run time.
#pragma once

#include "eqconv/shift_jis.hpp"
#include "eqconv/terminal_width.hpp"

#include <cstdint>
#include <string_view>

namespace eqconv::texts {

// How texts reach the console.
enum class Encoding : std::uint8_t { shift_jis, utf8 };

// One text in both forms, and the UTF-8 form as a terminal shows it.
struct Text {
    std::string_view utf8;
    std::string_view cp932;
    std::string_view utf8_terminal;
    constexpr std::string_view in(Encoding e) const { return e == Encoding::utf8 ? utf8_terminal : cp932; }
    constexpr bool empty() const { return utf8.empty(); }
};

template <Utf8Literal S>
struct TextStorage {
    static constexpr auto cp932 = encode_cp932(S);
    static constexpr auto utf8_terminal = pad_for_terminal(S);
};

// text<u8"..."> is the Text of a UTF-8 literal.
template <Utf8Literal S>
inline constexpr Text text{std::string_view(S.bytes, S.size()), TextStorage<S>::cp932.view(),
                           TextStorage<S>::utf8_terminal.view()};

}  // namespace eqconv::texts
