#include "eqconv/numeric_fields.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace eqconv::records {
namespace {

void put_right(std::string& out, std::string_view text, int w) {
    if (static_cast<int>(text.size()) > w) {
        out.append(static_cast<std::size_t>(w), '*');
        return;
    }
    out.append(static_cast<std::size_t>(w) - text.size(), ' ');
    out.append(text);
}

// True when |x| lies exactly half-way between two multiples of 10^-d.  Such a
// value is m / 2^(d+1) with m odd (10^d = 2^d 5^d and a double is a dyadic
// fraction, so 5^d must divide the numerator), which is tested exactly by
// scaling with a power of two.
bool is_decimal_tie(double magnitude, int d) {
    double scaled = std::ldexp(magnitude, d + 1);
    if (!std::isfinite(scaled) || scaled >= 9007199254740992.0) return false;  // 2^53: even
    return std::floor(scaled) == scaled && std::fmod(scaled, 2.0) == 1.0;
}

// Adds one unit in the last place to a string of decimal digits with an
// optional point, carrying to the left; returns the new text start.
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
    // Every digit carried: a new leading "1".  The caller leaves room before.
    *--begin = '1';
    return begin;
}

}  // namespace

void put_integer(std::string& out, std::int32_t value, int w) {
    std::array<char, 16> buf;
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    put_right(out, std::string_view(buf.data(), static_cast<std::size_t>(res.ptr - buf.data())), w);
}

void put_fixed(std::string& out, double value, int w, int d) {
    const bool negative = std::signbit(value);
    if (std::isnan(value) || std::isinf(value)) {
        put_right(out, std::isnan(value) ? (negative ? "-nan" : "nan") : (negative ? "-inf" : "inf"), w);
        return;
    }
    // The largest double has 309 integer digits, and a format's d never
    // exceeds a record, so every text a format can ask for fits.  A direct
    // call with a larger d may ask for a text that does not: it is longer
    // than any field (a field is at most a record), so the field is
    // asterisks, and no byte of the unfinished buffer is looked at.
    constexpr std::size_t longest_record = 1024;
    constexpr std::size_t room = 2 + 309 + 1 + longest_record + 2;
    std::array<char, room> buf;
    char* begin = buf.data() + 2;  // room for a carried digit and the sign
    const double magnitude = std::fabs(value);
    // Correctly rounded to d decimals, which without a tie is rounding to
    // nearest.  At a tie the text with one more decimal is exact and ends in
    // "5": that digit is dropped and the magnitude rounded up, away from zero.
    const bool tie = is_decimal_tie(magnitude, d);
    auto res = std::to_chars(begin, buf.data() + room, magnitude, std::chars_format::fixed, tie ? d + 1 : d);
    if (res.ec != std::errc{}) {
        out.append(static_cast<std::size_t>(w), '*');
        return;
    }
    char* end = res.ptr;
    if (tie) {
        --end;
        if (d == 0) --end;  // the point written for d + 1 = 1 decimals
        begin = increment_decimal(begin, end);
    }
    if (d == 0) *end++ = '.';  // the point is written even without decimals

    bool all_zero = true;
    for (const char* p = begin; p != end; ++p)
        if (*p >= '1' && *p <= '9') all_zero = false;
    if (negative && !all_zero) *--begin = '-';

    std::string_view text(begin, static_cast<std::size_t>(end - begin));
    if (static_cast<int>(text.size()) > w) {
        // Leave out the "0" of "0.xx" when that makes the text fit.
        std::size_t zero = (text[0] == '-') ? 1 : 0;
        if (text.size() > zero + 1 && text[zero] == '0' && text[zero + 1] == '.' &&
            static_cast<int>(text.size()) - 1 <= w) {
            std::string_view rest = text.substr(zero + 1);
            out.append(static_cast<std::size_t>(w) - (text.size() - 1), ' ');
            if (zero) out.push_back('-');
            out.append(rest);
            return;
        }
    }
    put_right(out, text, w);
}

bool rounding_clear(double magnitude, int d, double margin, std::uint64_t& units) {
    constexpr double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
    if (d < 0 || d > 12) return false;
    const double scale = powers[d];
    const double hi = magnitude * scale;
    if (!(hi < 4503599627370496.0) || !(magnitude >= 0.0)) return false;  // 2^52; a NaN fails both
    const double whole = std::floor(hi);
    const double from_half = (hi - whole) - 0.5;  // exact
    // The product is within hi 2^-53 of magnitude 10^d; 2^-50 leaves room.
    if (std::fabs(from_half) <= margin * scale + hi * 0x1p-50) return false;
    units = static_cast<std::uint64_t>(whole) + (from_half > 0.0 ? 1 : 0);
    return true;
}

}  // namespace eqconv::records
