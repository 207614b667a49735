// The summary orbit file, 1950.0 to 2000.0.
#include "converters.hpp"

#include "eqconv/elements.hpp"
#include "eqconv/errors.hpp"
#include "eqconv/precession.hpp"
#include "texts/texts.hpp"

namespace eqconv::files {
namespace {

using namespace summary_orbit;

void convert_radiant(Line& line, const LinePlace& where, const Matrix3& precession) {
    const double alpha = read_real(line, ra, where);
    const double delta = read_real(line, dec, where);
    const RaDec moved = rotate_ra_dec(precession, {alpha, delta});
    write_real(line, ra, moved.ra_deg);
    write_real(line, dec, moved.dec_deg);
}

void convert_elements(Line& line, const LinePlace& where) {
    const double w = read_real(line, omega, where);
    const double n = read_real(line, node, where);
    const double i = read_real(line, incl, where);
    const OrbitAngles moved = elements_1950_to_2000({w, n, i});
    write_real(line, omega, moved.omega_deg);
    write_real(line, node, moved.node_deg);
    write_real(line, incl, moved.incl_deg);
}

}  // namespace

SummaryOrbitConverter::SummaryOrbitConverter() : precession_(newcomb_precession_matrix(1950.0, 2000.0)) {}

void SummaryOrbitConverter::convert(Line& line, const LinePlace& where) const {
    // The label is tested on every line, not only the first: the header is
    // recognised by it alone, wherever it stands.
    const std::string_view tag = line.view(label);
    if (tag == texts::label_1950.cp932) {
        write_text(line, label, texts::label_2000.cp932);
        return;
    }
    if (tag == texts::label_2000.cp932)
        throw AlreadyConvertedError("line " + std::to_string(where.line) + " of " + std::string(where.source) +
                                        " labels the radiant columns \"(2000)\": the file was converted before",
                                    std::string(where.source), where.line);
    if (line.points_stand(radiant)) convert_radiant(line, where, precession_);
    if (line.points_stand(elements)) convert_elements(line, where);
}

}  // namespace eqconv::files
