// The WQF data file, 1950.0 to 2000.0 and back.
#include "converters.hpp"

#include "eqconv/errors.hpp"
#include "eqconv/precession.hpp"
#include "eqconv/sexagesimal.hpp"
#include "texts/texts.hpp"

#include <cmath>

namespace eqconv::files {
namespace {

using namespace wqf;

}  // namespace

WqfConverter::WqfConverter(const WqfOptions& options)
    : options_(options),
      precession_(options.direction == WqfDirection::to_2000 ? newcomb_precession_matrix(1950.0, 2000.0)
                                                             : newcomb_precession_matrix(2000.0, 1950.0)) {}

void WqfConverter::convert(Line& line, const LinePlace& where) const {
    if (where.line == 1) {
        const std::string_view mark = wqf_marker(options_.direction);
        if (options_.refuse_marked && line.view(marker) == mark)
            throw AlreadyConvertedError(std::string(where.source) + " carries the marker of this conversion on its "
                                        "first line: it was converted before",
                                        std::string(where.source), where.line);
        // The marker goes on the first line, whatever it holds.
        write_text(line, marker, mark);
    }
    if (!line.points_stand(fields)) return;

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
    if (south) delta = -delta;
    const RaDec moved = rotate_ra_dec(precession_, {hms_to_degrees(h, m, s), delta});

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

}  // namespace eqconv::files

namespace eqconv {

std::string_view wqf_marker(WqfDirection direction) {
    return direction == WqfDirection::to_2000 ? texts::marker_1950_to_2000.cp932 : texts::marker_2000_to_1950.cp932;
}

}  // namespace eqconv
