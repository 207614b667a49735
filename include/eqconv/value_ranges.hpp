// eqconv/value_ranges.hpp: the ranges an angle read from outside must lie
// in, and their names as reports say them.
//
// The command line's value lines, the two file layouts and the Python
// package check against this one table, so that a value refused on one face
// is refused on every other, in the same words.
#pragma once

#include <charconv>
#include <string>

namespace eqconv {

// `value` as the shortest decimal without an exponent that reads back as
// it: 360, -90, 0.5, 1000000.
inline std::string number_text(double value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr);
}

// A value's range; its words are written from its bounds.
struct ValueRange {
    const char* name;   // "delta", as a file's or a line's report names it
    const char* noun;   // "a declination", as a sentence names it
    double low;
    double high;
    const char* unit;  // written after the bounds: " degrees"
    // NaN lies in no range.
    constexpr bool holds(double value) const { return value >= low && value <= high; }
    // "-90 to 90 degrees"
    std::string bounds() const { return number_text(low) + " to " + number_text(high) + unit; }
    // "from -90 to 90 degrees"
    std::string from_to() const { return "from " + bounds(); }
    // "a declination must lie within -90 to 90 degrees"
    std::string sentence() const { return std::string(noun) + " must lie within " + bounds(); }
};

// alpha takes 360 itself: older programs write it for an alpha that rounded
// up, as the summary orbit file's F6.1 field does.
inline constexpr ValueRange alpha_range{"alpha", "a right ascension", 0.0, 360.0, " degrees"};
inline constexpr ValueRange delta_range{"delta", "a declination", -90.0, 90.0, " degrees"};
inline constexpr ValueRange omega_range{"omega", "an argument of perihelion", 0.0, 360.0, " degrees"};
inline constexpr ValueRange node_range{"Omega", "a longitude of the node", 0.0, 360.0, " degrees"};
inline constexpr ValueRange incl_range{"i", "an inclination", 0.0, 180.0, " degrees"};
inline constexpr ValueRange longitude_range{"a solar longitude", "a solar longitude", 0.0, 360.0, " degrees"};
inline constexpr ValueRange ecliptic_longitude_range{"an ecliptic longitude", "an ecliptic longitude", 0.0, 360.0,
                                                     " degrees"};
inline constexpr ValueRange ecliptic_latitude_range{"an ecliptic latitude", "an ecliptic latitude", -90.0, 90.0,
                                                    " degrees"};
// Any other angle of a direction, an orbit's or a sexagesimal one.
inline constexpr ValueRange angle_range{"an angle", "an angle", 0.0, 360.0, " degrees"};
inline constexpr ValueRange signed_angle_range{"an angle", "an angle", -360.0, 360.0, " degrees"};
// A radiant's drift, degrees a day or per degree of solar longitude: far
// beyond any shower's (a few tenths of a degree), small enough that a step
// of half a year stays a finite angle.
inline constexpr ValueRange drift_rate_range{"a drift", "a drift", -1e6, 1e6, " degrees"};
inline constexpr ValueRange latitude_range{"a latitude", "a latitude", -90.0, 90.0, " degrees"};
// The sizes of a heliocentric orbit and of a meteor's speed.  No orbit a
// meteor or a comet has comes near the limits (the largest perihelion
// distances known are under 100 au, the largest eccentricity about 4,
// geocentric speeds at most about 75 km/s); past them a value is a wrong
// column or a corrupted field, and its squares would lose every digit of
// a D.
inline constexpr ValueRange perihelion_distance_range{"q", "a perihelion distance", 0.0, 1000.0, " au"};
inline constexpr ValueRange eccentricity_range{"e", "an eccentricity", 0.0, 1000.0, ""};
inline constexpr ValueRange geocentric_velocity_range{"vg", "a geocentric velocity", 0.0, 1000.0, " km/s"};

}  // namespace eqconv
