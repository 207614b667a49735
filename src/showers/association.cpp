// The association of a meteor with the rows of a reference: the rows indexed
// in bins of one degree of solar longitude, each row's three criteria and
// its score.
#include "eqconv/drift.hpp"
#include "eqconv/rotation.hpp"
#include "eqconv/showers.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace eqconv {
namespace {

constexpr std::size_t bin_count = 360;

Epoch j2000() { return parse_epoch("J2000"); }

// x in [0, 360).
double circle(double x) {
    double r = std::fmod(x, 360.0);
    if (r < 0.0) r += 360.0;
    return r >= 360.0 ? 0.0 : r;
}

// Great-circle distance (the haversine formula: well conditioned at small
// distances, where showers are told apart), degrees.
double distance_deg(double lon1, double lat1, double cos_lat1, double lon2, double lat2, double cos_lat2) {
    const double s_lat = std::sin(0.5 * (lat2 - lat1) * radians_per_degree);
    const double s_lon = std::sin(0.5 * (lon2 - lon1) * radians_per_degree);
    const double a = s_lat * s_lat + cos_lat1 * cos_lat2 * s_lon * s_lon;
    return 2.0 * std::asin(std::min(1.0, std::sqrt(a))) * degrees_per_radian;
}

void check(bool ok, const std::string& what) {
    if (!ok) throw ShowerError(what);
}

std::string shortest(double x) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, r.ptr);
}

}  // namespace

ShowerAssociation::ShowerAssociation(const ShowerTable& table, const ShowerCriteria& c)
    : table_(&table),
      window_(c.sol_window_deg.value_or(table.default_window())),
      radius_(c.radius_deg ? c.radius_deg : table.default_radius()),
      disp_factor_(c.disp_factor),
      vg_percent_(c.vg_percent),
      to_ecliptic_(j2000()) {
    check(window_ > 0.0 && window_ <= 180.0, "the solar longitude window must lie above 0 and at most 180 degrees");
    check(!radius_ || (*radius_ > 0.0 && *radius_ <= 180.0), "the radius must lie above 0 and at most 180 degrees");
    check(disp_factor_ > 0.0 && std::isfinite(disp_factor_), "the dispersion factor must be a number above 0");
    check(vg_percent_ > 0.0 && std::isfinite(vg_percent_), "the Vg percentage must be a number above 0");

    const std::span<const ShowerRow> rows = table.rows();
    // Two passes over the rows: the size of each bin, then the entries in
    // their places (each bin's rows in table order).
    bins_.assign(bin_count, Bin{0, 0});
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            std::uint32_t at = 0;
            for (Bin& b : bins_) {
                b.begin = at;
                at += b.end;
                b.end = b.begin;
            }
            entries_.resize(at);
        }
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const ShowerRow& r = rows[k];
            const bool own = !std::isnan(r.before_deg);
            const Entry e{r.sollong_deg,
                          own ? r.before_deg : window_,
                          own ? r.after_deg : window_,
                          r.lon_deg,
                          r.lat_deg,
                          std::cos(r.lat_deg * radians_per_degree),
                          r.vg_kms,
                          radius_ ? *radius_ : r.dispersion_deg * disp_factor_,
                          static_cast<std::uint32_t>(k)};
            // A row without a radius to hold within (the GMN table's nan
            // dispersions) holds no meteor.
            if (!(e.limit > 0.0)) continue;
            // Every bin of one degree that the row's window touches.
            const double first = std::floor(r.sollong_deg - e.before);
            const double span =
                std::min(static_cast<double>(bin_count) - 1.0, std::floor(r.sollong_deg + e.after) - first);
            for (double b = 0.0; b <= span; b += 1.0) {
                Bin& bin = bins_[static_cast<std::size_t>(circle(first + b))];
                if (pass == 1) entries_[bin.end] = e;
                ++bin.end;
            }
        }
    }
}

std::int64_t ShowerAssociation::match(const ShowerMeteor& m) const noexcept {
    if (!std::isfinite(m.sollong_deg) || !std::isfinite(m.lon_deg) || !std::isfinite(m.lat_deg) ||
        std::abs(m.lat_deg) > 90.0 || std::isinf(m.vg_kms))
        return -1;
    const double sollong = circle(m.sollong_deg);
    const double lon = circle(m.lon_deg);
    const double sce_lon = circle(lon - sollong);
    const double cos_lat = std::cos(m.lat_deg * radians_per_degree);
    const bool sun_centred = table_->kind() == ShowerReferenceKind::gmn;
    const Bin bin = bins_[static_cast<std::size_t>(sollong) % bin_count];
    std::int64_t best = -1;
    double best_score = std::numeric_limits<double>::infinity();
    for (std::uint32_t i = bin.begin; i < bin.end; ++i) {
        const Entry& e = entries_[i];
        // The solar longitude, on the circle: the step from the row's to the
        // meteor's in (-180, 180].
        double step = sollong - e.sollong;
        if (step > 180.0) step -= 360.0;
        if (step <= -180.0) step += 360.0;
        const double side = step < 0.0 ? e.before : e.after;
        if (!(std::abs(step) <= side)) continue;
        double score = side > 0.0 ? std::abs(step) / side : 0.0;
        // The velocity, in percent of the row's.
        if (!std::isnan(e.vg)) {
            const double percent = 100.0 * std::abs(m.vg_kms - e.vg) / e.vg;
            if (!(percent <= vg_percent_)) continue;
            score += percent / vg_percent_;
        }
        // The radiant.
        double d = 0.0;
        if (sun_centred) {
            if (std::abs(m.lat_deg - e.lat) > e.limit) continue;
            d = distance_deg(sce_lon, m.lat_deg, cos_lat, e.lon, e.lat, e.cos_lat);
        } else {
            // The radiant drifted to the meteor's solar longitude; both are
            // then taken from the same Sun, so the sun-centred distance is
            // the distance of the two radiants.
            const ShowerRow& r = table_->rows()[e.row];
            const RaDec at = drift_radiant({r.lon_deg, r.lat_deg}, r.ra_drift, r.dec_drift, DriftUnit::per_degree,
                                           r.sollong_deg, sollong);
            const EclipticDirection p = to_ecliptic_.apply(at);
            if (std::abs(m.lat_deg - p.lat_deg) > e.limit) continue;
            d = distance_deg(lon, m.lat_deg, cos_lat, p.lon_deg, p.lat_deg, std::cos(p.lat_deg * radians_per_degree));
        }
        if (!(d <= e.limit)) continue;
        score += d / e.limit;
        if (score < best_score) {
            best_score = score;
            best = e.row;
        }
    }
    return best;
}

void ShowerAssociation::match(std::span<const double> sollong, std::span<const double> lon,
                              std::span<const double> lat, std::span<const double> vg,
                              std::span<std::int64_t> rows) const noexcept {
    for (std::size_t i = 0; i < sollong.size(); ++i) rows[i] = match({sollong[i], lon[i], lat[i], vg[i]});
}

std::string ShowerAssociation::description() const {
    std::string s = table_->name() + ", W " + shortest(window_);
    s += radius_ ? ", R " + shortest(*radius_) : ", F " + shortest(disp_factor_);
    return s + ", P " + shortest(vg_percent_);
}

}  // namespace eqconv
