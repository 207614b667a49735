// Instants of time as meteor data give them (a calendar date and time, a
// Julian date, a modified Julian date; UTC or TT), turned into Terrestrial
// Time, and written back as calendar dates.
#pragma once

#include <eqconv/epoch.hpp>

#include <string>
#include <string_view>

namespace eqconv {

// The time scale in which an instant is written.
enum class TimeScale {
    utc,  // Coordinated Universal Time, with its leap seconds
    tt,   // Terrestrial Time
};

// An instant as a two-part Julian date in TT (tt_jd1 + tt_jd2, split as ERFA
// takes it: the sum is the date, the split keeps the digits of both parts).
struct Instant {
    double tt_jd1 = 0.0;
    double tt_jd2 = 0.0;
};

// instant_from_julian_date: the instant of Julian date jd1 + jd2 written in
// `scale`.
//
//   For UTC the date is ERFA's quasi Julian date (eraDtf2d): a day that
//   holds a leap second is 86401 s long.  UTC becomes TAI through ERFA's
//   table of leap seconds (eraUtctai, eraDat), TAI becomes TT by adding
//   32.184 s (eraTaitt).  Before 1960, where UTC was not yet defined, ERFA
//   takes TAI - UTC as 0 and the instant comes out as UT + 32.184 s: within
//   about 3 s of TT for 1950 to 1960 (TT - UT then grew from 29 to 33 s), far
//   below what an equinox of date or a solar longitude can show (3 s move
//   the Sun by 0.00004 degrees).  After the last entry of the table ERFA
//   keeps its last value of TAI - UTC (a leap second announced later is not
//   known to this program).
//
//   Throws EpochError for a date ERFA cannot take (year before -4799).
Instant instant_from_julian_date(double jd1, double jd2, TimeScale scale);

// instant_from_modified_julian_date: the same for a modified Julian date
// (MJD = JD - 2400000.5).
Instant instant_from_modified_julian_date(double mjd, TimeScale scale);

// parse_instant: reads one written instant in `scale`.
//
//   Forms:
//     2018-12-10T01:06:56.588   a date of the proleptic Gregorian calendar
//     2018-12-10 01:06:56.588   with an optional time of day (HH:MM,
//     2018-12-10                HH:MM:SS or HH:MM:SS.fff...), after a T or
//                               one blank; seconds up to 60.999... in UTC
//                               (a leap second), below 60 in TT
//     -0001-11-16T17:46:12      a year before 0000 in ISO 8601's expanded
//                               form (a sign, 4 to 6 digits), numbered as
//                               astronomers do: -0001 is 2 BC
//     JD2458462.54649           a Julian date
//     MJD58462.04649            a modified Julian date
//   The letters JD and MJD may also be written in lower case.  Every year
//   must lie strictly between -4800 and 10000.
//
//   Throws EpochError with a message such as
//     bad time "2018-13-10": month 13; write a date and time such as
//     2018-12-10T01:06:56.588, JD2458462.5 or MJD58462
//   (bytes outside printable ASCII shown as \xNN).
Instant parse_instant(std::string_view text, TimeScale scale);

// format_instant: the instant as a date and time in `scale`, written
// YYYY-MM-DDTHH:MM:SS with `decimals` (0 to 9) decimals of the second,
// rounded; in UTC a leap second is written as second 60.  A year before
// 0000 is written in the expanded form parse_instant reads (-0001-...), one
// after 9999 with a '+'.
std::string format_instant(const Instant& t, TimeScale scale, int decimals);

// julian_date_in: the instant as a two-part Julian date in `scale`
// (ERFA's quasi Julian date for UTC, as instant_from_julian_date takes it),
// into jd1 + jd2.
void julian_date_in(const Instant& t, TimeScale scale, double& jd1, double& jd2);

// mean_equinox_of: the epoch of the mean equator and equinox of the
// instant (EpochKind::mean_of_date), `text` kept as its written form for
// messages.
Epoch mean_equinox_of(const Instant& t, std::string_view text);

}  // namespace eqconv
