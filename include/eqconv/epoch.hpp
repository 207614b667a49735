// Epochs of the reference frames that positions, orbital elements and solar
// longitudes are converted between, and the reader of their written forms.
#pragma once

#include <eqconv/errors.hpp>

#include <string>
#include <string_view>

namespace eqconv {

// A written epoch that cannot be read, or two epochs that cannot be used
// together.  what() is one English sentence, in lower case and without a
// final full stop, that names the epoch, says what is wrong with it and how
// to write one, so that a caller can print it after its own prefix.
class EpochError : public Error {
public:
    using Error::Error;
};

// Which frame an epoch names.
enum class EpochKind {
    // A plain decimal year (1950, 1987.25): the mean equator and equinox of
    // that year in the dialogue's Newcomb precession, which makes no
    // distinction between Besselian and Julian years.
    decimal_year,
    // B1950: the FK4 system, equinox and epoch B1950.0.
    b1950,
    // J2000: the J2000.0 catalogue frame, FK5 and ICRS taken as one.
    j2000,
    // Any other Julian epoch, a calendar date or a Julian date: the mean
    // equator (or ecliptic) and equinox of that instant, TT, IAU 2006.
    mean_of_date,
};

struct Epoch {
    EpochKind kind = EpochKind::decimal_year;
    // decimal_year: the year; b1950: 1950; j2000: 2000; mean_of_date: the
    // Julian epoch of the date (for messages and display only).
    double year = 0.0;
    // j2000 and mean_of_date: the instant, TT, as a two-part Julian date
    // (tt_jd1 + tt_jd2, split as ERFA takes it).  Zero for the other kinds.
    double tt_jd1 = 0.0;
    double tt_jd2 = 0.0;
    // The epoch as it was written; quoted in messages.
    std::string text;
};

// parse_epoch: reads one written epoch.
//
//   Takes the whole text of one epoch, without surrounding blanks.  Forms:
//     1950, 1987.25, -500.5   decimal year; an optional sign, digits and an
//                             optional fraction (no exponent)
//     B1950, B1950.0          FK4 (the only Besselian epoch taken)
//     J2000, J2000.0          the J2000 catalogue frame (FK5 = ICRS)
//     J2026.95                mean equator and equinox of Julian epoch
//                             2026.95 TT (JD = 2451545.0 + (J - 2000) 365.25)
//     2026-12-14              0h TT on that date; four-digit year, two-digit
//     2026-12-14T06:30        month and day, proleptic Gregorian calendar
//     2026-12-14T06:30:15.5   (as ISO 8601 and ERFA eraCal2jd); times TT,
//                             hours 00-23, seconds below 60
//     JD2461023.5             Julian date, TT
//   The letters B, J and JD may also be written in lower case.  Every year
//   (also the Julian epoch of a JD) must lie strictly between -10000 and
//   10000.
//
//   Note that J2000 and the date 2000-01-01T12:00 (JD2451545) name
//   different frames: the first is the catalogue frame, the second the mean
//   equator and equinox of that date, turned from it by the frame bias (less
//   than 25 milliarcseconds).
//
//   Returns the epoch; throws EpochError for any other text, with a message
//   such as
//     bad epoch "2026-13-01": month 13; write a year such as 1950, B1950,
//     J2000, J2026.95, a date 2026-12-14[T06:30] or JD2461023.5
//   Bytes of the text outside printable ASCII are shown in the message as
//   \xNN, and a text longer than 40 bytes is cut short there.
Epoch parse_epoch(std::string_view text);

}  // namespace eqconv
