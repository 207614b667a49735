// The radiant map of eqconv/sky_pictures.hpp.
#include <eqconv/sky_pictures.hpp>

#include "plots/colours.hpp"
#include "plots/map_page.hpp"
#include "plots/png.hpp"
#include "plots/svg_text.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace eqconv {

namespace {

constexpr double deg = std::numbers::pi / 180.0;
// The points of a block, written as one path per colour.
constexpr std::size_t point_block = 4096;
// Colour classes by velocity: steps over vg_colour_min..vg_colour_max, and
// one for a row without a velocity.
constexpr int vg_steps = 13;
// One past the last velocity class (0 to 12), so within a block these dots are sorted last and
// drawn over the others.
constexpr std::uint32_t no_vg_class = vg_steps;
// The raster of a density map: one pixel per unit of the map's 800 x 400.
constexpr std::uint32_t raster_width = 800;
// Twice as wide as high, like the extents of the projections, so the raster covers the map
// exactly.
constexpr std::uint32_t raster_height = 400;

// Exact, case-sensitive search; an unknown name gives nullopt, while name_of gives an empty view
// for a value not in its table.
template <typename E, std::size_t N>
std::optional<E> named(const std::array<std::pair<E, std::string_view>, N>& names, std::string_view name) {
    for (const auto& [e, n] : names)
        if (n == name) return e;
    return std::nullopt;
}
template <typename E, std::size_t N>
std::string_view name_of(const std::array<std::pair<E, std::string_view>, N>& names, E e) {
    for (const auto& [v, n] : names)
        if (v == e) return n;
    return {};
}

// Each table serves both directions, name to value and value to name, so the two cannot drift
// apart. The number of entries is part of the type and has to grow with the table.
constexpr std::array<std::pair<MapFrame, std::string_view>, 3> frame_names{
    {{MapFrame::sun_centred, "sun-centred"}, {MapFrame::ecliptic, "ecliptic"}, {MapFrame::equatorial, "equatorial"}}};
constexpr std::array<std::pair<MapKind, std::string_view>, 2> kind_names{
    {{MapKind::points, "points"}, {MapKind::density, "density"}}};
constexpr std::array<std::pair<MapColour, std::string_view>, 3> colour_names{
    {{MapColour::none, "none"}, {MapColour::vg, "vg"}, {MapColour::shower, "shower"}}};

// The velocity's colour at the middle of step k.
plots::Rgb vg_step_colour(std::uint32_t k) { return plots::ramp((k + 0.5) / vg_steps); }

}  // namespace

std::string_view map_frame_name(MapFrame f) { return name_of(frame_names, f); }
std::optional<MapFrame> map_frame_named(std::string_view name) { return named(frame_names, name); }
std::string_view map_kind_name(MapKind k) { return name_of(kind_names, k); }
std::optional<MapKind> map_kind_named(std::string_view name) { return named(kind_names, name); }
std::string_view map_colour_name(MapColour c) { return name_of(colour_names, c); }
std::optional<MapColour> map_colour_named(std::string_view name) { return named(colour_names, name); }

// The sun-centred map is centred on 270 degrees, which its caption calls the apex; the other
// frames on 180.
double map_centre(MapFrame f) noexcept { return f == MapFrame::sun_centred ? 270.0 : 180.0; }

// Page units per plane unit, the same for x and y. For the sinusoidal map 400 / pi is about 127.3,
// and the half height pi/2 then becomes 200 units.
double map_scale(Projection p) noexcept { return 400.0 / projection_extent(p).x; }

// Writes one map as SVG while the rows arrive. The constructor writes the page's start, add takes
// one radiant at a time, and finish writes what can only be known at the end: the density image,
// the legend, the shower colours and the count in the caption. Points are written in blocks and
// not kept; a density map keeps only its grid. Memory therefore grows with the number of codes or
// cells, not with the number of rows.
class RadiantMap::Impl {
public:
    Impl(ByteSink& out, RadiantMapStyle style)
        : out_(out), style_(std::move(style)), centre_(map_centre(style_.frame)), scale_(map_scale(style_.projection)) {
        if (style_.kind == MapKind::density) {
            // The count of cells is rounded so that whole cells fill the sphere, and the cell size
            // follows from it. A bin of 7 degrees gives 51 x 26 cells of about 7.06 x 6.92
            // degrees. The clamp bounds the grid between 12 x 6 and 3600 x 1800 cells.
            const double bin = std::clamp(style_.bin_deg, 0.1, 30.0);
            nlon_ = static_cast<std::size_t>(std::max(1L, std::lround(360.0 / bin)));
            nlat_ = static_cast<std::size_t>(std::max(1L, std::lround(180.0 / bin)));
            cells_.assign(nlon_ * nlat_, 0.0);
        }
        std::string s;
        plots::append_document_start(s, map_page_width, map_page_height);
        // For points the graticule comes first so that the dots lie over it, and the group opened
        // here stays open until finish closes it. A density map has its graticule drawn in finish,
        // over the image, which would hide it otherwise.
        if (style_.kind == MapKind::points) {
            append_graticule(s);
            s += "<g fill=\"none\" stroke-width=\"2.4\" stroke-linecap=\"round\" stroke-opacity=\"0.8\">\n";
        }
        out_.write(s);
    }

