// Map projections of the sphere for pictures of the sky: the same plain
// functions place a radiant in the program's SVG maps and in the Python
// package's matplotlib maps, so the two pictures agree point for point.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace eqconv {

enum class Projection : std::uint8_t {
    sinusoidal,    // equal-area: x = dlon cos(lat), y = lat
    hammer,        // equal-area Hammer-Aitoff: an ellipse of axes 2 sqrt 2 and sqrt 2
    plate_carree,  // equirectangular: x = dlon, y = lat
};

// "sinusoidal", "hammer", "plate-carree".
std::string_view projection_name(Projection p);
// The projection of one of those names; empty for any other text.
std::optional<Projection> projection_named(std::string_view name);

// A point of the projection's plane: x to the right, y up, in units of the
// radius of the sphere.
struct PlanePoint {
    double x;
    double y;
};

// projection_extent: the half width and half height of the projected
// sphere: pi and pi/2 for sinusoidal and plate carree, 2 sqrt 2 and sqrt 2
// for Hammer.
PlanePoint projection_extent(Projection p) noexcept;

// project: a direction (lon, lat, degrees) on the plane, with the longitude
// `centre_deg` at x = 0 and longitude increasing to the LEFT (the sky seen
// from inside, as star charts and radiant maps draw it).
//
//   dlon = lon - centre_deg wrapped into [-180, 180) degrees, in radians;
//   lat in radians; then with l = -dlon:
//     sinusoidal     x = l cos(lat),  y = lat            (Sanson-Flamsteed)
//     plate carree   x = l,           y = lat
//     hammer         x = 2 sqrt2 cos(lat) sin(l/2) / sqrt(1 + cos(lat) cos(l/2))
//                    y =   sqrt2 sin(lat)         / sqrt(1 + cos(lat) cos(l/2))
//   (Hammer 1892; Snyder, Map Projections: A Working Manual, USGS
//   Professional Paper 1395, 1987, pp. 243-245 for the sinusoidal, and
//   Snyder & Voxland, An Album of Map Projections, USGS PP 1453, 1989, for
//   the Hammer.)  A longitude of exactly centre + 180 lands on the right
//   edge.  Latitudes beyond +-90 are clamped; NaN in gives NaN out.
PlanePoint project(Projection p, double lon_deg, double lat_deg, double centre_deg) noexcept;

// The same for n = lon.size() directions (the others at least as long).
void project(Projection p, double centre_deg, std::span<const double> lon, std::span<const double> lat,
             std::span<double> x, std::span<double> y) noexcept;

// unproject: the direction (lon in [0, 360), lat) of a point of the plane,
// the inverse of project; empty for a point outside the projected sphere.
//   sinusoidal   lat = y, l = x / cos(lat)
//   hammer       z = sqrt(1 - (x/4)^2 - (y/2)^2), l = 2 atan2(z x, 2 (2 z^2 - 1)),
//                lat = asin(z y)      (Snyder & Voxland 1989)
struct SkyDirection {
    double lon_deg;
    double lat_deg;
};
std::optional<SkyDirection> unproject(Projection p, PlanePoint point, double centre_deg) noexcept;

}  // namespace eqconv
