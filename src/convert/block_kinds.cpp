/*
 * Supplies the steps LineBlock calls for three kinds of line. The values read puts into v are
 * gathered into one column per value, and turn hands those columns to the transform. Turned values
 * go to put_if_clear; where it returns nullptr, put_exact gets the values as read and runs the
 * scalar transform. A value's index in v must therefore agree across read, turn and both writers.
 */
#include "block_kinds.hpp"

#include "angle_text.hpp"
#include "block_rule.hpp"

namespace eqconv::convert {
namespace {

// A circle's value from the block, unless near the wrap (above).
char* circle_if_clear(char* p, double value, int digits, double tolerance) {
    // With a tolerance of 1e-9, 359.9999999995 is refused because it exceeds 359.999999999; with a
    // tolerance of 0, only values outside the open range from 0 to 360 are.
    if (!clear_of_wrap(value, tolerance)) return nullptr;
    return put_circle_if_clear(p, value, digits, tolerance);
}

}  // namespace

void put_position(std::string& out, RaDec p, bool hms_out, int digits) {
    if (hms_out) {
        put_hms(out, p.ra_deg, digits);
        out.push_back(' ');
        put_dms(out, p.dec_deg, digits);
    } else {
        put_circle(out, p.ra_deg, digits);
        out.push_back(' ');
        put_degrees(out, p.dec_deg, digits);
    }
}

void put_orbit(std::string& out, OrbitAngles o, int digits) {
    put_circle(out, o.omega_deg, digits);
    out.push_back(' ');
    put_circle(out, o.node_deg, digits);
    out.push_back(' ');
    put_degrees(out, o.incl_deg, digits);
}

bool PositionKind::read(std::string_view line, double* v, std::size_t& end) const {
    RaDec p{};
    if (!read_plain_position(line, form, p, end)) return false;
    v[0] = p.ra_deg;
    v[1] = p.dec_deg;
    return true;
}

void PositionKind::turn(std::span<const std::span<const double>> in, std::span<const std::span<double>> out,
                        PositionTransform::Evaluation evaluation) const {
    transform.apply(in[0], in[1], out[0], out[1], evaluation);
}

// nullptr may come after alpha and the blank are already at p, so the caller must drop the text
// unless it gets an end pointer.
char* PositionKind::put_if_clear(char* p, const double* v, int digits, double tolerance) const {
    // alpha near 0 and 360 as a circle's value, in h:m:s too.
    if (!clear_of_wrap(v[0], tolerance)) return nullptr;
    p = hms_out ? put_hms_if_clear(p, v[0], digits, tolerance) : put_circle_if_clear(p, v[0], digits, tolerance);
    if (!p) return nullptr;
    *p++ = ' ';
    return hms_out ? put_dms_if_clear(p, v[1], digits, tolerance) : put_degrees_if_clear(p, v[1], digits, tolerance);
}

// v holds the values as read; passing turned ones would apply the transform twice.
void PositionKind::put_exact(std::string& out, const double* v, int digits) const {
    put_position(out, transform.apply({v[0], v[1]}), hms_out, digits);
}

// On failure v[0] may already hold a number outside the range, so it counts only when this returns
// true.
bool LongitudeKind::read(std::string_view line, double* v, std::size_t& end) const {
    return read_plain_longitude(line, v[0], end);
}

void LongitudeKind::turn(std::span<const std::span<const double>> in, std::span<const std::span<double>> out,
                         PositionTransform::Evaluation evaluation) const {
    transform.solar_longitude(in[0], out[0], evaluation);
}

char* LongitudeKind::put_if_clear(char* p, const double* v, int digits, double tolerance) const {
    return circle_if_clear(p, v[0], digits, tolerance);
}

void LongitudeKind::put_exact(std::string& out, const double* v, int digits) const {
    put_circle(out, transform.solar_longitude(v[0]), digits);
}

bool OrbitKind::read(std::string_view line, double* v, std::size_t& end) const {
    OrbitAngles o{};
    // The local keeps v untouched when a later angle fails after earlier ones were read.
    if (!read_plain_orbit(line, o, end)) return false;
    v[0] = o.omega_deg;
    v[1] = o.node_deg;
    v[2] = o.incl_deg;
    return true;
}

void OrbitKind::turn(std::span<const std::span<const double>> in, std::span<const std::span<double>> out,
                     PositionTransform::Evaluation evaluation) const {
    transform.elements(in[0], in[1], in[2], out[0], out[1], out[2], evaluation);
}

char* OrbitKind::put_if_clear(char* p, const double* v, int digits, double tolerance) const {
    // Tests the turned inclination before any text is written: 0.5 sends the whole line to
    // put_exact, while 1 and 179 pass.
    if (!clear_of_poles(v[2])) return nullptr;
    p = circle_if_clear(p, v[0], digits, tolerance);
    if (!p) return nullptr;
    *p++ = ' ';
    p = circle_if_clear(p, v[1], digits, tolerance);
    if (!p) return nullptr;
    *p++ = ' ';
    return put_degrees_if_clear(p, v[2], digits, tolerance);
}

void OrbitKind::put_exact(std::string& out, const double* v, int digits) const {
    put_orbit(out, transform.elements({v[0], v[1], v[2]}), digits);
}

}  // namespace eqconv::convert