    void add(double lon, double lat, double vg, std::string_view code) {
        // A row without a finite position is dropped before any counting, so it appears neither in
        // the caption's count nor in the members. A missing velocity does not drop a row.
        if (!std::isfinite(lon) || !std::isfinite(lat)) return;
        ++count_;
        // The string is built only for a code not seen before; the lookup itself works on the
        // view. Rows without a shower are counted under the empty code.
        auto it = members_.find(code);
        if (it == members_.end()) it = members_.emplace(std::string(code), 0).first;
        ++it->second;
        if (style_.kind == MapKind::density) {
            const double dlon = 360.0 / static_cast<double>(nlon_);
            const double dlat = 180.0 / static_cast<double>(nlat_);
            // Longitude wraps and latitude is clamped. With 2 degree cells, longitude -10 becomes
            // 350 and falls in column 175. Latitude 90 would give row 90, one past the end, and is
            // held at 89. The limit on the column catches a tiny negative longitude that rounds to
            // 360 when 360 is added.
            double l = std::fmod(lon, 360.0);
            if (l < 0.0) l += 360.0;
            const auto i = std::min(nlon_ - 1, static_cast<std::size_t>(l / dlon));
            const auto j = std::min(nlat_ - 1, static_cast<std::size_t>(std::clamp(lat + 90.0, 0.0, 180.0) / dlat));
            cells_[j * nlon_ + i] += 1.0;
            return;
        }
        const PlanePoint q = project(style_.projection, lon, lat, centre_);
        std::uint32_t cls = 0;
        if (style_.colour == MapColour::vg) {
            // Velocities outside the range take the first or the last class instead of being lost;
            // the middle of the range gives 6.5 and so class 6. The clamp has to come before the
            // cast, since a negative double cannot be converted to an unsigned integer.
            cls = std::isfinite(vg) ? static_cast<std::uint32_t>(std::clamp(
                                          (vg - vg_colour_min) / (vg_colour_max - vg_colour_min) * vg_steps, 0.0,
                                          vg_steps - 1.0))
                                    : no_vg_class;
        } else if (style_.colour == MapColour::shower) {
            // Classes are numbered in order of first appearance, because the rank of a shower is
            // unknown until all rows are in. finish links the two.
            auto c = classes_.find(code);
            if (c == classes_.end()) c = classes_.emplace(std::string(code), classes_.size()).first;
            cls = c->second;
        }
        // The page's y grows downwards and the map's upwards, hence the minus.
        block_.push_back({static_cast<float>(map_page_x + scale_ * q.x), static_cast<float>(map_page_y - scale_ * q.y), cls});
        if (block_.size() == point_block) write_block();
    }

