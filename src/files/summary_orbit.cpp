// The summary orbit file, 1950.0 to 2000.0.
#include "converters.hpp"

#include "eqconv/elements.hpp"
#include "eqconv/errors.hpp"
#include "eqconv/precession.hpp"
#include "layouts.hpp"

namespace eqconv::files {
namespace {

using namespace summary_orbit;

// A value read from field `f` that the checks refuse outside `range`.
void check(const Line& line, const Field& f, const LinePlace& where, double value, const ValueRange& range,
           Checks checks) {
    if (checks.values && !range.holds(value)) refuse_range(line, f, f, where, range);
}

void convert_radiant(Line& line, const LinePlace& where, const Matrix3& precession, Checks checks) {
    const double alpha = read_real(line, ra, where);
    check(line, ra, where, alpha, alpha_range, checks);
    const double delta = read_real(line, dec, where);
    check(line, dec, where, delta, delta_range, checks);
    const RaDec moved = rotate_ra_dec(precession, {alpha, delta});
    write_real(line, ra, moved.ra_deg);
    write_real(line, dec, moved.dec_deg);
}

void convert_elements(Line& line, const LinePlace& where, Checks checks) {
    const double w = read_real(line, omega, where);
    check(line, omega, where, w, omega_range, checks);
    const double n = read_real(line, node, where);
    check(line, node, where, n, node_range, checks);
    const double i = read_real(line, incl, where);
    check(line, incl, where, i, incl_range, checks);
    const OrbitAngles moved = elements_1950_to_2000({w, n, i});
    write_real(line, omega, moved.omega_deg);
    write_real(line, node, moved.node_deg);
    write_real(line, incl, moved.incl_deg);
}

}  // namespace

SummaryOrbitConverter::SummaryOrbitConverter(Checks checks)
    : checks_(checks), precession_(newcomb_precession_matrix(1950.0, 2000.0)) {}

LineOutcome SummaryOrbitConverter::convert(Line& line, const LinePlace& where) const {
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
    LineOutcome outcome = LineOutcome::copied;
    if (line.points_stand(radiant)) {
        convert_radiant(line, where, precession_, checks_);
        outcome = LineOutcome::converted;
    }
    if (line.points_stand(elements)) {
        convert_elements(line, where, checks_);
        outcome = LineOutcome::converted;
    }
    return outcome;
}

}  // namespace eqconv::files
