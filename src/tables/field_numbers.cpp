/*
 * Parses a field's text into its value and the way it was written, and works out the blanks that
 * keep a rewritten value aligned in its slot. The parser checks the form by hand in one pass and
 * leaves the value to from_chars, and a text has to satisfy both to its last byte. Text must
 * arrive trimmed, since a blank makes the parse fail.
 */
#include "field_numbers.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace eqconv::tables {

std::optional<FieldNumber> read_field_number(std::string_view text) {
    // One pass for the form (as is_number), the decimals and the exponent.
    FieldNumber n;
    const std::size_t size = text.size();
    std::size_t i = 0;
    if (i < size && (text[i] == '+' || text[i] == '-')) n.sign = text[i++];
    std::size_t digits = 0;
    while (i < size && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (digits > 1 && text[i - digits] == '0') n.integer_digits = static_cast<int>(std::min<std::size_t>(digits, 20));
    if (i < size && text[i] == '.') {
        const std::size_t point = i++;
        while (i < size && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
        // Counted up to the most ever written: a field may be longer than an int.
        n.decimals = static_cast<int>(std::min<std::size_t>(i - point - 1, max_written_decimals));
    }
    if (digits == 0) return std::nullopt;
    if (i < size && (text[i] == 'e' || text[i] == 'E')) {
        n.exponent = true;
        ++i;
        if (i < size && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponent = 0;
        while (i < size && text[i] >= '0' && text[i] <= '9') ++i, ++exponent;
        if (exponent == 0) return std::nullopt;
    }
    if (i != size) return std::nullopt;
    // from_chars takes no '+'.
    const char* start = text.data() + (n.sign == '+' ? 1 : 0);
    const auto [end, ec] = std::from_chars(start, text.data() + size, n.value);
    // An overflowing value such as 1e999 has the right form but is refused here.
    if (ec != std::errc() || end != text.data() + size || !std::isfinite(n.value)) return std::nullopt;
    return n;
}

Fill fill_slot(std::uint32_t begin, std::uint32_t end, std::uint32_t value_begin, std::uint32_t value_end,
               std::size_t length, bool fixed_width) {
    const std::uint32_t width = end - begin;
    const bool padded = value_begin > begin || value_end < end;
    if ((!padded && !fixed_width) || length >= width) return {};
    const auto spare = static_cast<std::uint32_t>(width - length);
    // Blanks after the value alone mean left alignment; blanks on both sides, or none under
    // `fixed_width`, put the new blanks in front: a slot of 8 and a length of 5 give {3, 0}.
    const bool left_aligned = value_begin == begin && value_end < end;
    return left_aligned ? Fill{0, spare} : Fill{spare, 0};
}

}  // namespace eqconv::tables
