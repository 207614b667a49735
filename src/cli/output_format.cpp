#include "output_format.hpp"

#include "records/numeric_out.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace eqconv::cli {
namespace {

// Every value written here is below 10^6, so this width holds its sign, its
// integer digits, the point and the decimals.
constexpr int room = 8;

// `value` rounded to `digits` decimals with the dialogue's Fw.d rule,
// appended without the blanks in front, and without the point when
// `digits` is 0.
void put_rounded(std::string& out, double value, int digits) {
    const std::size_t at = out.size();
    records::put_fixed(out, value, digits + room, digits);
    const std::size_t blanks = out.find_first_not_of(' ', at) - at;
    out.erase(at, blanks);
    if (digits == 0) out.pop_back();  // Fw.0 writes "12."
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
