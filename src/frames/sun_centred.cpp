// Radiants in sun-centred ecliptic coordinates on J2000, through the
// transforms of eqconv/frames.hpp and the Sun of eqconv/sun.hpp.
#include <eqconv/sun_centred.hpp>

#include "frames/angle_range.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace eqconv {

namespace {

// J2000 in the family of `epoch`: the plain year 2000 for a plain year (the
// transforms pair a plain year only with another), J2000 otherwise.
Epoch j2000_for(const Epoch& epoch) { return parse_epoch(epoch.kind == EpochKind::decimal_year ? "2000" : "J2000"); }

// Values are turned in blocks that fit on the stack: turn(first, count,
// sun) for each, `sun` holding the block's solar longitudes on J2000.
constexpr std::size_t block = 512;
template <typename Turn>
void in_blocks(const EclipticTransform& to_j2000, std::span<const double> sollong, std::size_t n, Turn&& turn) {
    std::array<double, block> sun;
    for (std::size_t i = 0; i < n; i += block) {
        // The last block takes what is left: n = 1200 gives 512, 512 and 176, and n = 0 never
        // calls turn.
        const std::size_t count = std::min(block, n - i);
        // The block's solar longitudes are on the stack before turn writes anything, so an output
        // laid exactly over sollong does not spoil them. sollong must hold at least n values,
        // since subspan does not check.
        to_j2000.solar_longitude(sollong.subspan(i, count), std::span(sun).first(count));
        turn(i, count, std::span<const double>(sun).first(count));
    }
}

}  // namespace

// The third transform has the epochs of the second swapped, for the way back. The last two members
// are given J2000 itself even when epoch is a plain year.
SunCentredFrame::SunCentredFrame(const Epoch& epoch)
    : to_j2000_equator_(epoch, j2000_for(epoch)),
      to_j2000_ecliptic_(epoch, j2000_for(epoch)),
      from_j2000_ecliptic_(j2000_for(epoch), epoch),
      j2000_equator_to_ecliptic_(parse_epoch("J2000")),
      sun_j2000_(parse_epoch("J2000")) {}

// Both longitudes are brought to J2000 before the subtraction, because a difference across two
// equinoxes would carry the precession between them, about 0.7 degree from B1950 to J2000. Taking
// off the Sun is a turn about the ecliptic pole, so the latitude stays.
SunCentredDirection SunCentredFrame::from_ecliptic(EclipticDirection radiant, double sollong) const noexcept {
    const EclipticDirection d = to_j2000_ecliptic_.direction(radiant);
    const double sun = to_j2000_ecliptic_.solar_longitude(sollong);
    // 10 - 350 gives -340, which the wrap brings to the equivalent 20.
    return {frames_detail::wrap_degrees(d.lon_deg - sun), d.lat_deg};
}

SunCentredDirection SunCentredFrame::from_equatorial(RaDec radiant, double sollong) const noexcept {
    // The inner transform must come first: the outer one expects a right ascension and declination
    // already on the J2000 equator.
    const EclipticDirection d = j2000_equator_to_ecliptic_.apply(to_j2000_equator_.apply(radiant));
    const double sun = to_j2000_ecliptic_.solar_longitude(sollong);
    return {frames_detail::wrap_degrees(d.lon_deg - sun), d.lat_deg};
}

SunCentredDirection SunCentredFrame::from_equatorial(RaDec radiant, const Instant& t) const noexcept {
    const EclipticDirection d = j2000_equator_to_ecliptic_.apply(to_j2000_equator_.apply(radiant));
    // The Sun at t comes from sun_j2000_, already on J2000, so it skips the solar_longitude step
    // of the other overload.
    return {frames_detail::wrap_degrees(d.lon_deg - sun_j2000_.at(t)), d.lat_deg};
}

// Undoes from_ecliptic: sollong is given in the frame's own epoch, so it goes to J2000 before it
// is added, and only the full longitude is taken back to that epoch.
EclipticDirection SunCentredFrame::to_ecliptic(SunCentredDirection d, double sollong) const noexcept {
    const double sun = to_j2000_ecliptic_.solar_longitude(sollong);
    return from_j2000_ecliptic_.direction({d.lon_deg + sun, d.lat_deg});
}

// The length of lon sets the count; the other four spans must be at least as long.
void SunCentredFrame::from_ecliptic(std::span<const double> lon, std::span<const double> lat,
                                    std::span<const double> sollong, std::span<double> lon_out,
                                    std::span<double> lat_out) const noexcept {
    in_blocks(to_j2000_ecliptic_, sollong, lon.size(), [&](std::size_t i, std::size_t n, std::span<const double> sun) {
        const std::span<double> lo = lon_out.subspan(i, n);
        to_j2000_ecliptic_.direction(lon.subspan(i, n), lat.subspan(i, n), lo, lat_out.subspan(i, n));
        for (std::size_t k = 0; k < n; ++k) lo[k] = frames_detail::wrap_degrees(lo[k] - sun[k]);
    });
}

void SunCentredFrame::from_equatorial(std::span<const double> ra, std::span<const double> dec,
                                      std::span<const double> sollong, std::span<double> lon_out,
                                      std::span<double> lat_out) const noexcept {
    in_blocks(to_j2000_ecliptic_, sollong, ra.size(), [&](std::size_t i, std::size_t n, std::span<const double> sun) {
        const std::span<double> lo = lon_out.subspan(i, n);
        const std::span<double> la = lat_out.subspan(i, n);
        to_j2000_equator_.apply(ra.subspan(i, n), dec.subspan(i, n), lo, la);
        // Works in place: lo and la hold J2000 equatorial angles before this call and ecliptic
        // ones after it.
        j2000_equator_to_ecliptic_.apply(lo, la, lo, la);
        for (std::size_t k = 0; k < n; ++k) lo[k] = frames_detail::wrap_degrees(lo[k] - sun[k]);
    });
}

void SunCentredFrame::to_ecliptic(std::span<const double> lon, std::span<const double> lat,
                                  std::span<const double> sollong, std::span<double> lon_out,
                                  std::span<double> lat_out) const noexcept {
    in_blocks(to_j2000_ecliptic_, sollong, lon.size(), [&](std::size_t i, std::size_t n, std::span<const double> sun) {
        const std::span<double> lo = lon_out.subspan(i, n);
        // lon_out doubles as scratch space and is written before lat is read, so it may be lon
        // itself but must not overlap lat.
        for (std::size_t k = 0; k < n; ++k) lo[k] = lon[i + k] + sun[k];
        from_j2000_ecliptic_.direction(lo, lat.subspan(i, n), lo, lat_out.subspan(i, n));
    });
}

}  // namespace eqconv
