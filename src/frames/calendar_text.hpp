// Reading a written calendar date and time of day, and unsigned decimal
// numbers, for the readers of epochs and of instants.
#pragma once

#include <string>
#include <string_view>

namespace eqconv::frames_detail {

// read_unsigned: reads digits with an optional fraction ("1950", "1950.",
// "1987.25", ".5") that make up the whole of s; no sign, no exponent.
// Returns false for anything else.
bool read_unsigned(std::string_view s, double& value);

// read_signed: the same with an optional leading + or -.
bool read_signed(std::string_view s, double& value);

// read_two_part: reads an unsigned number as read_unsigned does, into its
// whole part and its fraction kept apart (ERFA's two-part Julian dates), so
// that no digit of a long date is lost.
bool read_two_part(std::string_view s, double& whole, double& fraction);

// A date of the proleptic Gregorian calendar and a time of day.
struct CalendarTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    double second = 0.0;
};

// read_calendar_time: reads YYYY-MM-DD (or an expanded year of ISO 8601,
// a sign and 4 to 6 digits: -0001-11-16 is astronomical year -1, 2 BC)
// with an optional time of day
// HH:MM, HH:MM:SS or HH:MM:SS.fff... after `separators` (any one of its
// bytes, such as "T" or "T "), as ISO 8601 writes them.  Seconds must lie
// below second_limit (60 for TT; 61 where a UTC leap second is possible).
//
// Returns an empty string when the whole text was read into `out`;
// otherwise why it was not: "layout" when the text is not of that shape,
// or the part that is out of range ("month 13", "day 31 (2026-02 has 28
// days)", "hour 24", "minute 60", "second 60.5").
std::string read_calendar_time(std::string_view text, std::string_view separators,
                               double second_limit, CalendarTime& out);

}  // namespace eqconv::frames_detail
