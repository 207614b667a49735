// Reading a written epoch: decimal year, B1950, Julian epoch, calendar date
// or Julian date.
#include <eqconv/epoch.hpp>
#include <eqconv/instant.hpp>

#include "frames/calendar_text.hpp"
#include "frames/epoch_rules.hpp"
#include <eqconv/quoting.hpp>

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <string>

namespace eqconv {

namespace {

using frames_detail::epoch_forms;
using frames_detail::CalendarTime;
using frames_detail::read_calendar_time;
using frames_detail::read_signed;
using frames_detail::read_two_part;
using frames_detail::read_unsigned;

// Every year, also the Julian epoch of a Julian date, lies strictly between
// these; beyond them no precession model means anything.
constexpr double year_limit = 10000.0;

[[noreturn]] void fail(std::string_view text, const std::string& what) {
    throw EpochError("bad epoch " + quoted(text, epoch_text) + ": " + what + "; " +
                     std::string(epoch_forms));
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

void check_year(std::string_view text, double year) {
    // Written as a negated conjunction so that a NaN, which fails both comparisons, is refused as
    // well. The limits themselves are refused: J10000 throws.
    if (!(year > -year_limit && year < year_limit)) {
        fail(text, "the year must lie between -10000 and 10000");
    }
}

Epoch mean_of_date(std::string_view text, double jd1, double jd2) {
    return mean_equinox_of(Instant{jd1, jd2}, text);
}

// YYYY-MM-DD[THH:MM[:SS[.fff]]], proleptic Gregorian, TT.
Epoch read_date(std::string_view text) {
    // The year needs no check_year: parse_epoch sends text here only when four digits come before
    // the first hyphen, so it lies between 0 and 9999.
    CalendarTime t;
    const std::string problem = read_calendar_time(text, "T", 60.0, t);
    if (problem == "layout") {
        fail(text, "a date is written YYYY-MM-DD with an optional time THH:MM or THH:MM:SS.s (TT)");
    }
    // A prefix test. The limit of 60 passed above rules out a second 60, so a problem with the
    // seconds also says why TT does not take it.
    if (problem.rfind("second", 0) == 0) {
        fail(text, problem + " (a minute of TT has 60 seconds, 00 to 59.999...)");
    }
    if (!problem.empty()) {
        fail(text, problem);
    }
    double mjd0 = 0.0;
    double mjd = 0.0;
    eraCal2jd(t.year, t.month, t.day, &mjd0, &mjd);  // the date was checked above
    // The time becomes a fraction of a day: 06:30 gives (21600 + 1800) / 86400 = 0.2708. It joins
    // the smaller part, the modified Julian date, and not the 2400000.5 in mjd0, which would cost
    // digits.
    return mean_of_date(text, mjd0, mjd + (t.hour * 3600.0 + t.minute * 60.0 + t.second) / 86400.0);
}

// JD followed by an unsigned number, TT.  The integer part and the fraction
// are kept apart, as ERFA's two-part dates, so that no digit is lost.
Epoch read_julian_date(std::string_view text) {
    double whole = 0.0;
    double fraction = 0.0;
    if (!read_two_part(text.substr(2), whole, fraction)) {
        fail(text, "a Julian date is written JD and a number, such as JD2461023.5");
    }
    // The limit is on years, so the date is turned into its Julian epoch first: JD2461023.5 gives
    // 2000 + 9478.5 / 365.25 = 2025.9507.
    check_year(text, eraEpj(whole, fraction));
    return mean_of_date(text, whole, fraction);
}

Epoch read_julian_epoch(std::string_view text) {
    double year = 0.0;
    if (!read_signed(text.substr(1), year)) {
        fail(text, "a Julian epoch is written J and a year, such as J2000 or J2026.95");
    }
    check_year(text, year);
    // J2000 gets its own kind, for which equator_from_j2000 gives the identity. The same instant
    // written JD2451545 stays a mean of date and goes through eraPmat06, so same_frame tells the
    // two apart.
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
    // Replaces the year that mean_equinox_of computed back from the instant, so that rounding on
    // the way does not change the written one.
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
    // The TT instant is not set here: same_frame and the matrices go by the kind alone for B1950.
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
    // Must come before the test for a lone J, which would take every Julian date for a Julian
    // epoch. The size test keeps a bare "J" from being read past its end.
    if ((first == 'J' || first == 'j') && text.size() >= 2 && (text[1] == 'D' || text[1] == 'd')) {
        return read_julian_date(text);
    }
    if (first == 'J' || first == 'j') {
        return read_julian_epoch(text);
    }
    if (first == 'B' || first == 'b') {
        return read_besselian_epoch(text);
    }
    // The hyphen after four digits separates 2026-12-14 from the plain year 2026.95, which falls
    // through to the number below.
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
    // Even 1950 and 2000 stay decimal years here; the ecliptic code maps them to B1950 and J2000
    // later, and require_same_family will not pair them with those.
    e.kind = EpochKind::decimal_year;
    e.year = year;
    e.text = std::string(text);
    return e;
}

}  // namespace eqconv
