#include "output_format.hpp"

#include "eqconv/numeric_fields.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace eqconv::cli {
namespace {

// Every value written here is below 10^6, so this width holds its sign, its
// integer digits, the point and the decimals.
constexpr int room = 8;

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

// |value| * 10^digits rounded half away from zero, decided on the exact
// product: hi + lo is that product exactly, its fraction is compared with
// one half exactly.  False where the product is not below 2^52, where this
// does not hold (values this file never writes).
bool rounded_units(double magnitude, int digits, std::uint64_t& units) {
    static constexpr double powers[max_digits + 1] = {1e0, 1e1, 1e2, 1e3, 1e4,  1e5, 1e6,
                                                      1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
    const double scale = powers[digits];
    const double hi = magnitude * scale;
    if (!(hi < 4503599627370496.0)) return false;
    const double lo = product_error(magnitude, scale, hi);
    const double whole = std::floor(hi);
    const double fraction = hi - whole;  // exact
    units = static_cast<std::uint64_t>(whole) + (fraction - 0.5 >= -lo ? 1 : 0);
    return true;
}

// `value` rounded to `digits` decimals with the dialogue's Fw.d rule,
// appended without blanks in front, and without a point for 0 digits.
void put_rounded(std::string& out, double value, int digits) {
    std::uint64_t units = 0;
    if (!rounded_units(std::fabs(value), digits, units)) {
        const std::size_t at = out.size();
        records::put_fixed(out, value, digits + room, digits);
        out.erase(at, out.find_first_not_of(' ', at) - at);
        if (digits == 0) out.pop_back();  // Fw.0 writes "12."
        return;
    }
    char text[24];
    const std::size_t n = static_cast<std::size_t>(std::to_chars(text, text + sizeof text, units).ptr - text);
    const std::size_t d = static_cast<std::size_t>(digits);
    if (std::signbit(value) && units != 0) out.push_back('-');
    if (n <= d) {
        out.append("0.");
        out.append(d - n, '0');
        out.append(text, n);
    } else {
        out.append(text, n - d);
        if (d > 0) {
            out.push_back('.');
            out.append(text + (n - d), d);
        }
    }
}

void put_two_digits(std::string& out, std::int64_t v) {
    out.push_back(static_cast<char>('0' + v / 10));
    out.push_back(static_cast<char>('0' + v % 10));
}

// `seconds` (not negative) rounded to `decimals` and split: hours or
// degrees, minutes, whole seconds, then the point and decimals, appended as
// hh:mm:ss.s.  Returns whether the rounded value is zero.  `wrap`: a whole
// number of hours to start again from 0 (24), or 0 for none.
bool put_sexagesimal(std::string& out, double seconds, int decimals, std::int64_t wrap) {
    const std::size_t at = out.size();
    put_rounded(out, seconds, decimals);
    // The rounded text is digits, then the point and decimals.
    const std::size_t point = decimals > 0 ? out.find('.', at) : out.size();
    std::int64_t whole = 0;
    for (std::size_t i = at; i < point; ++i) whole = whole * 10 + (out[i] - '0');
    char fraction[max_digits + 1];
    const std::size_t n = out.size() - point;  // the point and the decimals
    std::memcpy(fraction, out.data() + point, n);
    const bool zero = whole == 0 && std::all_of(fraction + (n ? 1 : 0), fraction + n, [](char c) { return c == '0'; });
    out.resize(at);

    std::int64_t units = whole / 3600;
    if (wrap != 0 && units >= wrap) units -= wrap;
    put_two_digits(out, units);
    out.push_back(':');
    put_two_digits(out, whole / 60 % 60);
    out.push_back(':');
    put_two_digits(out, whole % 60);
    out.append(fraction, n);
    return zero;
}

}  // namespace

void put_degrees(std::string& out, double value, int digits) { put_rounded(out, value, digits); }

void put_circle(std::string& out, double value, int digits) {
    const std::size_t at = out.size();
    put_rounded(out, value, digits);
    if (out.compare(at, 3, "360") == 0) {
        out.resize(at);
        put_rounded(out, 0.0, digits);
    }
}

void put_hms(std::string& out, double alpha_deg, int digits) {
    put_sexagesimal(out, alpha_deg * 240.0, std::max(digits - 2, 0), 24);
}

void put_dms(std::string& out, double delta_deg, int digits) {
    const std::size_t at = out.size();
    out.push_back('+');
    const bool zero = put_sexagesimal(out, std::fabs(delta_deg) * 3600.0, std::max(digits - 3, 0), 0);
    if (delta_deg < 0.0 && !zero) out[at] = '-';
}

}  // namespace eqconv::cli
