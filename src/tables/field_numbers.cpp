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
    if (ec != std::errc() || end != text.data() + size || !std::isfinite(n.value)) return std::nullopt;
    return n;
}

namespace {

constexpr double powers_of_ten[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Fixed notation the quick way: the value scaled to an integer of at most
// 15 digits and written digit by digit.  Empty (0) where the scaled value
// lies so near a half that the scaling's own rounding (half a unit in the
// last place of the product, below 1.2e-16 of it) could tip the last digit:
// to_chars rounds those exactly.
std::size_t quick_fixed(char* p, double value, int decimals) {
    const double scaled = std::fabs(value) * powers_of_ten[decimals];
    if (!(scaled < 1e15)) return 0;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) <= scaled * 1e-15 + 1e-9) return 0;
    auto digits = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    char tmp[24];
    int n = 0;
    do {
        tmp[n++] = static_cast<char>('0' + digits % 10);
        digits /= 10;
    } while (digits != 0 || n <= decimals);
    std::size_t k = 0;
    if (value < 0) p[k++] = '-';
    while (n > decimals) p[k++] = tmp[--n];
    if (decimals > 0) {
        p[k++] = '.';
        while (n > 0) p[k++] = tmp[--n];
    }
    return k;
}

std::size_t format(char* buf, double value, const NumberStyle& style) {
    char* p = buf + 1;  // room for a '+'
    const int decimals = std::min(style.decimals, max_written_decimals);
    std::size_t n = style.exponent || decimals >= std::ssize(powers_of_ten) ? 0 : quick_fixed(p, value, decimals);
    if (n == 0) {
        const auto fmt = style.exponent ? std::chars_format::scientific : std::chars_format::fixed;
        auto result = std::to_chars(p, buf + 63, value, fmt, decimals);
        // Fixed notation of a value too large for the buffer (nothing a
        // conversion gives): the same value with an exponent.
        if (result.ec != std::errc()) result = std::to_chars(p, buf + 63, value, std::chars_format::scientific, decimals);
        n = static_cast<std::size_t>(result.ptr - p);
    }
    if (p[0] == '-') {
        // A value that rounds to zero has no sign: the mantissa's digits are all zeros.
        bool zero = true;
        for (std::size_t k = 1; k < n && p[k] != 'e'; ++k)
            if (p[k] >= '1' && p[k] <= '9') zero = false;
        if (zero) {
            ++p;
            --n;
        }
    }
    if (!style.exponent) {
        // Leading zeros up to the field's count of whole digits.
        const std::size_t sign = p[0] == '-' ? 1 : 0;
        std::size_t whole = sign;
        while (whole < n && p[whole] >= '0' && p[whole] <= '9') ++whole;
        const auto wanted = static_cast<std::size_t>(std::max(style.integer_digits, 0));
        if (whole - sign < wanted && n + wanted < 60) {
            const std::size_t zeros = wanted - (whole - sign);
            for (std::size_t k = n; k-- > sign;) p[k + zeros] = p[k];
            for (std::size_t k = 0; k < zeros; ++k) p[sign + k] = '0';
            n += zeros;
        }
    }
    if (p[0] != '-' && style.plus) {
        *--p = '+';
        ++n;
    }
    if (p != buf)
        for (std::size_t k = 0; k < n; ++k) buf[k] = p[k];
    return n;
}

}  // namespace

std::size_t write_number(char* buf, double value, const NumberStyle& style, bool wrap360) {
    std::size_t n = format(buf, value, style);
    if (wrap360 && value > 359.0) {
        double written = 0.0;
        const char* start = buf[0] == '+' ? buf + 1 : buf;
        std::from_chars(start, buf + n, written);
        if (written >= 360.0) n = format(buf, value - 360.0, style);
    }
    return n;
}

Fill fill_slot(std::uint32_t begin, std::uint32_t end, std::uint32_t value_begin, std::uint32_t value_end,
               std::size_t length, bool fixed_width) {
    const std::uint32_t width = end - begin;
    const bool padded = value_begin > begin || value_end < end;
    if ((!padded && !fixed_width) || length >= width) return {};
    const auto spare = static_cast<std::uint32_t>(width - length);
    const bool left_aligned = value_begin == begin && value_end < end;
    return left_aligned ? Fill{0, spare} : Fill{spare, 0};
}

}  // namespace eqconv::tables