    // To be called once, after the last add: it ends the document and flushes the sink. The order
    // of the steps matters, as the last block must go out before its group is closed, and
    // append_density sets the maximum that the density bar reads.
    void finish() {
        std::string s;
        if (style_.kind == MapKind::points) {
            write_block();
            s += "</g>\n";
        } else {
            append_density(s);
            append_graticule(s);
        }
        append_outline(s);
        const double legend_x = map_page_x + 420.0;
        if (style_.kind == MapKind::density) {
            append_density_bar(s, legend_x);
        } else if (style_.colour == MapColour::vg) {
            append_vg_bar(s, legend_x);
        } else if (style_.colour == MapColour::shower) {
            const std::vector<plots::RankedShower> ranked = plots::rank_showers(members_);
            // The colours of the showers' dots, known now that their
            // members are counted.
            s += "<style>";
            // Ties each class to the colour of its rank. If the second code to appear has the most
            // members, it is class 1 with rank 0 and gets ".s1{stroke:#1f77b4}". The lookup finds
            // every ranked code, since add enters a code in both maps when colouring by shower. A
            // style rule outweighs the stroke attribute already written on the paths.
            for (std::size_t r = 0; r < ranked.size(); ++r) {
                s += ".s";
                s += std::to_string(classes_.find(ranked[r].code)->second);
                s += "{stroke:";
                s += plots::ranked_colour(r);
                s += '}';
            }
            // The empty code has a class of its own but is left out by rank_showers, so it needs a
            // separate rule, written only if such rows came.
            if (const auto sp = classes_.find(std::string_view()); sp != classes_.end()) {
                s += ".s" + std::to_string(sp->second) + "{stroke:";
                s += plots::sporadic_colour;
                s += '}';
            }
            s += "</style>\n";
            const auto sp = members_.find(std::string_view());
            plots::append_shower_legend(s, legend_x, map_page_y - 190.0, ranked, sp == members_.end() ? 0 : sp->second);
        }
        if (!style_.title.empty()) plots::append_text(s, map_page_x, 34.0, style_.title, "middle", 16);
        plots::append_text(s, map_page_x, map_page_height - 22.0, caption(), "middle");
        plots::append_document_end(s);
        out_.write(s);
        out_.flush();
    }

    std::uint64_t count_ = 0;
    // Members by code, the empty code included. It is filled in every kind of map and colouring,
    // as RadiantMap::members hands it out.
    std::map<std::string, std::uint64_t, std::less<>> members_;

private:
    // A dot in page units with its colour class. The coordinates are final, so write_block needs
    // no projection.
    struct Dot {
        float x, y;
        std::uint32_t cls;
    };

    void write_block() {
        if (block_.empty()) return;
        // Brings equal classes together so that each needs just one path. Within a class the dots
        // keep their order of arrival; the sorting reaches no further than one block, so a class
        // can have a path in every block.
        std::stable_sort(block_.begin(), block_.end(), [](const Dot& a, const Dot& b) { return a.cls < b.cls; });
        std::string s;
        for (std::size_t i = 0; i < block_.size();) {
            const std::uint32_t cls = block_[i].cls;
            s += "<path";
            if (style_.colour == MapColour::vg) {
                s += " stroke=\"";
                // The text from hex is a temporary that lives until the end of this statement, so
                // the view into it must be used up here and not stored.
                s += cls == no_vg_class ? plots::sporadic_colour : std::string_view(plots::hex(vg_step_colour(cls)).data());
                s += '"';
            } else if (style_.colour == MapColour::shower) {
                // The colour of "other showers" until the style sheet at the
                // end gives each its own.
                s += " class=\"s" + std::to_string(cls) + "\" stroke=\"";
                s += plots::other_showers_colour;
                s += '"';
            } else {
                s += " stroke=\"#1f4e99\"";
            }
            s += " d=\"";
            // Moves the outer loop's own index on, so the next path starts at the first dot of the
            // next class. Each dot is a line of no length, which the round caps set on the group
            // turn into a disc of the stroke's width.
            for (; i < block_.size() && block_[i].cls == cls; ++i) {
                s += 'M';
                plots::append_number(s, block_[i].x, 1);
                s += ' ';
                plots::append_number(s, block_[i].y, 1);
                s += "h0";
            }
            s += "\"/>\n";
        }
        block_.clear();
        out_.write(s);
    }

    void page_point(std::string& s, double lon, double lat) const {
        const PlanePoint q = project(style_.projection, lon, lat, centre_);
        plots::append_number(s, map_page_x + scale_ * q.x, 1);
        s += ' ';
        plots::append_number(s, map_page_y - scale_ * q.y, 1);
    }

    // A line of constant longitude or latitude, as a polyline.
    void append_line(std::string& s, bool meridian, double value, std::string_view stroke, double width) const {
        s += "<polyline fill=\"none\" stroke=\"";
        s += stroke;
        s += "\" stroke-width=\"";
        plots::append_number(s, width, 1);
        s += "\" points=\"";
        // At exactly 180 degrees from the centre both ends would be projected onto the right edge,
        // and a parallel would jump across the map.
        const double edge = 179.999;  // just inside the map's edge
        // A meridian gets a point per degree of latitude, a parallel one about every two degrees
        // of longitude, enough for the curves to look smooth.
        for (int k = 0; k <= 180; ++k) {
            if (k > 0) s += ' ';
            if (meridian) page_point(s, value, -90.0 + k);
            else page_point(s, centre_ - edge + 2.0 * edge * k / 180.0, value);
        }
        s += "\"/>\n";
    }

