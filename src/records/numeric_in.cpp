#include "eqconv/numeric_fields.hpp"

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

// Significant digits kept of a number.  Every double, and every point
// half-way between two neighbouring doubles (down to the one between zero and
// the smallest subnormal), has at most 768 significant digits.  A number with
// more is cut after the 800th and, when a non-zero digit was cut, given a
// 801st digit "1": the shortened number then lies strictly between the same
// two of those points as the number written, so it rounds to the same double.
// A fixed buffer of under a kilobyte thus serves a field of any length.
constexpr int max_significant = 800;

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

    // Mantissa: the significant digits (leading zeros dropped) as an
    // integer, and the power of ten of its last digit.  The digits are
    // written straight into the text handed to from_chars: the digits kept
    // and the one that marks a cut, "e", and an exponent of at most 20 bytes.
    std::array<char, max_significant + 1 + 1 + 20> text;
    int nsig = 0;
    bool cut_nonzero = false;  // a non-zero digit beyond the ones kept
    long power = 0;
    int digits = 0;
    bool point = false;
    for (;;) {
        char c = in.peek();
        if (is_digit(c)) {
            ++digits;
            bool leading_zero = nsig == 0 && c == '0';
            if (!leading_zero && nsig < max_significant) {
                text[static_cast<std::size_t>(nsig++)] = c;
                if (point) --power;
            } else if (leading_zero) {
                if (point) --power;
            } else {
                if (c != '0') cut_nonzero = true;
                if (!point) ++power;  // a digit cut left of the point
            }
            in.next();
        } else if (c == '.' && !point) {
            point = true;
            in.next();
        } else {
            break;
        }
    }
    if (cut_nonzero) {
        text[static_cast<std::size_t>(nsig++)] = '1';
        --power;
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
    std::size_t n = static_cast<std::size_t>(nsig);
    text[n++] = 'e';
    auto res = std::to_chars(text.data() + n, text.data() + text.size(), power);
    // std::from_chars for double rounds correctly however many digits it is
    // given (libstdc++ 12 and later, the MinGW build included).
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
