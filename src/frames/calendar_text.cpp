// Reading a written calendar date and time of day, and unsigned decimal
// numbers.
#include "frames/calendar_text.hpp"

#include <charconv>
#include <system_error>

namespace eqconv::frames_detail {

namespace {

// Text is checked character by character against a strict shape before a number is converted, so
// spaces, exponents and stray signs are refused. The signed and two-part readers both go through
// read_unsigned, and the calendar reader uses it for seconds. The calendar reader first cuts an
// expanded year down to the fixed columns of a four-digit one, then checks layout and ranges.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Two digits at s[at], as a number.
bool two_digits(std::string_view s, std::size_t at, int& value) {
    // The length test comes first, so a short text fails instead of being read past its end.
    if (at + 2 > s.size() || !is_digit(s[at]) || !is_digit(s[at + 1])) {
        return false;
    }
    value = (s[at] - '0') * 10 + (s[at + 1] - '0');
    return true;
}

// 1900 is not a leap year, 2000 is; a zero remainder also holds for negative years, so -4 is leap.
bool is_leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in_month(int y, int m) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must already be within 1 to 12, since it indexes the table.
    return m == 2 && is_leap(y) ? 29 : days[m - 1];
}

}  // namespace

bool read_unsigned(std::string_view s, double& value) {
    std::size_t k = 0;
    std::size_t digits = 0;
    while (k < s.size() && is_digit(s[k])) {
        ++k;
        ++digits;
    }
    if (k < s.size() && s[k] == '.') {
        ++k;
        while (k < s.size() && is_digit(s[k])) {
            ++k;
            ++digits;
        }
    }
    // A lone "." has no digits, and "12x" stops before the end; both fail here.
    if (digits == 0 || k != s.size()) {
        return false;
    }
    // from_chars alone would take "1e5" or "inf", which the scan above has excluded; a number too
    // large for a double still fails here.
    const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
    return result.ec == std::errc() && result.ptr == s.data() + s.size();
}

bool read_signed(std::string_view s, double& value) {
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        // Just one sign is removed, so "+-5" fails in read_unsigned.
        s.remove_prefix(1);
    }
    if (!read_unsigned(s, value)) {
        return false;
    }
    if (negative) {
        value = -value;
    }
    return true;
}

bool read_two_part(std::string_view s, double& whole, double& fraction) {
    double value = 0.0;
    if (!read_unsigned(s, value)) {
        return false;
    }
    whole = 0.0;
    fraction = 0.0;
    const std::size_t point = s.find('.');
    if (point == std::string_view::npos) {
        whole = value;
        return true;
    }
    if (point > 0) {
        // "2451545.25" gives 2451545 and 0.25, each converted from its own digits, so the fraction
        // is not rounded to the precision of the large number.
        read_unsigned(s.substr(0, point), whole);
    }
    // "." with digits after it reads as the fraction alone; a bare trailing
    // point leaves it 0.
    if (point + 1 < s.size()) {
        read_unsigned(s.substr(point), fraction);
    }
    return true;
}

std::string read_calendar_time(std::string_view text, std::string_view separators,
                               double second_limit, CalendarTime& out) {
    // ISO 8601's expanded years: a sign and four to six digits, for the
    // years before 0000 (astronomical numbering: -0001 is 2 BC) and after
    // 9999.  What follows the year is read as after four digits.
    const std::string_view whole = text;
    int expanded_year = 0;
    bool expanded = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        const std::size_t dash = text.find('-', 1);
        // The dash's index is the digit count plus one, so 5 to 7 means four to six digits.
        if (dash == std::string_view::npos || dash < 5 || dash > 7) {
            return "layout";
        }
        for (std::size_t k = 1; k < dash; ++k) {
            if (!is_digit(text[k])) {
                return "layout";
            }
            expanded_year = expanded_year * 10 + (text[k] - '0');
        }
        if (text[0] == '-') {
            expanded_year = -expanded_year;
        }
        expanded = true;
        // "-12345-06-07" becomes "2345-06-07", which puts month and day at the usual columns; the
        // year itself is kept in expanded_year.
        text.remove_prefix(dash - 4);
    }
    int century = 0;
    int year_in_century = 0;
    CalendarTime t;
    if (!two_digits(text, 0, century) || !two_digits(text, 2, year_in_century) ||
        text.size() < 10 || text[4] != '-' || !two_digits(text, 5, t.month) || text[7] != '-' ||
        !two_digits(text, 8, t.day)) {
        return "layout";
    }
    t.year = expanded ? expanded_year : century * 100 + year_in_century;
    if (t.month < 1 || t.month > 12) {
        return "month " + std::to_string(t.month);
    }
    if (t.day < 1) {
        return "day 0";
    }
    if (t.day > days_in_month(t.year, t.month)) {
        // The removed characters plus seven give the year and month as written, such as
        // "-12345-02".
        return "day " + std::to_string(t.day) + " (" +
               std::string(whole.substr(0, whole.size() - text.size() + 7)) + " has " +
               std::to_string(days_in_month(t.year, t.month)) + " days)";
    }
    if (text.size() > 10) {
        // Anything after the date must be a full time, so a trailing separator alone is a layout
        // error.
        if (separators.find(text[10]) == std::string_view::npos || !two_digits(text, 11, t.hour) ||
            text.size() < 16 || text[13] != ':' || !two_digits(text, 14, t.minute)) {
            return "layout";
        }
        if (text.size() > 16) {
            // ":SS" or ":SS.s...": two digits before any fraction.
            const std::string_view rest = text.substr(17);
            if (text[16] != ':' || rest.size() < 2 || !is_digit(rest[0]) || !is_digit(rest[1]) ||
                (rest.size() > 2 && rest[2] != '.') || !read_unsigned(rest, t.second)) {
                return "layout";
            }
        }
        if (t.hour > 23) {
            return "hour " + std::to_string(t.hour);
        }
        if (t.minute > 59) {
            return "minute " + std::to_string(t.minute);
        }
        // With a limit of 61, 60.5 passes at any hour and minute.
        if (t.second >= second_limit) {
            return "second " + std::string(text.substr(17));
        }
    }
    // Assigned last, so a refused text leaves the caller's value unchanged.
    out = t;
    return {};
}

}  // namespace eqconv::frames_detail