    void append_graticule(std::string& s) const {
        s += "<g id=\"graticule\">\n";
        // The meridian opposite the centre is skipped, as it is the map's edge, which
        // append_outline draws. About centre 270 this is longitude 90: 90 - 270 + 540 = 360, with
        // remainder 0.
        for (int lon = 0; lon < 360; lon += 30)
            if (std::fmod(lon - centre_ + 540.0, 360.0) != 0.0) append_line(s, true, lon, "#c8c8c8", 0.6);
        for (int lat = -75; lat <= 75; lat += 15) append_line(s, false, lat, "#c8c8c8", 0.6);
        const bool sun_centred = style_.frame == MapFrame::sun_centred;
        for (int lon = 0; lon < 360; lon += 30) {
            if (std::fmod(lon - centre_ + 540.0, 360.0) == 0.0) continue;
            const PlanePoint q = project(style_.projection, lon, 0.0, centre_);
            plots::append_text(s, map_page_x + scale_ * q.x + 2.0, map_page_y + 13.0, std::to_string(lon) + "\u00b0");
        }
        for (int lat = -75; lat <= 75; lat += 15) {
            // Longitudes just short of 180 degrees above the centre lie on the left edge, so the
            // labels follow its curve and end 4 units before it.
            const PlanePoint q = project(style_.projection, centre_ + 179.999, lat, centre_);
            std::string label = (lat > 0 ? "+" : "") + std::to_string(lat) + "\u00b0";
            plots::append_text(s, map_page_x + scale_ * q.x - 4.0, map_page_y - scale_ * q.y + 4.0, label, "end");
        }
        const std::string_view lon_name = sun_centred                        ? "\u03bb \u2212 \u03bb\u2609"
                                          : style_.frame == MapFrame::ecliptic ? "\u03bb"
                                                                               : "\u03b1";
        const std::string_view lat_name = style_.frame == MapFrame::equatorial ? "\u03b4" : "\u03b2";
        std::string axis(lon_name);
        axis += " (increasing to the left), ";
        axis += lat_name;
        plots::append_text(s, map_page_x, map_page_y + 200.0 + 22.0, axis, "middle");
        s += "</g>\n";
    }

    void append_outline(std::string& s) const {
        s += "<polygon id=\"outline\" fill=\"none\" stroke=\"#404040\" stroke-width=\"1.2\" points=\"";
        // Goes up the left edge and down the right one. The polygon joins their ends, which gives
        // the plate-carree map its straight top and bottom; in the sinusoidal and Hammer maps the
        // two edges meet at the poles. The tiny gap to 180 keeps the two sides apart in project.
        const double edge = 179.9999;
        for (int k = 0; k <= 180; ++k) {
            if (k > 0) s += ' ';
            page_point(s, centre_ + edge, -90.0 + k);
        }
        for (int k = 180; k >= 0; --k) {
            s += ' ';
            page_point(s, centre_ - edge, -90.0 + k);
        }
        s += "\"/>\n";
    }

    std::string caption() const {
        std::string c;
        switch (style_.frame) {
            case MapFrame::sun_centred: c = "Sun-centred ecliptic coordinates (\u03bb \u2212 \u03bb\u2609, \u03b2), apex at the centre"; break;
            case MapFrame::ecliptic: c = "Ecliptic coordinates (\u03bb, \u03b2)"; break;
            case MapFrame::equatorial: c = "Equatorial coordinates (\u03b1, \u03b4)"; break;
        }
        c += "; equinox ";
        c += style_.epoch;
        c += "; ";
        c += projection_name(style_.projection);
        c += " projection; ";
        c += std::to_string(count_);
        c += count_ == 1 ? " radiant" : " radiants";
        return c;
    }

