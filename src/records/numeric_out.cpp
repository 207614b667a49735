#include "eqconv/numeric_fields.hpp"

#include "convert/fixed_decimals.hpp"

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
    constexpr std::size_t room = 1 + 309 + 1 + longest_record + 2;
    std::array<char, room> buf;
    const char* begin = buf.data();
    char* end = convert::fixed_text(buf.data(), buf.data() + room - 1, value, d, convert::Tie::away_from_zero);
    if (!end) {
        out.append(static_cast<std::size_t>(w), '*');
        return;
    }
    if (d == 0) *end++ = '.';  // the point is written even without decimals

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

}  // namespace eqconv::records
