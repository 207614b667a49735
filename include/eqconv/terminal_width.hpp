// eqconv/terminal_width.hpp: the UTF-8 form of a screen text for a
// terminal, laid out as its code page 932 form.
//
// pad_for_terminal
//   Given:    a UTF-8 string literal (Utf8Literal, eqconv/shift_jis.hpp).
//   Returned: its UTF-8 bytes with blanks added (at most one a character),
//             made at compile time.
//
// On a code page 932 console a character takes as many columns as it has
// bytes.  In UTF-8 the Greek letters (alpha, delta, omega, Omega), the sign
// plus-minus, the arrows and the other characters that Unicode calls of
// ambiguous East Asian width (UAX #11) are two bytes of code page 932 but
// one column on a UTF-8 terminal, which shows them narrow unless told
// otherwise.  The screen form gives each such character its second column
// back as a blank added to the next run of blanks after it in the text, so
// that what follows that run stands in the column it has in code page 932
// and the columns of a screen line up as they do there.  Without a blank
// after it (a sentence that goes on in the next text) nothing is added.
// The width of a terminal itself is not asked for: the forms assume one that
// shows those characters narrow.
#pragma once

#include "eqconv/shift_jis.hpp"

#include <array>
#include <cstddef>
#include <string_view>

namespace eqconv::texts {

// Whether a character of these texts is two bytes of code page 932 and one
// column on a UTF-8 terminal: the two-byte UTF-8 characters of code page 932
// (Greek, Cyrillic, the signs of Latin-1), and its punctuation, arrows,
// mathematical signs, box drawing and shapes (U+2000 to U+26FF).
constexpr bool narrow_on_terminal(char32_t c) {
    return (c >= 0x80 && c < 0x800) || (c >= 0x2000 && c < 0x2700);
}

// At most one blank a character: never more than twice the text.
template <std::size_t N>
struct TerminalBytes {
    std::array<char, 2 * N> bytes{};
    std::size_t size = 0;
    constexpr std::string_view view() const { return std::string_view(bytes.data(), size); }
};

template <std::size_t N>
constexpr TerminalBytes<N> pad_for_terminal(const Utf8Literal<N>& text) {
    TerminalBytes<N> out;
    std::size_t owed = 0;  // blanks owed to the next run of blanks
    const auto put = [&](char b) { out.bytes[out.size++] = b; };
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text.bytes[i]);
        const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? lead : n == 2 ? lead & 0x1F : n == 3 ? lead & 0x0F : lead & 0x07;
        for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(text.bytes[i + k]) & 0x3F);
        if (c == ' ')
            for (; owed > 0; --owed) put(' ');
        for (std::size_t k = 0; k < n; ++k) put(text.bytes[i + k]);
        if (narrow_on_terminal(c)) ++owed;
        i += n;
    }
    return out;
}

}  // namespace eqconv::texts