    // The density of each cell, radiants per square degree, smoothed.
    std::vector<double> smoothed_density() const {
        const double dlon = 360.0 / static_cast<double>(nlon_);
        const double dlat = 180.0 / static_cast<double>(nlat_);
        std::vector<double> d(cells_.size());
        // Cells of equal degrees shrink towards the poles, so the counts are divided by true area.
        // With 2 degree cells a row at the equator has about 4.0 square degrees per cell and the
        // polar row about 0.07; one radiant there counts some 57 times as much.
        for (std::size_t j = 0; j < nlat_; ++j) {
            // The cell's area: dlon (sin lat2 - sin lat1), in square degrees.
            const double area = dlon * (std::sin((-90.0 + dlat * (j + 1)) * deg) - std::sin((-90.0 + dlat * j) * deg)) / deg;
            for (std::size_t i = 0; i < nlon_; ++i) d[j * nlon_ + i] = cells_[j * nlon_ + i] / area;
        }
        // A Gaussian of one cell (sigma), to three cells each way, in
        // longitude (wrapping) and then in latitude (weights renormalised
        // at the poles).
        constexpr int reach = 3;
        std::array<double, 2 * reach + 1> w{};
        for (int k = -reach; k <= reach; ++k) w[k + reach] = std::exp(-0.5 * k * k);
        std::vector<double> t(d.size(), 0.0);
        const auto n = static_cast<long>(nlon_);
        for (std::size_t j = 0; j < nlat_; ++j)
            for (long i = 0; i < n; ++i) {
                double sum = 0.0;
                double weight = 0.0;
                for (int k = -reach; k <= reach; ++k) {
                    // The double remainder keeps the column from going negative: i = 0 and k = -3
                    // with 180 columns give 177, so the smoothing runs across the seam of the
                    // grid.
                    sum += w[k + reach] * d[j * nlon_ + static_cast<std::size_t>(((i + k) % n + n) % n)];
                    weight += w[k + reach];
                }
                t[j * nlon_ + static_cast<std::size_t>(i)] = sum / weight;
            }
        const auto m = static_cast<long>(nlat_);
        // The second pass reads t and writes d, so no cell is smoothed from values already changed
        // in the same pass.
        for (long j = 0; j < m; ++j)
            for (std::size_t i = 0; i < nlon_; ++i) {
                double sum = 0.0;
                double weight = 0.0;
                for (int k = -reach; k <= reach; ++k) {
                    // Rows beyond a pole are left out and the sum is divided by the weights really
                    // used, so the density is not dragged down at the edges of the grid.
                    if (j + k < 0 || j + k >= m) continue;
                    sum += w[k + reach] * t[static_cast<std::size_t>(j + k) * nlon_ + i];
                    weight += w[k + reach];
                }
                d[static_cast<std::size_t>(j) * nlon_ + i] = sum / weight;
            }
        return d;
    }

