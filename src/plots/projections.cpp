// The map projections of eqconv/projections.hpp.
#include <eqconv/projections.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eqconv {

namespace {

constexpr double pi = std::numbers::pi;
constexpr double to_rad = pi / 180.0;
constexpr double to_deg = 180.0 / pi;
constexpr double sqrt2 = std::numbers::sqrt2;

}  // namespace

std::string_view projection_name(Projection p) {
    switch (p) {
        case Projection::sinusoidal: return "sinusoidal";
        case Projection::hammer: return "hammer";
        case Projection::plate_carree: return "plate-carree";
    }
    return {};
}

// Searches the listed projections through projection_name, so both directions share one spelling.
// A new projection has to be added to this list as well as to the switches.
std::optional<Projection> projection_named(std::string_view name) {
    for (const Projection p : {Projection::sinusoidal, Projection::hammer, Projection::plate_carree})
        if (projection_name(p) == name) return p;
    return std::nullopt;
}

// Half the width and half the height of the whole map in the plane. The width is twice the height
// in all three projections, which callers can rely on to fit one frame.
PlanePoint projection_extent(Projection p) noexcept {
    if (p == Projection::hammer) return {2.0 * sqrt2, sqrt2};
    return {pi, pi / 2.0};
}

PlanePoint project(Projection p, double lon_deg, double lat_deg, double centre_deg) noexcept {
    // fmod keeps the sign and leaves d within 360 either way, so one correction is enough to reach
    // [-180, 180). Longitude 10 about centre 270 gives -260, then 100.
    double d = std::fmod(lon_deg - centre_deg, 360.0);
    if (d < -180.0) d += 360.0;
    if (d >= 180.0) d -= 360.0;
    // The sign is turned so that longitude grows to the left, as the sky is seen from inside. A
    // longitude exactly opposite the centre has d = -180 and lands on the right edge.
    const double l = -d * to_rad;
    const double lat = std::clamp(lat_deg, -90.0, 90.0) * to_rad;
    switch (p) {
        case Projection::sinusoidal: return {l * std::cos(lat), lat};
        case Projection::plate_carree: return {l, lat};
        case Projection::hammer: {
            const double c = std::cos(lat);
            // With l within half a turn neither cosine is negative, so k is at least 1 and the
            // divisions below hold. On the equator at l = pi, k is 1 and x is 2 sqrt2, the extent.
            const double k = std::sqrt(1.0 + c * std::cos(l / 2.0));
            return {2.0 * sqrt2 * c * std::sin(l / 2.0) / k, sqrt2 * std::sin(lat) / k};
        }
    }
    return {l, lat};
}

// `lon` sets the count; `lat`, `x` and `y` must be at least as long.
void project(Projection p, double centre_deg, std::span<const double> lon, std::span<const double> lat,
             std::span<double> x, std::span<double> y) noexcept {
    for (std::size_t i = 0; i < lon.size(); ++i) {
        const PlanePoint q = project(p, lon[i], lat[i], centre_deg);
        x[i] = q.x;
        y[i] = q.y;
    }
}

// Inverts project, and gives nothing for a point of the plane outside the map, which lets a caller
// leave the corners of a raster empty.
std::optional<SkyDirection> unproject(Projection p, PlanePoint q, double centre_deg) noexcept {
    double l = 0.0;
    double lat = 0.0;
    switch (p) {
        case Projection::plate_carree:
            if (std::abs(q.x) > pi || std::abs(q.y) > pi / 2.0) return std::nullopt;
            l = q.x;
            lat = q.y;
            break;
        case Projection::sinusoidal:
            if (std::abs(q.y) > pi / 2.0) return std::nullopt;
            lat = q.y;
            // The width of a row shrinks with cos(lat), so the edge is tested on l, not on x: at y
            // = pi/3 the map ends at x = pi/2.
            l = std::cos(lat) > 0.0 ? q.x / std::cos(lat) : 0.0;
            if (std::abs(l) > pi) return std::nullopt;
            break;
        case Projection::hammer: {
            // e is 1 on the bounding ellipse. Inside it z squared is 1 - e/2, at least one half,
            // so the root is real and the second argument of atan2 is not negative.
            const double e = (q.x * q.x) / 8.0 + (q.y * q.y) / 2.0;
            if (e > 1.0) return std::nullopt;
            const double z = std::sqrt(1.0 - (q.x / 4.0) * (q.x / 4.0) - (q.y / 2.0) * (q.y / 2.0));
            l = 2.0 * std::atan2(z * q.x, 2.0 * (2.0 * z * z - 1.0));
            lat = std::asin(std::clamp(z * q.y, -1.0, 1.0));
            break;
        }
    }
    // Undoes the turned sign of project, then brings the longitude back to the range from 0 to
    // 360.
    double lon = std::fmod(centre_deg - l * to_deg, 360.0);
    if (lon < 0.0) lon += 360.0;
    return SkyDirection{lon, lat * to_deg};
}

}  // namespace eqconv
