// The summary orbit file, 1950.0 to 2000.0.
#include "converters.hpp"

#include "eqconv/elements.hpp"
#include "eqconv/errors.hpp"
#include "convert/fixed_decimals.hpp"
#include "eqconv/numeric_fields.hpp"
#include "eqconv/precession.hpp"
#include "layouts.hpp"

#include <cmath>

namespace eqconv::files {
namespace {

using namespace summary_orbit;

// A value read from field `f` that the checks refuse outside `range`.
void check(const Line& line, const Field& f, const LinePlace& where, double value, const ValueRange& range,
           Checks checks) {
    if (checks.values && !range.holds(value)) refuse_range(line, f, f, where, range);
}

void read_radiant(const Line& line, const LinePlace& where, Checks checks, double* v) {
    v[0] = read_real(line, ra, where);
    check(line, ra, where, v[0], alpha_range, checks);
    v[1] = read_real(line, dec, where);
    check(line, dec, where, v[1], delta_range, checks);
}

void read_elements(const Line& line, const LinePlace& where, Checks checks, double* v) {
    v[0] = read_real(line, omega, where);
    check(line, omega, where, v[0], omega_range, checks);
    v[1] = read_real(line, node, where);
    check(line, node, where, v[1], node_range, checks);
    v[2] = read_real(line, incl, where);
    check(line, incl, where, v[2], incl_range, checks);
}

void write_radiant(Line& line, RaDec moved) {
    write_real(line, ra, moved.ra_deg);
    write_real(line, dec, moved.dec_deg);
}

void write_elements(Line& line, OrbitAngles moved) {
    write_real(line, omega, moved.omega_deg);
    write_real(line, node, moved.node_deg);
    write_real(line, incl, moved.incl_deg);
}

// Whether field `f` is written alike from `value` and from any value within
// `margin` of it.
bool field_clear(const Field& f, double value, double margin) {
    std::uint64_t units = 0;
    return convert::rounding_clear(std::fabs(value), f.write.decimals, margin, units) &&
           (units == 0 || std::fabs(value) > margin);
}

// An angle of the full circle away from the wrap, where the block may give
// a hair below 360 and the scalar form 0 or 360, and written alike.
bool circle_clear(const Field& f, double value, double margin) {
    return convert::clear_of_wrap(value, margin) && field_clear(f, value, margin);
}

// Orbits written from the block: given with an inclination within
// [1, 179] degrees and omega and node within one turn either side of the
// circle (away from the dialogue's orbits in the ecliptic, |i| < 0.001,
// which it moves otherwise, and from the library's scalar cases), and
// turned to an inclination within [1, 179], where omega and node are well
// conditioned.
bool orbit_for_block(const double* v) {
    return convert::clear_of_poles(v[2]) && std::fabs(v[0]) <= 720.0 && std::fabs(v[1]) <= 720.0;
}

}  // namespace

SummaryOrbitConverter::SummaryOrbitConverter(Checks checks)
    : checks_(checks),
      precession_(newcomb_precession_matrix(1950.0, 2000.0)),
      positions_(decimal_year(1950.0), decimal_year(2000.0)),
      orbits_(decimal_year(1950.0), decimal_year(2000.0)) {}

LineOutcome SummaryOrbitConverter::read(Line& line, const LinePlace& where, double* v, unsigned& groups) const {
    groups = 0;
    // The label is tested on every line, not only the first: the header is
    // recognised by it alone, wherever it stands.
    const std::string_view tag = line.view(label);
    if (tag == summary_orbit::label_1950.cp932) {
        write_text(line, label, summary_orbit::label_2000.cp932);
        return LineOutcome::header;
    }
    if (tag == summary_orbit::label_2000.cp932)
        throw AlreadyConvertedError("line " + std::to_string(where.line) + " of " + std::string(where.source) +
                                        " labels the radiant columns \"(2000)\": the file was converted before",
                                    std::string(where.source), where.line);
    if (checks_.values) {
        refuse_comma_points(line, radiant, where);
        refuse_comma_points(line, elements, where);
    }
    if (line.points_stand(radiant)) {
        read_radiant(line, where, checks_, v);
        groups |= radiant_group;
    }
    if (line.points_stand(elements)) {
        read_elements(line, where, checks_, v + 2);
        groups |= elements_group;
    }
    return groups != 0 ? LineOutcome::converted : LineOutcome::copied;
}

void SummaryOrbitConverter::turn(std::span<const std::span<const double>> in,
                                 std::span<const std::span<double>> out) const {
    positions_.apply(in[0], in[1], out[0], out[1]);
    orbits_.elements(in[2], in[3], in[4], out[2], out[3], out[4]);
}

void SummaryOrbitConverter::write(Line& line, const double* v, const double* turned, unsigned groups,
                                  double margin) const {
    if (groups & radiant_group) {
        if (turned && circle_clear(ra, turned[0], margin) && field_clear(dec, turned[1], margin))
            write_radiant(line, {turned[0], turned[1]});
        else
            write_radiant(line, rotate_ra_dec(precession_, {v[0], v[1]}));
    }
    if (groups & elements_group) {
        if (turned && orbit_for_block(v + 2) && convert::clear_of_poles(turned[4]) &&
            circle_clear(omega, turned[2], margin) &&
            circle_clear(node, turned[3], margin) && field_clear(incl, turned[4], margin))
            write_elements(line, {turned[2], turned[3], turned[4]});
        else
            write_elements(line, elements_1950_to_2000({v[2], v[3], v[4]}));
    }
}

}  // namespace eqconv::files
