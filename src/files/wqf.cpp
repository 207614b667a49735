// The WQF data file, 1950.0 to 2000.0 and back.
#include "converters.hpp"

#include "eqconv/errors.hpp"
#include "convert/block_rule.hpp"
#include "convert/fixed_decimals.hpp"
#include "eqconv/numeric_fields.hpp"
#include "eqconv/precession.hpp"
#include "eqconv/sexagesimal.hpp"
#include "layouts.hpp"

#include <cmath>

namespace eqconv::files {
namespace {

using namespace wqf;

// The parts of a WQF position, as the command line's radec names them.
// Seconds take 60 itself, which the conversion writes for seconds that round
// up to 60; hours take 24, written for an alpha of 360.
constexpr std::array<ValueRange, 3> alpha_parts{{
    {"the hours of alpha", "the hours of alpha", 0.0, 24.0, ""},
    {"the minutes of alpha", "the minutes of alpha", 0.0, 59.0, ""},
    {"the seconds of alpha", "the seconds of alpha", 0.0, 60.0, ""},
}};
constexpr std::array<ValueRange, 3> delta_parts{{
    {"the degrees of delta", "the degrees of delta", 0.0, 90.0, " (the sign stands alone in column 22)"},
    {"the minutes of delta", "the minutes of delta", 0.0, 59.0, ""},
    {"the seconds of delta", "the seconds of delta", 0.0, 60.0, ""},
}};

// The parts read from `fields`, refused outside their `ranges`, and the
// value in degrees outside `total`.
void check_parts(const Line& line, const LinePlace& where, const std::array<double, 3>& parts,
                 const std::array<Field, 3>& fields, const std::array<ValueRange, 3>& ranges,
                 double degrees, const ValueRange& total) {
    for (std::size_t k = 0; k < 3; ++k)
        if (!ranges[k].holds(parts[k])) refuse_range(line, fields[k], fields[k], where, ranges[k]);
    if (!total.holds(degrees)) refuse_range(line, fields[0], fields[2], where, total);
}

// Whether degrees_to_hms or degrees_to_dms splits `x` (hours or degrees,
// positive) into the same whole units and minutes, and its seconds into the
// same Fw.d text with `decimals`, for every x within `margin` of it.  The
// split's own rounding (a few ulps of 60 at each step) is taken into a
// slack of 1e-10 of each unit (the division of alpha by 15 alone
// may move the seconds of time by 1.3e-11).
bool split_clear(double x, double margin, int decimals) {
    constexpr double slack = 1e-10;
    const double whole = std::trunc(x);
    if (x - whole <= margin + slack || whole + 1.0 - x <= margin + slack) return false;
    const double m = (x - whole) * 60.0;
    const double minutes = std::trunc(m);
    if (m - minutes <= 60.0 * margin + slack || minutes + 1.0 - m <= 60.0 * margin + slack) return false;
    std::uint64_t units = 0;
    return convert::rounding_clear((m - minutes) * 60.0, decimals, 3600.0 * margin + slack, units);
}

// A position written alike from `p` and from any position within `margin`
// of it: away from the wrap of alpha, from the sign of delta changing, and
// from every boundary of the split and of the rounding of the seconds.
bool position_clear(RaDec p, double margin) {
    return convert::clear_of_wrap(p.ra_deg, margin) && std::fabs(p.dec_deg) > margin &&
           split_clear(p.ra_deg / 15.0, margin / 15.0, seconds.write.decimals) &&
           split_clear(std::fabs(p.dec_deg), margin, arc_seconds.write.decimals);
}

void write_position(Line& line, RaDec moved) {
    const Sexagesimal ra = degrees_to_hms(moved.ra_deg);
    const Sexagesimal dec = degrees_to_dms(std::fabs(moved.dec_deg));
    write_integer(line, hours, ra.whole);
    write_integer(line, minutes, ra.minutes);
    write_real(line, seconds, ra.seconds);
    // A declination of exactly 0 is north: no sign, never "+".
    write_text(line, sign, moved.dec_deg >= 0.0 ? " " : "-");
    write_integer(line, degrees, dec.whole);
    write_integer(line, arc_minutes, dec.minutes);
    write_real(line, arc_seconds, dec.seconds);
    // The degrees always show two digits.
    if (line.at(degrees.first) == ' ') line.columns(degrees)[0] = '0';
}

}  // namespace

WqfConverter::WqfConverter(const WqfOptions& options, Checks checks)
    : options_(options),
      checks_(checks),
      precession_(options.direction == WqfDirection::to_2000 ? newcomb_precession_matrix(1950.0, 2000.0)
                                                             : newcomb_precession_matrix(2000.0, 1950.0)),
      positions_(options.direction == WqfDirection::to_2000 ? decimal_year(1950.0) : decimal_year(2000.0),
                 options.direction == WqfDirection::to_2000 ? decimal_year(2000.0) : decimal_year(1950.0)) {}

LineOutcome WqfConverter::read(Line& line, const LinePlace& where, double* v, unsigned& groups) const {
    groups = 0;
    if (where.line == 1) {
        const std::string_view mark = wqf_marker(options_.direction);
        if (options_.refuse_marked && line.view(marker) == mark)
            throw AlreadyConvertedError(std::string(where.source) + " carries the marker of this conversion on its "
                                        "first line: it was converted before",
                                        std::string(where.source), where.line);
        // The marker goes on the first line, whatever it holds.
        write_text(line, marker, mark);
    }
    if (checks_.values) refuse_comma_points(line, fields, where);
    if (!line.points_stand(fields)) return LineOutcome::copied;

    // Read in column order, so that the first bad field is the one reported.
    const std::int32_t h = read_integer(line, hours, where);
    const std::int32_t m = read_integer(line, minutes, where);
    const double s = read_real(line, seconds, where);
    const bool south = line.at(sign.first) == '-';
    const std::int32_t d = read_integer(line, degrees, where);
    const std::int32_t am = read_integer(line, arc_minutes, where);
    const double as = read_real(line, arc_seconds, where);

    // The sign stands in its own column: -0 degrees 45 minutes keeps it.
    double delta = dms_to_degrees(d, am, as);
    const double alpha = hms_to_degrees(h, m, s);
    if (checks_.values) {
        check_parts(line, where, {static_cast<double>(h), static_cast<double>(m), s}, {hours, minutes, seconds},
                    alpha_parts, alpha, alpha_range);
        check_parts(line, where, {static_cast<double>(d), static_cast<double>(am), as},
                    {degrees, arc_minutes, arc_seconds}, delta_parts, delta, delta_range);
    }
    if (south) delta = -delta;
    v[0] = alpha;
    v[1] = delta;
    groups = position_group;
    return LineOutcome::converted;
}

void WqfConverter::turn(std::span<const std::span<const double>> in, std::span<const std::span<double>> out) const {
    positions_.apply(in[0], in[1], out[0], out[1]);
}

void WqfConverter::write(Line& line, const double* v, const double* turned, unsigned groups, double margin) const {
    if (!(groups & position_group)) return;
    if (turned && position_clear({turned[0], turned[1]}, margin))
        write_position(line, {turned[0], turned[1]});
    else
        write_position(line, rotate_ra_dec(precession_, {v[0], v[1]}));
}

}  // namespace eqconv::files

namespace eqconv {

std::string_view wqf_marker(WqfDirection direction) {
    return direction == WqfDirection::to_2000 ? files::wqf::marker_1950_to_2000.cp932 : files::wqf::marker_2000_to_1950.cp932;
}

}  // namespace eqconv
