#include "numeric_in.hpp"

#include <array>
#include <charconv>
#include <cstddef>
#include <system_error>

namespace eqconv::records {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A cursor that steps over blanks, since blanks inside a numeric field are
// ignored wherever they stand.
struct Scan {
    std::string_view s;
    std::size_t i = 0;
    char peek() {
        while (i < s.size() && s[i] == ' ') ++i;
        return i < s.size() ? s[i] : '\0';
    }
    bool at_end() { return peek() == '\0' && i >= s.size(); }
    void next() { ++i; }
};

constexpr int max_significant = 20;

}  // namespace

const char* describe(FieldFault fault) {
    switch (fault) {
    case FieldFault::ok: return "no error";
    case FieldFault::sign_without_digits: return "a sign without digits";
    case FieldFault::bad_character: return "a character that is not part of a number";
    case FieldFault::out_of_range: return "a number out of range";
    case FieldFault::missing_digits: return "a number without digits";
    }
    return "bad number";
}

FieldFault read_integer(std::string_view field, std::int32_t& value) {
    Scan in{field};
    if (in.at_end()) {
        value = 0;
        return FieldFault::ok;
    }
    bool negative = false;
    bool signed_ = false;
    if (in.peek() == '+' || in.peek() == '-') {
        negative = in.peek() == '-';
        signed_ = true;
        in.next();
    }
    std::int64_t v = 0;
    int digits = 0;
    bool too_big = false;
    for (char c = in.peek(); c != '\0' || !in.at_end(); c = in.peek()) {
        if (!is_digit(c)) return FieldFault::bad_character;
        if (!too_big) {
            v = v * 10 + (c - '0');
            if (v > 2147483648LL) too_big = true;
        }
        ++digits;
        in.next();
    }
    if (digits == 0) return signed_ ? FieldFault::sign_without_digits : FieldFault::bad_character;
    if (negative) v = -v;
    if (too_big || v > 2147483647LL || v < -2147483648LL) return FieldFault::out_of_range;
    value = static_cast<std::int32_t>(v);
    return FieldFault::ok;
}

FieldFault read_real(std::string_view field, int d, double& value) {
    Scan in{field};
    if (in.at_end()) {
        value = 0.0;
        return FieldFault::ok;
    }
    bool negative = false;
    bool had_sign = false;
    if (in.peek() == '+' || in.peek() == '-') {
        negative = in.peek() == '-';
        had_sign = true;
        in.next();
    }

    // Mantissa: the significant digits (leading zeros dropped, at most 20
    // kept) as an integer, and the power of ten of its last digit.
    std::array<char, max_significant> sig{};
    int nsig = 0;
    long power = 0;
    int digits = 0;
    bool point = false;
    for (;;) {
        char c = in.peek();
        if (is_digit(c)) {
            ++digits;
            bool leading_zero = nsig == 0 && c == '0';
            if (!leading_zero && nsig < max_significant) {
                sig[static_cast<std::size_t>(nsig++)] = c;
                if (point) --power;
            } else if (leading_zero) {
                if (point) --power;
            } else if (!point) {
                ++power;  // a digit beyond the 20 kept, left of the point
            }
            in.next();
        } else if (c == '.' && !point) {
            point = true;
            in.next();
        } else {
            break;
        }
    }
    if (digits == 0) {
        // A byte that can neither continue nor end a number is a stray byte;
        // otherwise the digits are what is missing ("-", ".", "-.E5").
        char c = in.peek();
        bool stray = !(c == '\0' && in.at_end()) && c != '+' && c != '-' && c != 'E' && c != 'e' &&
                     c != 'D' && c != 'd' && c != 'Q' && c != 'q';
        if (stray) return FieldFault::bad_character;
        return had_sign && !point ? FieldFault::sign_without_digits : FieldFault::missing_digits;
    }

    // Exponent: a letter E, D or Q, or a bare sign, then a signed integer.
    long exponent = 0;
    char c = in.peek();
    if (c != '\0' || !in.at_end()) {
        bool letter = c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q';
        if (!letter && c != '+' && c != '-') return FieldFault::bad_character;
        if (letter) in.next();
        bool exp_negative = false;
        if (in.peek() == '+' || in.peek() == '-') {
            exp_negative = in.peek() == '-';
            in.next();
        }
        int exp_digits = 0;
        while (is_digit(in.peek())) {
            if (exponent < 100000) exponent = exponent * 10 + (in.peek() - '0');
            ++exp_digits;
            in.next();
        }
        if (exp_digits == 0) return FieldFault::missing_digits;
        if (!in.at_end()) return FieldFault::bad_character;
        if (exp_negative) exponent = -exponent;
    }

    power += exponent;
    if (!point) power -= d;  // implied decimal point d digits from the right

    if (nsig == 0) {
        value = negative ? -0.0 : 0.0;
        return FieldFault::ok;
    }
    // Magnitude far outside the double range: decide without parsing.
    long magnitude_exp = power + nsig;  // value < 10^magnitude_exp
    if (magnitude_exp > 400) return FieldFault::out_of_range;
    if (magnitude_exp < -400) {
        value = negative ? -0.0 : 0.0;
        return FieldFault::ok;
    }
    std::array<char, max_significant + 16> text{};
    std::size_t n = 0;
    for (int k = 0; k < nsig; ++k) text[n++] = sig[static_cast<std::size_t>(k)];
    text[n++] = 'e';
    auto res = std::to_chars(text.data() + n, text.data() + text.size(), power);
    double v = 0.0;
    auto parsed = std::from_chars(text.data(), res.ptr, v);
    if (parsed.ec == std::errc::result_out_of_range) {
        if (magnitude_exp > 0) return FieldFault::out_of_range;
        v = 0.0;  // below the smallest double
    }
    value = negative ? -v : v;
    return FieldFault::ok;
}

}  // namespace eqconv::records
