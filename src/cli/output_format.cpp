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
constexpr double powers[max_digits + 1] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};

bool rounded_units(double magnitude, int digits, std::uint64_t& units) {
    const double scale = powers[digits];
    const double hi = magnitude * scale;
    if (!(hi < 4503599627370496.0)) return false;
    const double lo = product_error(magnitude, scale, hi);
    const double whole = std::floor(hi);
    const double fraction = hi - whole;  // exact
    units = static_cast<std::uint64_t>(whole) + (fraction - 0.5 >= -lo ? 1 : 0);
    return true;
}

// `units` with `digits` decimals: the digits, the point before the last
// `digits` of them (a "0" before the point when there are no more), "-" in
// front when `negative` and units is not 0.  Returns the end.
char* put_units(char* p, std::uint64_t units, int digits, bool negative) {
    char text[24];
    const std::size_t n = static_cast<std::size_t>(std::to_chars(text, text + sizeof text, units).ptr - text);
    const std::size_t d = static_cast<std::size_t>(digits);
    if (negative && units != 0) *p++ = '-';
    if (n <= d) {
        *p++ = '0';
        *p++ = '.';
        p = std::fill_n(p, d - n, '0');
        return std::copy_n(text, n, p);
    }
    p = std::copy_n(text, n - d, p);
    if (d > 0) {
        *p++ = '.';
        p = std::copy_n(text + (n - d), d, p);
    }
    return p;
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
    char text[32];
    out.append(text, put_units(text, units, digits, std::signbit(value)));
}

char* put_two_digits(char* p, std::int64_t v) {
    *p++ = static_cast<char>('0' + v / 10);
    *p++ = static_cast<char>('0' + v % 10);
    return p;
}

// Seconds rounded to `units` of 10^-decimals, split: hours or degrees,
// minutes, whole seconds, then the point and decimals, as hh:mm:ss.s.
// `wrap`: a whole number of hours to start again from 0 (24), or 0 for
// none.  Returns the end.
char* put_sexagesimal_units(char* p, std::uint64_t units, int decimals, std::int64_t wrap) {
    std::uint64_t scale = 1;
    for (int k = 0; k < decimals; ++k) scale *= 10;
    const auto whole = static_cast<std::int64_t>(units / scale);
    std::int64_t hours = whole / 3600;
    if (wrap != 0 && hours >= wrap) hours -= wrap;
    p = put_two_digits(p, hours);
    *p++ = ':';
    p = put_two_digits(p, whole / 60 % 60);
    *p++ = ':';
    p = put_two_digits(p, whole % 60);
    if (decimals > 0) {
        // The decimals: the last digits of units, as put_units writes them.
        char text[32];
        char* end = put_units(text, units % scale + scale, decimals, false);
        p = std::copy(text + 1, end, p);  // "1.0042" without its "1"
    }
    return p;
}

// `seconds` (not negative) rounded to `decimals` and appended as
// hh:mm:ss.s (above).  Returns whether the rounded value is zero.
bool put_sexagesimal(std::string& out, double seconds, int decimals, std::int64_t wrap) {
    std::uint64_t units = 0;
    // Seconds of a full circle with 10 decimals are below 2^52.
    if (!rounded_units(seconds, decimals, units)) units = 0;
    char text[48];
    out.append(text, put_sexagesimal_units(text, units, decimals, wrap));
    return units == 0;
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

namespace eqconv::cli {

char* put_circle_if_clear(char* p, double value, int digits, double tolerance) {
    std::uint64_t units = 0;
    if (!records::rounding_clear(std::fabs(value), digits, tolerance, units)) return nullptr;
    if (units == 360 * static_cast<std::uint64_t>(powers[digits])) units = 0;
    return put_units(p, units, digits, std::signbit(value));
}

char* put_degrees_if_clear(char* p, double value, int digits, double tolerance) {
    std::uint64_t units = 0;
    if (!records::rounding_clear(std::fabs(value), digits, tolerance, units)) return nullptr;
    return put_units(p, units, digits, std::signbit(value));
}

char* put_hms_if_clear(char* p, double alpha_deg, int digits, double tolerance) {
    std::uint64_t units = 0;
    const int decimals = std::max(digits - 2, 0);
    // The seconds as put_hms takes them: the product rounded, within an ulp
    // of 86400 more than 240 tolerances of the other's.
    if (!records::rounding_clear(alpha_deg * 240.0, decimals, tolerance * 240.0 + 3e-11, units)) return nullptr;
    return put_sexagesimal_units(p, units, decimals, 24);
}

char* put_dms_if_clear(char* p, double delta_deg, int digits, double tolerance) {
    std::uint64_t units = 0;
    const int decimals = std::max(digits - 3, 0);
    if (!records::rounding_clear(std::fabs(delta_deg) * 3600.0, decimals, tolerance * 3600.0 + 1e-10, units))
        return nullptr;
    *p++ = delta_deg < 0.0 && units != 0 ? '-' : '+';
    return put_sexagesimal_units(p, units, decimals, 0);
}

}  // namespace eqconv::cli
