// The command line's strict reading of value lines on any bytes.
//
// Input: one byte that chooses the reader (a position in each of the three
// forms, an orbit, a solar longitude, an instant in UTC or TT) and the
// digits of the output, then the line.  Properties: a line either reads, with every value in its documented
// range and the annotation starting at a blank or at the end of the line, or
// is refused with a column inside the line or one past its end; the values
// read are written in degrees, h:m:s and d:m:s without fault, and what is
// written in degrees on the circle reads back within the printed rounding.
#include "convert/angle_text.hpp"
#include "convert/value_lines.hpp"
#include "fuzz_support.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace eqconv::convert;
using eqconv::OrbitAngles;
using eqconv::RaDec;

bool in(double v, double lo, double hi) { return std::isfinite(v) && v >= lo && v <= hi; }

// What was written for an angle on the circle reads back within half a unit
// of the last decimal (a value written as 0 may have been 360).
void reads_back(double value, int digits) {
    std::string text;
    put_circle(text, value, digits);
    std::size_t end = 0;
    const double back = read_longitude(text, end);
    double d = std::fabs(back - value);
    d = std::fmin(d, 360.0 - d);
    FUZZ_CHECK(d <= 0.5 * std::pow(10.0, -digits) * (1 + 1e-9) + 1e-12);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int reader = data[0] % 6;
    const int digits = (data[0] / 6) % 13;
    const std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);
    std::size_t end = 0;
    try {
        std::string out;
        if (reader < 3) {
            const PositionForm form = reader == 0 ? PositionForm::automatic
                                      : reader == 1 ? PositionForm::degrees
                                                    : PositionForm::sexagesimal;
            const RaDec p = read_position(line, form, end);
            FUZZ_CHECK(in(p.ra_deg, 0.0, 360.0));
            FUZZ_CHECK(in(p.dec_deg, -90.0, 90.0));
            put_hms(out, p.ra_deg, digits);
            put_dms(out, p.dec_deg, digits);
            put_degrees(out, p.dec_deg, digits);
            reads_back(p.ra_deg, digits);
        } else if (reader == 3) {
            const OrbitAngles o = read_orbit(line, end);
            FUZZ_CHECK(in(o.omega_deg, 0.0, 360.0) && in(o.node_deg, 0.0, 360.0) && in(o.incl_deg, 0.0, 180.0));
            put_circle(out, o.omega_deg, digits);
            put_degrees(out, o.incl_deg, digits);
        } else if (reader == 4) {
            const double l = read_longitude(line, end);
            FUZZ_CHECK(in(l, 0.0, 360.0));
            reads_back(l, digits);
        } else {
            const eqconv::Instant t =
                read_instant(line, digits % 2 == 0 ? eqconv::TimeScale::utc : eqconv::TimeScale::tt, end);
            FUZZ_CHECK(std::isfinite(t.tt_jd1) && std::isfinite(t.tt_jd2));
        }
        FUZZ_CHECK(end <= line.size());
        FUZZ_CHECK(end == line.size() || line[end] == ' ' || line[end] == '\t');
    } catch (const ValueError& e) {
        FUZZ_CHECK(e.column() >= 1 && e.column() <= line.size() + 1);
        FUZZ_CHECK(!e.expected().empty());
    }
    return 0;
}
