// Pictures of meteor data as self-contained SVG documents: a map of radiants
// and an activity profile against solar longitude.  No plotting library:
// the SVG is written here, the one raster (a density map) as an embedded
// PNG.  They open in web browsers, Inkscape and LibreOffice.
#pragma once

#include <eqconv/projections.hpp>
#include <eqconv/streams.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eqconv {

enum class MapFrame : std::uint8_t { sun_centred, ecliptic, equatorial };
enum class MapKind : std::uint8_t { points, density };
enum class MapColour : std::uint8_t { none, vg, shower };

// "sun-centred", "ecliptic", "equatorial"; "points", "density"; "none",
// "vg", "shower"; and the values of those names (empty for another text).
std::string_view map_frame_name(MapFrame f);
std::optional<MapFrame> map_frame_named(std::string_view name);
std::string_view map_kind_name(MapKind k);
std::optional<MapKind> map_kind_named(std::string_view name);
std::string_view map_colour_name(MapColour c);
std::optional<MapColour> map_colour_named(std::string_view name);

// The longitude at the centre of a map of a frame: 270 (the apex of the
// Earth's way) for sun-centred maps, 180 for the others.
double map_centre(MapFrame f) noexcept;

// The page of a map, in SVG user units (pixels): the projected sphere
// (projection_extent) is scaled to 800 units wide and placed with its
// centre at (map_page_x, map_page_y), y down:
//   page x = map_page_x + scale * x,  page y = map_page_y - scale * y,
//   scale = 400 / projection_extent(p).x.
inline constexpr double map_page_width = 1120.0;
inline constexpr double map_page_height = 560.0;
inline constexpr double map_page_x = 470.0;
inline constexpr double map_page_y = 270.0;
double map_scale(Projection p) noexcept;

// Colours by geocentric velocity run over this span, km/s (the slowest
// meteoroids enter at 11.2 km/s, the fastest near 72); values beyond it take
// the colour of its end.
inline constexpr double vg_colour_min = 10.0;
inline constexpr double vg_colour_max = 75.0;

struct RadiantMapStyle {
    MapFrame frame = MapFrame::sun_centred;
    Projection projection = Projection::sinusoidal;
    MapKind kind = MapKind::points;
    MapColour colour = MapColour::none;
    double bin_deg = 1.0;   // density: the side of a cell, degrees (0.1 to 30)
    std::string title;      // empty: none
    std::string epoch;      // the equinox of the coordinates, as the caption names it
};

// RadiantMap: a map of radiants written to `out` as they are added.
//
//   The constructor writes the start of the document (and, for points, the
//   graticule: meridians every 30 degrees, parallels every 15, labelled).
//   add() takes one radiant: lon, lat in degrees in the style's frame
//   (sun-centred: lambda - lambda_sun), vg in km/s (NaN: none) and the
//   shower code of the row (empty: sporadic or none); a radiant that is
//   not finite is neither drawn nor counted.
//   Points are written in blocks of 4096, each block one path per colour
//   (dots: zero-length strokes with round caps, 2.4 units across) with
//   coordinates to 0.1 unit, so the document grows by about 14 bytes a
//   radiant; the colours of the showers are set by a style sheet at the
//   end, where the counts are known: the ten showers of most members take
//   ten colours, the others one colour (their counts in the legend, the
//   showers ranked by members, then by code), sporadics grey.
//   Density: counts in cells of bin_deg on the sphere (bin_deg in longitude
//   and latitude, 360/bin_deg rounded cells round), each divided by its
//   area in square degrees, smoothed with a Gaussian of one cell (sigma, in
//   both directions, the longitude wrapping round), drawn on a logarithmic
//   colour scale over three decades below the highest density, as one PNG
//   of 800 by 400 pixels embedded in the document.
//   finish() writes the rest: the density picture and the graticule over
//   it, the outline, the legend (showers) or the colour bar (Vg in km/s;
//   radiants per square degree for density), the title and the caption
//   (frame, epoch, projection, number of radiants) and the end of the
//   document.  Numbers are written with std::to_chars, never through a
//   locale.  Throws FileError as `out` does.
class RadiantMap {
public:
    RadiantMap(ByteSink& out, RadiantMapStyle style);
    ~RadiantMap();
    RadiantMap(const RadiantMap&) = delete;
    RadiantMap& operator=(const RadiantMap&) = delete;

    void add(double lon_deg, double lat_deg, double vg_kms, std::string_view code);
    std::uint64_t count() const noexcept;
    // The members of each shower code added (sporadics under "").
    const std::map<std::string, std::uint64_t, std::less<>>& members() const noexcept;
    void finish();

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// ActivityProfile: counts of meteors in bins of solar longitude, by shower.
//
//   Bins of bin_deg degrees from 0 (360 / bin_deg rounded up: the last may
//   be shorter).  add() takes a solar longitude (degrees, any finite value,
//   taken modulo 360; one that is not finite is not counted) and a shower
//   code (empty: sporadic).
//   csv(): one row per bin of the whole circle, the bin's starting solar
//   longitude with `decimals` decimals, then the count of each shower code
//   in the order of their codes (byte order), then the sporadics; a header
//   "sollong,<codes>...,sporadic"; for tables without codes (with_codes
//   false: every meteor was added without one) the header is
//   "sollong,count".  Lines end in LF.
//   svg(): stacked bars, one per bin, the showers ranked by members (ten
//   colours and one for the others, sporadics grey at the bottom), over
//   the shortest arc of solar longitude that holds every bin with a meteor
//   (the axis wraps across 0 where that arc does), counts up, legend with
//   the members of each shower, title and caption.
class ActivityProfile {
public:
    explicit ActivityProfile(double bin_deg);

    void add(double sollong_deg, std::string_view code);
    std::uint64_t count() const noexcept { return total_; }
    std::string csv(int decimals, bool with_codes) const;
    std::string svg(std::string_view title, std::string_view epoch, bool with_codes) const;

private:
    double bin_;
    std::size_t bins_;
    std::uint64_t total_ = 0;
    // Counts per bin of each code ("" for sporadics).
    std::map<std::string, std::vector<std::uint64_t>, std::less<>> counts_;
};

}  // namespace eqconv
