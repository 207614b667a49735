// The ranges an angle read from outside must lie in, and their names as
// reports say them.  The command line's value lines and the two file layouts
// check against the same table, so that a value refused on one face is
// refused on every other.
#pragma once

namespace eqconv::records {

struct ValueRange {
    const char* name;   // "delta"
    double low;
    double high;
    const char* range;  // "from -90 to 90 degrees"
    // NaN lies in no range.
    constexpr bool holds(double value) const { return value >= low && value <= high; }
};

// alpha takes 360 itself: older programs write it for an alpha that rounded
// up, as the summary orbit file's F6.1 field does.
inline constexpr ValueRange alpha_range{"alpha", 0.0, 360.0, "from 0 to 360 degrees"};
inline constexpr ValueRange delta_range{"delta", -90.0, 90.0, "from -90 to 90 degrees"};
inline constexpr ValueRange omega_range{"omega", 0.0, 360.0, "from 0 to 360 degrees"};
inline constexpr ValueRange node_range{"Omega", 0.0, 360.0, "from 0 to 360 degrees"};
inline constexpr ValueRange incl_range{"i", 0.0, 180.0, "from 0 to 180 degrees"};
inline constexpr ValueRange longitude_range{"a solar longitude", 0.0, 360.0, "from 0 to 360 degrees"};

}  // namespace eqconv::records