    // Draws the density as an embedded image by walking the pixels and asking for the sky
    // direction behind each one. Going from cells to pixels instead would leave holes or overlaps
    // where the projection stretches them.
    void append_density(std::string& s) {
        const std::vector<double> d = smoothed_density();
        density_max_ = d.empty() ? 0.0 : *std::max_element(d.begin(), d.end());
        // A map without radiants gets no image, and the maximum of 0 also tells append_density_bar
        // to leave out its labels.
        if (!(density_max_ > 0.0)) return;
        const double top = std::log10(density_max_);
        const double dlon = 360.0 / static_cast<double>(nlon_);
        const double dlat = 180.0 / static_cast<double>(nlat_);
        // Starts fully transparent, so pixels outside the map or below the colour range show the
        // white page.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(raster_width) * raster_height * 4, 0);
        const double left = map_page_x - 400.0;
        const double upper = map_page_y - 200.0;
        for (std::uint32_t v = 0; v < raster_height; ++v)
            for (std::uint32_t u = 0; u < raster_width; ++u) {
                // Takes the middle of the pixel, and undoes the scaling and the flipped y of the
                // page.
                const PlanePoint q{(left + u + 0.5 - map_page_x) / scale_, (map_page_y - (upper + v + 0.5)) / scale_};
                const std::optional<SkyDirection> dir = unproject(style_.projection, q, centre_);
                if (!dir) continue;
                const auto i = std::min(nlon_ - 1, static_cast<std::size_t>(dir->lon_deg / dlon));
                const auto j = std::min(nlat_ - 1, static_cast<std::size_t>((dir->lat_deg + 90.0) / dlat));
                const double x = d[j * nlon_ + i];
                // The colours span three decades below the maximum: a thousandth of it gives t =
                // 0, a tenth 2/3 and the maximum 1. Cells below that stay transparent, which also
                // keeps zero out of the logarithm.
                if (!(x >= density_max_ * 1e-3)) continue;
                const plots::Rgb c = plots::ramp((std::log10(x) - top + 3.0) / 3.0);
                std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(v) * raster_width + u) * 4;
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = 255;
            }
        s += "<image id=\"density\" x=\"";
        plots::append_number(s, left, 0);
        s += "\" y=\"";
        plots::append_number(s, upper, 0);
        s += "\" width=\"800\" height=\"400\" preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64,";
        s += plots::base64(plots::png_rgba(raster_width, raster_height, rgba));
        s += "\"/>\n";
    }

    // A vertical colour bar of `steps` boxes from t = 0 (bottom) to 1.
    void append_bar(std::string& s, double x, int steps, auto colour_of) const {
        // The bar is 300 units high whatever the number of steps, from 150 below the map's centre
        // to 150 above; the labels of both bars count on this.
        const double y0 = map_page_y + 150.0;
        const double h = 300.0 / steps;
        for (int k = 0; k < steps; ++k) {
            s += "<rect x=\"";
            plots::append_number(s, x, 1);
            s += "\" y=\"";
            plots::append_number(s, y0 - h * (k + 1), 2);
            s += "\" width=\"16\" height=\"";
            // The small excess overlaps the box below and hides the hairline that could show
            // between them.
            plots::append_number(s, h + 0.05, 2);
            s += "\" fill=\"";
            s += colour_of(k);
            s += "\"/>\n";
        }
    }

    void append_vg_bar(std::string& s, double x) const {
        append_bar(s, x, vg_steps, [](int k) { return std::string(plots::hex(vg_step_colour(static_cast<std::uint32_t>(k))).data()); });
        plots::append_text(s, x, map_page_y - 165.0, "Vg (km/s)");
        for (int v = 10; v <= 70; v += 10) {
            // The same linear scale as the classes in add, so a label stands beside the box that
            // holds its velocity. The 4 units added below set the text about level with its value.
            const double y = map_page_y + 150.0 - 300.0 * (v - vg_colour_min) / (vg_colour_max - vg_colour_min);
            plots::append_text(s, x + 22.0, y + 4.0, std::to_string(v));
        }
    }

    void append_density_bar(std::string& s, double x) const {
        constexpr int steps = 30;
        append_bar(s, x, steps, [](int k) { return std::string(plots::hex(plots::ramp((k + 0.5) / steps)).data()); });
        plots::append_text(s, x, map_page_y - 165.0, "radiants per square degree");
        if (!(density_max_ > 0.0)) return;
        const double top = std::log10(density_max_);
        // Labels the whole powers of ten within the three decades shown. A maximum of 0.5 has top
        // = -0.30, so e runs from -3 to -1 and the labels are 0.001, 0.01 and 0.1.
        for (int e = static_cast<int>(std::ceil(top - 3.0)); e <= static_cast<int>(std::floor(top)); ++e) {
            const double y = map_page_y + 150.0 - 300.0 * (e - (top - 3.0)) / 3.0;
            std::string label;
            plots::append_number(label, std::pow(10.0, e), std::max(0, -e));
            plots::append_text(s, x + 22.0, y + 4.0, label);
        }
    }

    // Held by reference, so the sink must outlive the map until finish has returned.
    ByteSink& out_;
    // Must stay declared before centre_ and scale_, which are initialised from it; members are
    // initialised in the order of declaration.
    RadiantMapStyle style_;
    double centre_;
    double scale_;
    std::vector<Dot> block_;
    // Class number by code, filled only for points coloured by shower.
    std::map<std::string, std::uint32_t, std::less<>> classes_;
    std::size_t nlon_ = 0, nlat_ = 0;
    // Counts by cell, row by row from the south pole, each row from longitude 0; empty for a map
    // of points.
    std::vector<double> cells_;
    double density_max_ = 0.0;
};

RadiantMap::RadiantMap(ByteSink& out, RadiantMapStyle style) : impl_(std::make_unique<Impl>(out, std::move(style))) {}
// Defined here, where Impl is complete, as the unique_ptr needs the full type to delete it.
RadiantMap::~RadiantMap() = default;
void RadiantMap::add(double lon_deg, double lat_deg, double vg_kms, std::string_view code) {
    impl_->add(lon_deg, lat_deg, vg_kms, code);
}
std::uint64_t RadiantMap::count() const noexcept { return impl_->count_; }
const std::map<std::string, std::uint64_t, std::less<>>& RadiantMap::members() const noexcept { return impl_->members_; }
void RadiantMap::finish() { impl_->finish(); }

}  // namespace eqconv
