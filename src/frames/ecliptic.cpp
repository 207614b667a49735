// Orbital elements and solar longitudes between the mean ecliptics and
// equinoxes of two epochs.
#include <eqconv/frames.hpp>

#include "frames/angle_range.hpp"
#include "frames/epoch_rules.hpp"
#include "frames/frame_matrices.hpp"
#include "frames/orbit_vectors.hpp"

#include <cmath>

namespace eqconv {

namespace {

using frames_detail::wrap_degrees;

// The plain years 1950 and 2000 name the ecliptics of B1950 and J2000.
Epoch ecliptic_epoch(const Epoch& e) {
    if (e.kind != EpochKind::decimal_year) {
        return e;
    }
    Epoch named = e;
    named.kind = e.year == 1950.0 ? EpochKind::b1950 : EpochKind::j2000;
    return named;
}

// Equatorial components to ecliptic ones for the obliquity eps (radians):
// Rx(eps) v.
Vector3 equator_to_ecliptic(double eps, const Vector3& v) {
    const double ce = std::cos(eps);
    const double se = std::sin(eps);
    return {v[0], v[1] * ce + v[2] * se, v[2] * ce - v[1] * se};
}

// The dialogue's element conversion from B1950 to J2000 after its shortcut
// for |i| < 0.001 deg: P and Q on the FK4 equator, turned by C, read back on
// the J2000 ecliptic (eqconv/elements.hpp), in [0, 360] (incl in [0, 180]).
// p and q receive the orbit's orientation vectors on that ecliptic, so that
// the caller can read the elements its own way where those are
// ill-conditioned.
OrbitAngles fk4_to_fk5_elements(OrbitAngles angles, Vector3& p, Vector3& q) {
    const OrbitVectors moved = rotate(fk4_to_fk5_matrix, orbit_vectors(angles, obliquity_1950_deg));
    const double eps = obliquity_2000_deg * radians_per_degree;
    p = equator_to_ecliptic(eps, moved.p);
    q = equator_to_ecliptic(eps, moved.q);
    return orbit_angles(moved, obliquity_2000_deg);
}

}  // namespace

EclipticTransform::EclipticTransform(const Epoch& from_written, const Epoch& to_written) {
    frames_detail::require_same_family(from_written, to_written);
    frames_detail::require_element_years(from_written, to_written);
    const Epoch from = ecliptic_epoch(from_written);
    const Epoch to = ecliptic_epoch(to_written);

    if (frames_detail::same_frame(from, to)) {
        route_ = Route::identity;
        matrix_ = identity_matrix;
        return;
    }
    if (from.kind == EpochKind::b1950 && to.kind == EpochKind::j2000) {
        route_ = Route::fk4_to_fk5_elements;
        matrix_ = frames_detail::fk4_to_fk5_ecliptic_matrix();
        return;
    }
    // Through the J2000 ecliptic.
    matrix_ = frames_detail::through_j2000(frames_detail::ecliptic_from_j2000, from, to);
    route_ = Route::rotation;
}

OrbitAngles EclipticTransform::elements(OrbitAngles angles) const noexcept {
    if (route_ == Route::identity && angles.incl_deg >= 0.0 && angles.incl_deg <= 180.0) {
        return {wrap_degrees(angles.omega_deg), wrap_degrees(angles.node_deg), angles.incl_deg + 0.0};
    }

    Vector3 p{};
    Vector3 q{};
    if (route_ == Route::fk4_to_fk5_elements) {
        OrbitAngles out = fk4_to_fk5_elements(angles, p, q);
        // p[2], q[2] are sin(omega) sin(i) and cos(omega) sin(i).
        if (std::hypot(p[2], q[2]) >= frames_detail::in_ecliptic_sine) {
            // In [0, 360] already: only a 360 (or a -0) changes.
            out.omega_deg = wrap_degrees(out.omega_deg);
            out.node_deg = wrap_degrees(out.node_deg);
            out.incl_deg = out.incl_deg + 0.0;
            return out;
        }
        return frames_detail::elements_from_vectors(p, q);
    }

    // The rotation, or the identity for an inclination outside 0..180.
    // P and Q on the from-ecliptic: the core's vectors for an obliquity of 0.
    const OrbitVectors v = orbit_vectors(angles, 0.0);
    p = rotate(matrix_, v.p);
    q = rotate(matrix_, v.q);
    return frames_detail::elements_from_vectors(p, q);
}

double EclipticTransform::solar_longitude(double longitude) const noexcept {
    if (route_ == Route::identity) {
        return wrap_degrees(longitude);
    }
    const double l = longitude * radians_per_degree;
    const Vector3 w = rotate(matrix_, Vector3{std::cos(l), std::sin(l), 0.0});
    return wrap_degrees(std::atan2(w[1], w[0]) * degrees_per_radian);
}

EclipticDirection EclipticTransform::direction(EclipticDirection d) const noexcept {
    if (route_ == Route::identity && std::fabs(d.lat_deg) <= 90.0) {
        return {wrap_degrees(d.lon_deg), d.lat_deg + 0.0};
    }
    double lon = d.lon_deg * radians_per_degree;
    double lat = d.lat_deg * radians_per_degree;
    frames_detail::turn_direction(matrix_, lon, lat);
    return {wrap_degrees(lon * degrees_per_radian), frames_detail::clamp_latitude(lat * degrees_per_radian)};
}

}  // namespace eqconv
