// Orbital elements and solar longitudes between the mean ecliptics and
// equinoxes of two epochs.
#include <eqconv/frames.hpp>

#include "frames/angle_range.hpp"
#include "frames/core_routes.hpp"
#include "frames/epoch_rules.hpp"
#include "frames/frame_matrices.hpp"
#include "frames/orbit_vectors.hpp"
#include "frames/vector3.hpp"

#include <erfa.h>
#include <erfam.h>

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

}  // namespace

EclipticTransform::EclipticTransform(const Epoch& from_written, const Epoch& to_written) {
    frames_detail::require_same_family(from_written, to_written);
    frames_detail::require_element_years(from_written, to_written);
    const Epoch from = ecliptic_epoch(from_written);
    const Epoch to = ecliptic_epoch(to_written);

    if (frames_detail::same_frame(from, to)) {
        route_ = Route::identity;
        eraIr(matrix_);
        return;
    }
    if (from.kind == EpochKind::b1950 && to.kind == EpochKind::j2000) {
        route_ = Route::fk4_to_fk5_elements;
        frames_detail::fk4_to_fk5_ecliptic_matrix(matrix_);
        return;
    }
    // Through the J2000 ecliptic.
    frames_detail::through_j2000(frames_detail::ecliptic_from_j2000, from, to, matrix_);
    route_ = Route::rotation;
}

OrbitAngles EclipticTransform::elements(OrbitAngles angles) const noexcept {
    if (route_ == Route::identity && angles.incl_deg >= 0.0 && angles.incl_deg <= 180.0) {
        return {wrap_degrees(angles.omega_deg), wrap_degrees(angles.node_deg), angles.incl_deg + 0.0};
    }

    double p[3];
    double q[3];
    if (route_ == Route::fk4_to_fk5_elements) {
        OrbitAngles out = angles;
        frames_detail::fk4_to_fk5_elements(out.omega_deg, out.node_deg, out.incl_deg, p, q);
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
    frames_detail::rotate(matrix_, v.p.data(), p);
    frames_detail::rotate(matrix_, v.q.data(), q);
    return frames_detail::elements_from_vectors(p, q);
}

double EclipticTransform::solar_longitude(double longitude) const noexcept {
    if (route_ == Route::identity) {
        return wrap_degrees(longitude);
    }
    const double l = longitude * ERFA_DD2R;
    const double v[3] = {std::cos(l), std::sin(l), 0.0};
    double w[3];
    frames_detail::rotate(matrix_, v, w);
    return wrap_degrees(std::atan2(w[1], w[0]) * ERFA_DR2D);
}

EclipticDirection EclipticTransform::direction(EclipticDirection d) const noexcept {
    if (route_ == Route::identity && std::fabs(d.lat_deg) <= 90.0) {
        return {wrap_degrees(d.lon_deg), d.lat_deg + 0.0};
    }
    double lon = d.lon_deg * ERFA_DD2R;
    double lat = d.lat_deg * ERFA_DD2R;
    frames_detail::turn_direction(matrix_, lon, lat);
    return {wrap_degrees(lon * ERFA_DR2D), frames_detail::clamp_latitude(lat * ERFA_DR2D)};
}

}  // namespace eqconv
