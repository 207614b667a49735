// RDNUMS: the free-format number reader of the manual modes.
#pragma once

#include <array>
#include <string_view>

namespace eqconv {

// Splits the first `limit` columns of a typed line into tokens separated by
// blanks and commas and converts each with a run-time (Fw.0) format.
//
// count:  tokens that start in columns 1 to limit - 1 (starts, not successful
//         conversions; 0 ends a manual mode);
// values: tokens 1 to 6, 0.0 where the line held no number or a token did
//         not convert.  All six are written on every call.
//
// A token is converted only when the separator after it lies within the
// limit.  Only six values are kept: a seventh token raises the count and is
// otherwise ignored.  A failed conversion is not reported.
void RDNUMS(std::string_view line, int limit, int& count, std::array<double, 6>& values);

}  // namespace eqconv
