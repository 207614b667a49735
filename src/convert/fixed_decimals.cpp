#include "fixed_decimals.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace eqconv::convert {
namespace {

constexpr double two_to_52 = 4503599627370496.0;

// The exact error of the product p = a * b as rounded: a * b - p, by
// Dekker's splitting of both factors into halves of 26 bits (T. J. Dekker,
// Numerische Mathematik 18 (1971) 224), exact for factors below 2^996.
double product_error(double a, double b, double p) {
    constexpr double split = 134217729.0;  // 2^27 + 1
    double c = split * a;
    const double ah = c - (c - a);
    const double al = a - ah;
    c = split * b;
    const double bh = c - (c - b);
    const double bl = b - bh;
    return ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

// True when `magnitude` lies exactly half-way between two multiples of
// 10^-d.  Such a value is m / 2^(d+1) with m odd (10^d = 2^d 5^d and a
// double is a dyadic fraction, so 5^d must divide the numerator), which is
// tested exactly by scaling with a power of two.
bool is_decimal_tie(double magnitude, int d) {
    const double scaled = std::ldexp(magnitude, d + 1);
    if (!std::isfinite(scaled) || scaled >= 9007199254740992.0) return false;  // 2^53: even
    return std::floor(scaled) == scaled && std::fmod(scaled, 2.0) == 1.0;
}

// Adds one unit in the last place to a string of decimal digits with an
// optional point, carrying to the left; returns the new start (one byte
// before `begin` when every digit carried).
char* increment_decimal(char* begin, char* end) {
    for (char* p = end; p != begin;) {
        --p;
        if (*p == '.') continue;
        if (*p != '9') {
            ++*p;
            return begin;
        }
        *p = '0';
    }
    *--begin = '1';
    return begin;
}

// fixed_text for any value and d: to_chars, which rounds the exact value to
// nearest with ties to even; at a tie to be rounded away from zero, the text
// with one more decimal (exact, ending in "5") rounded up by hand.
char* fixed_text_by_to_chars(char* first, char* last, double value, int d, Tie tie) {
    const double magnitude = std::fabs(value);
    const bool away = tie == Tie::away_from_zero && is_decimal_tie(magnitude, d);
    // Room before the digits for the sign, and for a carried digit.
    const std::ptrdiff_t before = (std::signbit(value) ? 1 : 0) + (away ? 1 : 0);
    if (last - first <= before) return nullptr;
    char* begin = first + before;
    const auto res = std::to_chars(begin, last, magnitude, std::chars_format::fixed, away ? d + 1 : d);
    if (res.ec != std::errc{}) return nullptr;
    char* end = res.ptr;
    if (away) {
        --end;
        if (d == 0) --end;  // the point written for one decimal
        begin = increment_decimal(begin, end);
    }
    bool zero = true;
    for (const char* p = begin; p != end; ++p)
        if (*p >= '1' && *p <= '9') zero = false;
    if (std::signbit(value) && !zero) *--begin = '-';
    if (begin == first) return end;
    const std::size_t n = static_cast<std::size_t>(end - begin);
    std::memmove(first, begin, n);
    return first + n;
}

}  // namespace

bool rounded_units(double magnitude, int d, Tie tie, std::uint64_t& units) {
    if (d < 0 || d >= exact_powers) return false;
    const double scale = powers_of_ten[d];
    const double hi = magnitude * scale;
    if (!(hi < two_to_52)) return false;
    // hi + lo is the product exactly; its fraction is compared with one half
    // exactly (hi - whole is exact, and so is the subtraction of 0.5 from a
    // fraction of at least a quarter, the only ones near a half).
    const double lo = product_error(magnitude, scale, hi);
    const double whole = std::floor(hi);
    const double from_half = (hi - whole) - 0.5;
    units = static_cast<std::uint64_t>(whole);
    if (from_half > -lo || (from_half == -lo && (tie == Tie::away_from_zero || units % 2 == 1))) ++units;
    return true;
}

bool rounding_clear(double magnitude, int d, double margin, std::uint64_t& units) {
    if (d < 0 || d >= exact_powers) return false;
    const double scale = powers_of_ten[d];
    const double hi = magnitude * scale;
    if (!(hi < two_to_52) || !(magnitude >= 0.0)) return false;  // a NaN fails both
    const double whole = std::floor(hi);
    const double from_half = (hi - whole) - 0.5;  // exact
    // The product is within hi 2^-53 of magnitude 10^d; 2^-50 leaves room.
    if (std::fabs(from_half) <= margin * scale + hi * 0x1p-50) return false;
    units = static_cast<std::uint64_t>(whole) + (from_half > 0.0 ? 1 : 0);
    return true;
}

char* put_units(char* p, std::uint64_t units, int d, bool negative) {
    char text[24];
    const std::size_t n = static_cast<std::size_t>(std::to_chars(text, text + sizeof text, units).ptr - text);
    const std::size_t decimals = static_cast<std::size_t>(d);
    if (negative && units != 0) *p++ = '-';
    if (n <= decimals) {
        *p++ = '0';
        *p++ = '.';
        p = std::fill_n(p, decimals - n, '0');
        return std::copy_n(text, n, p);
    }
    p = std::copy_n(text, n - decimals, p);
    if (decimals > 0) {
        *p++ = '.';
        p = std::copy_n(text + (n - decimals), decimals, p);
    }
    return p;
}

char* fixed_text(char* first, char* last, double value, int d, Tie tie) {
    std::uint64_t units = 0;
    if (rounded_units(std::fabs(value), d, tie, units)) {
        // At most a sign, 16 integer digits, a point and 22 decimals.
        constexpr std::ptrdiff_t longest = 1 + 16 + 1 + exact_powers;
        if (last - first >= longest) return put_units(first, units, d, std::signbit(value));
        char text[longest];
        char* end = put_units(text, units, d, std::signbit(value));
        if (end - text > last - first) return nullptr;
        return std::copy(text, end, first);
    }
    return fixed_text_by_to_chars(first, last, value, d, tie);
}

}  // namespace eqconv::convert
