// Numbers in the fields of a table: read with their written style (sign,
// decimals, exponent), and written back in the same style into the field's
// slot.
#pragma once

#include "convert/styled_numbers.hpp"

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

// Values are written back in their field's style by the program's one
// printer.
using convert::max_written_decimals;
using convert::NumberStyle;
using convert::write_number;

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
