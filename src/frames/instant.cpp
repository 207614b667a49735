// Instants of time: UTC or TT, calendar dates and Julian dates, to TT.
#include <eqconv/instant.hpp>

#include "frames/calendar_text.hpp"
#include "frames/epoch_rules.hpp"
#include <eqconv/quoting.hpp>

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace eqconv {

namespace {

using frames_detail::CalendarTime;

constexpr std::string_view instant_forms =
    "write a date and time such as 2018-12-10T01:06:56.588, JD2458462.5 or MJD58462";

[[noreturn]] void fail(std::string_view text, const std::string& what) {
    throw EpochError("bad time " + quoted(text, epoch_text) + ": " + what + "; " + std::string(instant_forms));
}

// ERFA's calendar routines take years from -4799 on; the precession models
// mean nothing beyond 10000.
bool year_taken(double year) { return year > -4800.0 && year < 10000.0; }

// text(): the instant as written, for a message; made only for one, since
// writing a number costs more than the conversion.
template <typename Text>
Instant to_tt(double jd1, double jd2, TimeScale scale, const Text& text) {
    if (!year_taken(eraEpj(jd1, jd2))) {
        fail(text(), "the year must lie between -4800 and 10000");
    }
    Instant t;
    if (scale == TimeScale::tt) {
        t.tt_jd1 = jd1;
        t.tt_jd2 = jd2;
        return t;
    }
    double tai1 = 0.0;
    double tai2 = 0.0;
    // Status +1 ("dubious year": before 1960 or long after the table) is
    // taken as documented in the header; -1 cannot happen inside the years
    // checked above.
    if (eraUtctai(jd1, jd2, &tai1, &tai2) < 0) {
        fail(text(), "not a date of UTC");
    }
    eraTaitt(tai1, tai2, &t.tt_jd1, &t.tt_jd2);
    return t;
}

std::string jd_text(double jd1, double jd2) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "JD%.9f", jd1 + jd2);
    return buffer;
}

}  // namespace

Instant instant_from_julian_date(double jd1, double jd2, TimeScale scale) {
    if (!std::isfinite(jd1) || !std::isfinite(jd2)) {
        throw EpochError("bad time: a Julian date must be a finite number");
    }
    return to_tt(jd1, jd2, scale, [&] { return jd_text(jd1, jd2); });
}

Instant instant_from_modified_julian_date(double mjd, TimeScale scale) {
    if (!std::isfinite(mjd)) {
        throw EpochError("bad time: a modified Julian date must be a finite number");
    }
    return to_tt(ERFA_DJM0, mjd, scale, [&] { return jd_text(ERFA_DJM0, mjd); });
}

Instant parse_instant(std::string_view text, TimeScale scale) {
    if (text.empty()) {
        fail(text, "empty");
    }
    const auto starts_with = [&](std::string_view prefix) {
        if (text.size() < prefix.size()) {
            return false;
        }
        for (std::size_t k = 0; k < prefix.size(); ++k) {
            if ((text[k] | 0x20) != prefix[k]) {
                return false;
            }
        }
        return true;
    };
    double whole = 0.0;
    double fraction = 0.0;
    if (starts_with("mjd")) {
        if (!frames_detail::read_two_part(text.substr(3), whole, fraction)) {
            fail(text, "a modified Julian date is written MJD and a number, such as MJD58462.04649");
        }
        // MJD 0 is JD 2400000.5: the whole part joins ERFA's constant and
        // the fraction stays apart.
        return to_tt(ERFA_DJM0 + whole, fraction, scale, [&] { return text; });
    }
    if (starts_with("jd")) {
        if (!frames_detail::read_two_part(text.substr(2), whole, fraction)) {
            fail(text, "a Julian date is written JD and a number, such as JD2458462.54649");
        }
        return to_tt(whole, fraction, scale, [&] { return text; });
    }
    CalendarTime c;
    const double second_limit = scale == TimeScale::utc ? 61.0 : 60.0;
    const std::string problem = frames_detail::read_calendar_time(text, "T ", second_limit, c);
    if (problem == "layout") {
        fail(text, "a date is written YYYY-MM-DD with an optional time THH:MM or THH:MM:SS.s");
    }
    if (!problem.empty()) {
        fail(text, problem);
    }
    if (!year_taken(c.year)) {
        fail(text, "the year must lie between -4800 and 10000");
    }
    double jd1 = 0.0;
    double jd2 = 0.0;
    const int status = eraDtf2d(scale == TimeScale::utc ? "UTC" : "TT", c.year, c.month, c.day, c.hour,
                                c.minute, c.second, &jd1, &jd2);
    if (status == 2 || status < 0) {
        // ERFA refuses a second 60 outside the end of a day with a leap
        // second (status 2), and impossible fields (negative).
        fail(text, status == 2 ? "second " + std::string(text.substr(text.rfind(':') + 1)) +
                                     " (that minute of UTC has no leap second)"
                               : std::string("not a date"));
    }
    return to_tt(jd1, jd2, scale, [&] { return text; });
}

std::string format_instant(const Instant& t, TimeScale scale, int decimals) {
    if (decimals < 0 || decimals > 9) {
        throw EpochError("format_instant: decimals must lie between 0 and 9");
    }
    double jd1 = 0.0;
    double jd2 = 0.0;
    julian_date_in(t, scale, jd1, jd2);
    int ymd[3];
    int hmsf[4];
    if (eraD2dtf(scale == TimeScale::utc ? "UTC" : "TT", decimals, jd1, jd2, &ymd[0], &ymd[1], &ymd[2],
                 hmsf) < 0) {
        throw EpochError("bad time: the instant lies outside the calendar ERFA writes");
    }
    // Years before 0000 and after 9999 in ISO 8601's expanded form (a sign
    // and at least four digits), which parse_instant reads back.
    char buffer[80];
    const char* sign = ymd[0] < 0 ? "-" : ymd[0] > 9999 ? "+" : "";
    const int year = ymd[0] < 0 ? -ymd[0] : ymd[0];
    if (decimals > 0) {
        std::snprintf(buffer, sizeof buffer, "%s%04d-%02d-%02dT%02d:%02d:%02d.%0*d", sign, year, ymd[1], ymd[2],
                      hmsf[0], hmsf[1], hmsf[2], decimals, hmsf[3]);
    } else {
        std::snprintf(buffer, sizeof buffer, "%s%04d-%02d-%02dT%02d:%02d:%02d", sign, year, ymd[1], ymd[2],
                      hmsf[0], hmsf[1], hmsf[2]);
    }
    return buffer;
}

void julian_date_in(const Instant& t, TimeScale scale, double& jd1, double& jd2) {
    jd1 = t.tt_jd1;
    jd2 = t.tt_jd2;
    if (scale == TimeScale::utc) {
        double tai1 = 0.0;
        double tai2 = 0.0;
        eraTttai(t.tt_jd1, t.tt_jd2, &tai1, &tai2);
        eraTaiutc(tai1, tai2, &jd1, &jd2);
    }
}

Epoch mean_equinox_of(const Instant& t, std::string_view text) {
    Epoch e;
    e.kind = EpochKind::mean_of_date;
    e.tt_jd1 = t.tt_jd1;
    e.tt_jd2 = t.tt_jd2;
    e.year = eraEpj(t.tt_jd1, t.tt_jd2);
    e.text = std::string(text);
    return e;
}

}  // namespace eqconv
