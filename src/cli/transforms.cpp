#include "transforms.hpp"

#include "eqconv/elements.hpp"
#include "eqconv/precession.hpp"
#include "options.hpp"

#include <charconv>

namespace eqconv::cli {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void bad_epoch(std::string_view text, std::string_view option, std::string_view why) {
    throw UsageError("invalid epoch '" + std::string(text) + "' for '" + std::string(option) + "': " +
                     std::string(why));
}

}  // namespace

Epoch read_epoch(std::string_view text, std::string_view option) {
    constexpr std::string_view how = "write a decimal year such as 1950 or 1987.25";
    // The form is checked here; from_chars then reads exactly these bytes.
    std::size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    const std::size_t first_digit = i;
    while (i < text.size() && is_digit(text[i])) ++i;
    bool digits = i > first_digit;
    if (i < text.size() && text[i] == '.') {
        const std::size_t after_point = ++i;
        while (i < text.size() && is_digit(text[i])) ++i;
        digits = digits || i > after_point;
    }
    if (!digits || i != text.size()) bad_epoch(text, option, how);
    const std::string_view number = text.substr(text[0] == '+' ? 1 : 0);
    double year = 0.0;
    std::from_chars(number.data(), number.data() + number.size(), year);
    if (!(year > -10000.0 && year < 10000.0)) bad_epoch(text, option, "years lie between -10000 and 10000");
    return {year, std::string(text)};
}

PositionTransform::PositionTransform(const Epoch& from, const Epoch& to)
    : rotation_(newcomb_precession_matrix(from.year, to.year)) {}

Position PositionTransform::apply(Position p) const noexcept {
    const RaDec moved = rotate_ra_dec(rotation_, {p.alpha, p.delta});
    return {moved.ra_deg, moved.dec_deg};
}

ElementTransform::ElementTransform(const Epoch& from, const Epoch& to) {
    for (const Epoch* e : {&from, &to})
        if (e->year != 1950.0 && e->year != 2000.0)
            throw UsageError("elements are converted between 1950 and 2000 only, not '" + e->text + "'");
    identity_ = from.year == to.year;
    if (from.year == 1950.0) {
        rotation_ = fk4_to_fk5_matrix;
        from_obliquity_deg_ = obliquity_1950_deg;
        to_obliquity_deg_ = obliquity_2000_deg;
    } else {
        rotation_ = transpose(fk4_to_fk5_matrix);
        from_obliquity_deg_ = obliquity_2000_deg;
        to_obliquity_deg_ = obliquity_1950_deg;
    }
}

Orbit ElementTransform::apply(Orbit o) const noexcept {
    if (identity_) return o;
    const OrbitAngles moved = orbit_angles(
        rotate(rotation_, orbit_vectors({o.omega, o.node, o.incl}, from_obliquity_deg_)), to_obliquity_deg_);
    return {moved.omega_deg, moved.node_deg, moved.incl_deg};
}

}  // namespace eqconv::cli
