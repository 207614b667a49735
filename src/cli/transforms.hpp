// The conversions the commands make, each built once for a pair of epochs
// and then applied to any number of values: no allocation, no error and no
// state per value.  This file is the only place where the commands meet the
// numerical models and the written form of an epoch.
//
// Epochs and models are those of the frames module (eqconv/epoch.hpp,
// eqconv/frames.hpp):
//   a plain decimal year (1950, 1987.25): Newcomb's precession between the
//     two years, bit for bit the dialogue's; for elements and solar
//     longitudes only 1950 (FK4) and 2000 (FK5);
//   B1950, J2000, Jyyyy.y, a date (2026-12-14, 2026-12-14T06:30, TT) or
//     JDnnnnnnn.n (TT): the rigorous FK4 to FK5 transformation between B1950
//     and J2000, IAU 2006 precession between J2000 and the mean equator (or
//     ecliptic) and equinox of a date, and both composed.
// A plain year cannot be paired with one of the other forms.  Elements go
// through the orbit's vectors P and Q at every inclination (no shortcut for
// an orbit in the ecliptic), so the result is continuous in i.
#pragma once

#include "eqconv/epoch.hpp"
#include "eqconv/frames.hpp"

#include <span>
#include <string_view>

namespace eqconv::cli {

// Positions are eqconv::RaDec and orbits eqconv::OrbitAngles, in degrees.

// read_epoch: the epoch written as `text` for `option` ("--from").  Throws
// UsageError, with the reason and the forms that are accepted.
Epoch read_epoch(std::string_view text, std::string_view option);

// Moves positions from the mean equator and equinox of one epoch to that of
// another.  The constructor throws UsageError for a pair that cannot be
// converted.  apply takes alpha in [0, 360] and delta in [-90, 90] and
// returns delta in [-90, 90] and alpha in [0, 360] (on the plain years a
// value a hair below 0 can come back as 360, as in the dialogue).
class PositionTransform {
public:
    PositionTransform(const Epoch& from, const Epoch& to);
    RaDec apply(RaDec p) const noexcept;
    // Many positions at once (eqconv::PositionTransform's span form): with
    // `fast` each result within 1e-11 degree of apply()'s (alpha modulo
    // 360), otherwise apply()'s bit for bit.
    void apply(std::span<const double> ra, std::span<const double> dec, std::span<double> ra_out,
               std::span<double> dec_out, bool fast) const noexcept;

private:
    eqconv::PositionTransform transform_;
};

// Moves orbital elements and solar longitudes between the ecliptics and
// equinoxes of two epochs.  The constructor throws UsageError for a pair
// that cannot be converted (a plain year other than 1950 and 2000).
// apply returns omega and Omega in [0, 360) and i in [0, 180]; for an orbit
// in the ecliptic (i = 0 or 180) omega and Omega each are ill-defined, their
// sum (i = 0) or difference (i = 180), the longitude of perihelion, is kept.
class EclipticTransform {
public:
    EclipticTransform(const Epoch& from, const Epoch& to);
    OrbitAngles apply(OrbitAngles o) const noexcept;
    // Many orbits at once: with `fast` each result within 1e-11 degree of
    // apply()'s (omega and Omega modulo 360) away from i = 0 and 180,
    // otherwise apply()'s bit for bit.
    void apply(std::span<const double> omega, std::span<const double> node, std::span<const double> incl,
               std::span<double> omega_out, std::span<double> node_out, std::span<double> incl_out,
               bool fast) const noexcept;
    // A solar longitude (degrees) to [0, 360).
    double longitude(double l) const noexcept;
    // Many at once (eqconv::EclipticTransform's span form): with `fast`
    // each within 1e-11 degree of longitude()'s (modulo 360), otherwise
    // longitude()'s bit for bit.
    void longitude(std::span<const double> l, std::span<double> out, bool fast) const noexcept;

private:
    eqconv::EclipticTransform transform_;
};

}  // namespace eqconv::cli
