// eqconv/quoting.hpp: a text the user gave, as a report shows it.
//
// Every report that repeats a name or a text from outside goes through
// quoted(), so that a line feed or an escape sequence in it can neither
// break the report's line nor drive the terminal.  The styles differ only in
// what they keep: a file name or an argument keeps its bytes beyond ASCII (a
// UTF-8 name stays readable), a value read from input is shown as printable
// ASCII only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eqconv {

// The bytes a style shows as they are; the others are written \xHH.
enum class Kept {
    all_but_controls,  // all but control characters (a file name or an
                       // argument, UTF-8, Shift-JIS or other)
    printable_ascii,   // printable ASCII only (a value read from input)
};

struct Quoting {
    char mark;             // the quote around the text; '\0' for none
    Kept kept;
    bool names_controls;   // line feed, tab and return as \n \t \r
    bool escapes_quotes;   // '"' and '\' as \xHH too
    bool upper_hex;        // \x0A rather than \x0a
    std::size_t shown;     // bytes shown at most; "..." stands for the rest
    bool ellipsis_inside;  // "..." before the closing quote rather than after it
};

// A file name: control characters escaped, other bytes kept, in double quotes.
inline constexpr Quoting file_name{'"', Kept::all_but_controls, true, false, false, std::string_view::npos, false};
// A file name in single quotes, as a usage message names an argument.
inline constexpr Quoting file_argument{'\'', Kept::all_but_controls, true, false, false, std::string_view::npos, false};
// A file name bare, in front of :LINE:COLUMN.
inline constexpr Quoting file_place{'\0', Kept::all_but_controls, true, false, false, std::string_view::npos, false};
// An epoch or an instant as written: printable ASCII only, its first 40 bytes.
inline constexpr Quoting epoch_text{'"', Kept::printable_ascii, false, true, true, 40, false};
// A value of an input line: printable ASCII only, its first 40 bytes.
inline constexpr Quoting value_text{'\'', Kept::printable_ascii, false, false, false, 40, true};
// An argument or a text (a table field, an epoch named in a usage message) as
// given, in single or double quotes: shown as a file name is, so that its
// bytes beyond ASCII (UTF-8 or Shift-JIS, whose bytes are never control
// characters) stay readable and an escape sequence cannot reach the terminal.
inline constexpr Quoting argument = file_argument;
inline constexpr Quoting given_text = file_name;

// `text` as a report shows it, in the style `how`.
std::string quoted(std::string_view text, const Quoting& how);

}  // namespace eqconv
