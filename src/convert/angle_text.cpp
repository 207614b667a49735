#include "angle_text.hpp"

#include "fixed_decimals.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace eqconv::convert {
namespace {

// |value| rounded to `digits` decimals with the dialogue's Fw.d rule,
// appended without blanks in front, and without a point for 0 digits.
void put_rounded(std::string& out, double value, int digits) {
    // Room for the longest fixed text of a double with max_digits decimals.
    char text[2 + 309 + 1 + max_digits];
    out.append(text, fixed_text(text, text + sizeof text, value, digits, Tie::away_from_zero));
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
    if (!rounded_units(seconds, decimals, Tie::away_from_zero, units)) units = 0;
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

}  // namespace eqconv::convert

namespace eqconv::convert {

char* put_circle_if_clear(char* p, double value, int digits, double tolerance) {
    std::uint64_t units = 0;
    if (!rounding_clear(std::fabs(value), digits, tolerance, units)) return nullptr;
    if (units == 360 * static_cast<std::uint64_t>(powers_of_ten[digits])) units = 0;
    return put_units(p, units, digits, std::signbit(value));
}

char* put_degrees_if_clear(char* p, double value, int digits, double tolerance) {
    std::uint64_t units = 0;
    if (!rounding_clear(std::fabs(value), digits, tolerance, units)) return nullptr;
    return put_units(p, units, digits, std::signbit(value));
}

char* put_hms_if_clear(char* p, double alpha_deg, int digits, double tolerance) {
    std::uint64_t units = 0;
    const int decimals = std::max(digits - 2, 0);
    // The seconds as put_hms takes them: the product rounded, within an ulp
    // of 86400 more than 240 tolerances of the other's.
    if (!rounding_clear(alpha_deg * 240.0, decimals, tolerance * 240.0 + 3e-11, units)) return nullptr;
    return put_sexagesimal_units(p, units, decimals, 24);
}

char* put_dms_if_clear(char* p, double delta_deg, int digits, double tolerance) {
    std::uint64_t units = 0;
    const int decimals = std::max(digits - 3, 0);
    if (!rounding_clear(std::fabs(delta_deg) * 3600.0, decimals, tolerance * 3600.0 + 1e-10, units))
        return nullptr;
    *p++ = delta_deg < 0.0 && units != 0 ? '-' : '+';
    return put_sexagesimal_units(p, units, decimals, 0);
}

}  // namespace eqconv::convert
