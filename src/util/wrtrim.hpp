// WRTRIM: writes a line to a unit without its trailing blanks.
#pragma once

#include "textio/io.hpp"

#include <string_view>

namespace eqconv {

// Writes bytes 1 to L of the first n bytes of `text` as one record, L being
// the last byte that is not a blank (0x20); an all-blank text, or n < 1, gives
// an empty record.  Only 0x20 is trimmed: a tab, a zero byte or a two-byte
// space stays, and since no Shift-JIS trail byte is 0x20 no character is cut.
// n is at most 80 and at most the length of `text`.
void WRTRIM(textio::Io& io, std::string_view text, int n, textio::Unit unit);

}  // namespace eqconv
