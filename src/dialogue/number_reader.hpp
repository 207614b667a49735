// The free-format number reader of the manual modes.
#pragma once

#include <array>
#include <string_view>

namespace eqconv::dialogue {

struct TypedNumbers {
    int count = 0;                   // tokens that start in the examined columns
    std::array<double, 6> values{};  // tokens 1 to 6; 0.0 where none converted
};

// read_typed_numbers (the older program's RDNUMS): splits columns 1 to
// `limit` of a typed line into tokens separated by blanks and commas, and
// reads each token as a decimal number in a field of its own width with no
// implied decimals (Fw.0: "1e3" is 1000, "1-3" is 0.001).
//
// count counts token starts in columns 1 to limit - 1, not successful
// conversions; 0 ends a manual mode.  A token is converted only when the
// separator after it lies within the limit; a token that is not a number
// keeps 0.0 and is not reported.  Only six values are kept: a seventh token
// raises the count and is otherwise ignored.  When a comma that ends a token
// is followed by a separator, the token is read again with the comma behind
// it; the second reading fails and the value stays.
TypedNumbers read_typed_numbers(std::string_view line, int limit);

}  // namespace eqconv::dialogue
