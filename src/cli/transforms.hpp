// The conversions the commands make, each built once for a pair of epochs
// and then applied to any number of values: no allocation, no error and no
// state per value.  This file is the only place where the commands meet the
// numerical models and the written form of an epoch.
//
// Epochs are decimal years (1950, 1987.25).  Models:
//   positions  Newcomb's precession angles between the two years, bit for
//              bit the dialogue's (eqconv/precession.hpp);
//   elements   between the ecliptic and equinox of 1950.0 (FK4) and of
//              2000.0 (FK5) through the orbit's vectors P and Q and the
//              FK4 to FK5 matrix (eqconv/elements.hpp), 2000 to 1950 by the
//              inverse rotation.  Unlike the dialogue, no orbit is taken as
//              lying in the ecliptic: every one goes through P and Q, so that
//              the result is continuous in i.
#pragma once

#include "eqconv/rotation.hpp"

#include <string>
#include <string_view>

namespace eqconv::cli {

// A right ascension and declination, degrees.
struct Position {
    double alpha;
    double delta;
};

// omega, Omega, i, degrees.
struct Orbit {
    double omega;
    double node;
    double incl;
};

struct Epoch {
    double year;       // decimal year
    std::string text;  // as written, for messages
};

// read_epoch: the epoch written as `text` for `option` ("--from").  A
// decimal year: an optional sign, digits, an optional point and fraction,
// strictly between -10000 and 10000.  Throws UsageError otherwise.
Epoch read_epoch(std::string_view text, std::string_view option);

// Moves positions from the mean equator and equinox of one epoch to that of
// another.  apply takes alpha in [0, 360] and delta in [-90, 90] and
// returns alpha in [0, 360] (a value a hair below 0 can come back as 360)
// and delta in [-90, 90].
class PositionTransform {
public:
    PositionTransform(const Epoch& from, const Epoch& to);
    Position apply(Position p) const noexcept;

private:
    Matrix3 rotation_;
};

// Moves orbital elements between the ecliptics and equinoxes of 1950.0 and
// 2000.0, either way; equal epochs change nothing.  The constructor throws
// UsageError for any other epoch.  apply returns omega and Omega in
// [0, 360] and i in [0, 180]; for an orbit in the ecliptic (i = 0 or 180)
// omega and Omega each are whatever the rounding gives, their sum (i = 0)
// or difference (i = 180) is the longitude of perihelion.
class ElementTransform {
public:
    ElementTransform(const Epoch& from, const Epoch& to);
    Orbit apply(Orbit o) const noexcept;

private:
    bool identity_ = false;
    Matrix3 rotation_{};
    double from_obliquity_deg_ = 0.0;
    double to_obliquity_deg_ = 0.0;
};

}  // namespace eqconv::cli
