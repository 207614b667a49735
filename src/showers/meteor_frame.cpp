// A meteor's solar longitude and radiant brought to J2000 from the epochs
// they are given on.
#include "eqconv/showers.hpp"

namespace eqconv {
namespace {

// Converts a meteor's solar longitude and radiant to ecliptic values on J2000: the constructor
// builds the transforms for the given epochs and apply runs them, skipping those whose epoch is
// J2000 already.
Epoch j2000() { return parse_epoch("J2000"); }

}  // namespace

MeteorFrame::MeteorFrame(const Epoch& radiant_epoch, bool radec, const Epoch& sollong_epoch)
    : radec_(radec),
      radiant_moves_(radiant_epoch.kind != EpochKind::j2000),
      sollong_moves_(sollong_epoch.kind != EpochKind::j2000),
      j2000_to_ecliptic_(j2000()),
      sollong_to_j2000_(sollong_epoch, j2000()) {
    // Just one of the two optionals is filled; apply dereferences the one that the same flag
    // selects.
    if (radec)
        to_j2000_.emplace(radiant_epoch, j2000());
    else
        ecliptic_to_j2000_.emplace(radiant_epoch, j2000());
}

ShowerMeteor MeteorFrame::apply(double sollong, double a, double b, double vg) const noexcept {
    ShowerMeteor m{sollong, a, b, vg};
    if (sollong_moves_) m.sollong_deg = sollong_to_j2000_.solar_longitude(sollong);
    if (radec_) {
        // Equatorial input is turned to ecliptic even when it needs no change of epoch.
        const RaDec p = radiant_moves_ ? to_j2000_->apply(RaDec{a, b}) : RaDec{a, b};
        const EclipticDirection e = j2000_to_ecliptic_.apply(p);
        m.lon_deg = e.lon_deg;
        m.lat_deg = e.lat_deg;
    } else if (radiant_moves_) {
        const EclipticDirection e = ecliptic_to_j2000_->direction({a, b});
        m.lon_deg = e.lon_deg;
        m.lat_deg = e.lat_deg;
    }
    return m;
}

}  // namespace eqconv
