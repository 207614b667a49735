// Reading a written epoch: decimal year, B1950, Julian epoch, calendar date
// or Julian date.
#include <eqconv/epoch.hpp>

#include "frames/epoch_rules.hpp"

#include <erfa.h>
#include <erfam.h>

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace eqconv {

namespace {

using frames_detail::epoch_forms;
using frames_detail::quote_text;

// Every year, also the Julian epoch of a Julian date, lies strictly between
// these; beyond them no precession model means anything.
constexpr double year_limit = 10000.0;

[[noreturn]] void fail(std::string_view text, const std::string& what) {
    throw EpochError("bad epoch " + quote_text(text) + ": " + what + "; " +
                     std::string(epoch_forms));
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads an unsigned decimal number, digits with an optional fraction
// ("1950", "1950.", "1987.25", ".5"), the whole of s.  No sign, no exponent.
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
    if (digits == 0 || k != s.size()) {
        return false;
    }
    const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
    return result.ec == std::errc() && result.ptr == s.data() + s.size();
}

// The same with an optional leading sign.
bool read_signed(std::string_view s, double& value) {
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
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

// Two digits at s[at], as a number.
bool two_digits(std::string_view s, std::size_t at, int& value) {
    if (at + 2 > s.size() || !is_digit(s[at]) || !is_digit(s[at + 1])) {
        return false;
    }
    value = (s[at] - '0') * 10 + (s[at + 1] - '0');
    return true;
}

void check_year(std::string_view text, double year) {
    if (!(year > -year_limit && year < year_limit)) {
        fail(text, "the year must lie between -10000 and 10000");
    }
}

bool is_leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in_month(int y, int m) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && is_leap(y) ? 29 : days[m - 1];
}

Epoch mean_of_date(std::string_view text, double jd1, double jd2) {
    Epoch e;
    e.kind = EpochKind::mean_of_date;
    e.tt_jd1 = jd1;
    e.tt_jd2 = jd2;
    e.year = eraEpj(jd1, jd2);
    e.text = std::string(text);
    return e;
}

// YYYY-MM-DD[THH:MM[:SS[.fff]]], proleptic Gregorian, TT.
Epoch read_date(std::string_view text) {
    const std::string layout =
        "a date is written YYYY-MM-DD with an optional time THH:MM or THH:MM:SS.s (TT)";
    int century = 0;
    int year_in_century = 0;
    int month = 0;
    int day = 0;
    if (!two_digits(text, 0, century) || !two_digits(text, 2, year_in_century) ||
        text.size() < 10 || text[4] != '-' || !two_digits(text, 5, month) || text[7] != '-' ||
        !two_digits(text, 8, day)) {
        fail(text, layout);
    }
    const int year = century * 100 + year_in_century;
    if (month < 1 || month > 12) {
        fail(text, "month " + std::to_string(month));
    }
    if (day < 1) {
        fail(text, "day 0");
    }
    if (day > days_in_month(year, month)) {
        fail(text, "day " + std::to_string(day) + " (" + std::string(text.substr(0, 7)) +
                       " has " + std::to_string(days_in_month(year, month)) + " days)");
    }

    double seconds_of_day = 0.0;
    if (text.size() > 10) {
        int hour = 0;
        int minute = 0;
        if (text[10] != 'T' || !two_digits(text, 11, hour) || text.size() < 16 ||
            text[13] != ':' || !two_digits(text, 14, minute)) {
            fail(text, layout);
        }
        double second = 0.0;
        if (text.size() > 16) {
            // ":SS" or ":SS.s...": two digits before any fraction.
            const std::string_view rest = text.substr(17);
            if (text[16] != ':' || rest.size() < 2 || !is_digit(rest[0]) || !is_digit(rest[1]) ||
                (rest.size() > 2 && rest[2] != '.') || !read_unsigned(rest, second)) {
                fail(text, layout);
            }
        }
        if (hour > 23) {
            fail(text, "hour " + std::to_string(hour));
        }
        if (minute > 59) {
            fail(text, "minute " + std::to_string(minute));
        }
        if (second >= 60.0) {
            fail(text, "second " + std::string(text.substr(17)) +
                           " (a minute of TT has 60 seconds, 00 to 59.999...)");
        }
        seconds_of_day = hour * 3600.0 + minute * 60.0 + second;
    }

    double mjd0 = 0.0;
    double mjd = 0.0;
    if (eraCal2jd(year, month, day, &mjd0, &mjd) != 0) {
        fail(text, layout);  // not reached: the date was checked above
    }
    return mean_of_date(text, mjd0, mjd + seconds_of_day / 86400.0);
}

// JD followed by an unsigned number, TT.  The integer part and the fraction
// are kept apart, as ERFA's two-part dates, so that no digit is lost.
Epoch read_julian_date(std::string_view text) {
    const std::string_view number = text.substr(2);
    double value = 0.0;
    if (!read_unsigned(number, value)) {
        fail(text, "a Julian date is written JD and a number, such as JD2461023.5");
    }
    const std::size_t point = number.find('.');
    double whole = 0.0;
    double fraction = 0.0;
    if (point == std::string_view::npos) {
        whole = value;
    } else {
        if (point > 0) {
            read_unsigned(number.substr(0, point), whole);
        }
        // "." with digits after it reads as the fraction alone; a bare
        // trailing point leaves it 0.
        if (point + 1 < number.size()) {
            read_unsigned(number.substr(point), fraction);
        }
    }
    check_year(text, eraEpj(whole, fraction));
    return mean_of_date(text, whole, fraction);
}

Epoch read_julian_epoch(std::string_view text) {
    double year = 0.0;
    if (!read_signed(text.substr(1), year)) {
        fail(text, "a Julian epoch is written J and a year, such as J2000 or J2026.95");
    }
    check_year(text, year);
    if (year == 2000.0) {
        Epoch e;
        e.kind = EpochKind::j2000;
        e.year = 2000.0;
        e.tt_jd1 = ERFA_DJ00;
        e.tt_jd2 = 0.0;
        e.text = std::string(text);
        return e;
    }
    double mjd0 = 0.0;
    double mjd = 0.0;
    eraEpj2jd(year, &mjd0, &mjd);
    Epoch e = mean_of_date(text, mjd0, mjd);
    e.year = year;
    return e;
}

Epoch read_besselian_epoch(std::string_view text) {
    double year = 0.0;
    if (!read_signed(text.substr(1), year)) {
        fail(text, "a Besselian epoch is written B1950 (the only one taken)");
    }
    if (year != 1950.0) {
        const std::string number(text.substr(1));
        fail(text, "B1950 is the only Besselian epoch taken; for another epoch write a Julian "
                   "epoch such as J" + number + " or a date");
    }
    Epoch e;
    e.kind = EpochKind::b1950;
    e.year = 1950.0;
    e.text = std::string(text);
    return e;
}

}  // namespace

Epoch parse_epoch(std::string_view text) {
    if (text.empty()) {
        fail(text, "empty");
    }
    const char first = text[0];
    if ((first == 'J' || first == 'j') && text.size() >= 2 && (text[1] == 'D' || text[1] == 'd')) {
        return read_julian_date(text);
    }
    if (first == 'J' || first == 'j') {
        return read_julian_epoch(text);
    }
    if (first == 'B' || first == 'b') {
        return read_besselian_epoch(text);
    }
    if (text.size() >= 5 && is_digit(text[0]) && is_digit(text[1]) && is_digit(text[2]) &&
        is_digit(text[3]) && text[4] == '-') {
        return read_date(text);
    }
    double year = 0.0;
    if (!read_signed(text, year)) {
        fail(text, "not an epoch");
    }
    check_year(text, year);
    Epoch e;
    e.kind = EpochKind::decimal_year;
    e.year = year;
    e.text = std::string(text);
    return e;
}

}  // namespace eqconv
