/*
 * Formats a number as fixed text or with an exponent, then adds leading zeros and a plus sign as
 * the style asks. For angles near 360 the finished text is read back. If rounding took it to the
 * full circle, 0 is formatted over it.
 */
#include "styled_numbers.hpp"

#include "fixed_decimals.hpp"

#include <algorithm>
#include <charconv>

namespace eqconv::convert {
namespace {

std::size_t format(char* buf, double value, const NumberStyle& style) {
    char* p = buf + 1;  // room for a '+'
    const int decimals = std::min(style.decimals, max_written_decimals);
    char* end = style.exponent ? nullptr : fixed_text(p, buf + 63, value, decimals, Tie::to_even);
    if (!end) {
        end = std::to_chars(p, buf + 63, value, std::chars_format::scientific, decimals).ptr;
        if (p[0] == '-') {
            // A value that rounds to zero has no sign: the mantissa's digits are all zeros.
            bool zero = true;
            for (const char* q = p + 1; q != end && *q != 'e'; ++q)
                if (*q >= '1' && *q <= '9') zero = false;
            // Skipping the minus leaves p at buf + 2; the copy at the end moves the text back to
            // buf.
            if (zero) ++p;
        }
    }
    std::size_t n = static_cast<std::size_t>(end - p);
    if (!style.exponent) {
        // Leading zeros up to the field's count of whole digits.
        const std::size_t sign = p[0] == '-' ? 1 : 0;
        std::size_t whole = sign;
        while (whole < n && p[whole] >= '0' && p[whole] <= '9') ++whole;
        const auto wanted = static_cast<std::size_t>(std::max(style.integer_digits, 0));
        if (whole - sign < wanted && n + wanted < 60) {
            const std::size_t zeros = wanted - (whole - sign);
            // Works from the last byte down so that none is overwritten before it is moved: -7.25
            // with integer_digits 3 gets two zeros and becomes -007.25.
            for (std::size_t k = n; k-- > sign;) p[k + zeros] = p[k];
            for (std::size_t k = 0; k < zeros; ++k) p[sign + k] = '0';
            n += zeros;
        }
    }
    if (p[0] != '-' && style.plus) {
        *--p = '+';
        ++n;
    }
    if (p != buf) std::copy(p, p + n, buf);
    return n;
}

}  // namespace

std::size_t write_number(char* buf, double value, const NumberStyle& style, bool wrap360) {
    std::size_t n = format(buf, value, style);
    // The text is tested, not the value: 359.9996 with 3 decimals is written 360.000 and becomes
    // 0.000.
    if (wrap360 && value > 359.0) {
        double written = 0.0;
        // from_chars accepts no leading plus.
        const char* start = buf[0] == '+' ? buf + 1 : buf;
        std::from_chars(start, buf + n, written);
        if (written >= 360.0) n = format(buf, 0.0, style);
    }
    return n;
}

}  // namespace eqconv::convert
