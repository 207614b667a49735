// Numbers in the fields of a table: read with their written style (sign,
// decimals, exponent), and written back in the same style into the field's
// slot.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace eqconv::tables {

struct FieldNumber {
    double value = 0.0;
    int decimals = 0;       // digits after the point (of the mantissa)
    bool exponent = false;  // written with an exponent
    char sign = 0;          // '+', '-' or 0
    // The digits before the point when they start with a zero that is not
    // the only one ("-09.3": 2); else 0.
    int integer_digits = 0;
};

// The number a field holds; empty when it holds anything else.
std::optional<FieldNumber> read_field_number(std::string_view text);

// The style a new value is written in.
struct NumberStyle {
    int decimals = 0;
    bool exponent = false;
    bool plus = false;  // positive values get '+'
    int integer_digits = 0;  // the digits before the point, zeros leading
};

// The most decimals a number is written with.  A double holds 17
// significant digits; from 0.0001 up (below it Python, pandas and C's %g
// write an exponent) they end by the 20th decimal, so a field of more
// decimals gets 20: the value is the same, correctly rounded.
inline constexpr int max_written_decimals = 20;

// Writes `value` into `buf` (at least 64 bytes) and returns its length:
// fixed (or with an exponent) with the decimals (at most
// max_written_decimals), never "-0.000" (a value that rounds to zero has no
// minus), the whole part filled with leading zeros to `integer_digits`.  With `wrap360`, a value that rounds to
// 360 is written as 0.
std::size_t write_number(char* buf, double value, const NumberStyle& style, bool wrap360);

// How a new value of `length` bytes fills a slot whose value stood at
// [value_begin, value_end) within [begin, end): the blanks before and after
// it.  The width is kept where the old value was padded (or `fixed_width`),
// aligned as it was; a value that no longer fits grows the slot.
struct Fill {
    std::uint32_t before = 0;
    std::uint32_t after = 0;
};
Fill fill_slot(std::uint32_t begin, std::uint32_t end, std::uint32_t value_begin, std::uint32_t value_end,
               std::size_t length, bool fixed_width);

}  // namespace eqconv::tables
