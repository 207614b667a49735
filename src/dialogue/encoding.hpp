// The encoding of the dialogue's screens: Shift-JIS, as the program has
// always written them, unless standard output is a terminal that shows
// UTF-8, or the user asks for one by name.  Files are never re-encoded: this
// concerns the console only.
#pragma once

#include "eqconv/texts.hpp"

#include <optional>
#include <string_view>

namespace eqconv::dialogue {

// The encoding called `name`: "shift_jis" (also sjis, shift-jis, cp932,
// windows-31j, ms932) or "utf-8" (also utf8), in any case, "-" and "_" alike;
// nothing for any other name.
std::optional<texts::Encoding> encoding_named(std::string_view name);

// The encoding of the screens.  `forced` wins when given.  Otherwise UTF-8
// when standard output is a terminal whose locale (LC_ALL, LC_CTYPE, LANG)
// has the character set UTF-8, and Shift-JIS in every other case: a pipe, a
// file, another locale, and always on Windows, whose console is switched to
// code page 932 instead.  The locale is looked at and set back to "C", so
// that nothing else of the program depends on it.
texts::Encoding screen_encoding(std::optional<texts::Encoding> forced);

}  // namespace eqconv::dialogue
