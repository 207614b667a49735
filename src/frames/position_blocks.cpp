// Positions (and the ecliptic directions of EquatorToEcliptic and
// EclipticTransform) turned in blocks with the vector trigonometric functions of
// glibc (libmvec: eight at a time with AVX-512, four with AVX2), several
// times faster than one position at a time with the scalar functions.
//
// The arithmetic is the scalar routes', step for step (rotate_ra_dec for
// Newcomb's precession between plain years; ERFA's eraS2c, the product and
// eraC2s with alpha wrapped into [0, 360) for the other rotations; for the
// routes from B1950 the E-terms removed as eraFk45z removes them, for those
// to B1950 the position part of eraFk524's matrix, then the E-terms added as
// it adds them to a position with no motion), only the sines, cosines and
// arc tangents are libmvec's, which differ from the scalar functions by an
// ulp or so, the declination is read back as the arc sine of z / |r| where
// eraC2s takes atan2(z, sqrt(x^2 + y^2)) (the same angle away from the
// poles, and cheaper), eraFk45z's two products are folded into one matrix, a rotation
// from a date is folded into eraFk524's, and the direction eraFk524 returns
// is read back once where eraFk54z goes from it to angles and back.  The
// results therefore agree with apply(RaDec) to a few 1e-13 degree, except where the reading back is ill-conditioned: near a
// pole, where those positions take the scalar path (vector_blocks.hpp).
#include <eqconv/frames.hpp>
#include <eqconv/value_ranges.hpp>

#include "frames/frame_matrices.hpp"
#include "frames/vector_blocks.hpp"

#include <algorithm>

namespace eqconv {

namespace {

void turn_one(const void* context, double ra, double dec, double* ra_out, double* dec_out) {
    const RaDec p = static_cast<const PositionTransform*>(context)->apply(RaDec{ra, dec});
    *ra_out = p.ra_deg;
    *dec_out = p.dec_deg;
}

}  // namespace

void PositionTransform::apply(std::span<const double> ra, std::span<const double> dec, std::span<double> ra_out,
                              std::span<double> dec_out, Evaluation evaluation) const noexcept {
    using frames_detail::VectorVariant;
    apply_with(ra, dec, ra_out, dec_out,
               evaluation == Evaluation::fast ? frames_detail::best_variant() : VectorVariant::scalar);
}

bool PositionTransform::apply_in_range(std::span<const double> ra, std::span<const double> dec,
                                       std::span<double> ra_out, std::span<double> dec_out,
                                       Evaluation evaluation) const noexcept {
    using frames_detail::VectorVariant;
    return turn_spans(ra, dec, ra_out, dec_out,
                      evaluation == Evaluation::fast ? frames_detail::best_variant() : VectorVariant::scalar, true);
}

void PositionTransform::apply_with(std::span<const double> ra, std::span<const double> dec, std::span<double> ra_out,
                                   std::span<double> dec_out, frames_detail::VectorVariant variant) const noexcept {
    turn_spans(ra, dec, ra_out, dec_out, variant, false);
}

bool PositionTransform::turn_spans(std::span<const double> ra, std::span<const double> dec, std::span<double> ra_out,
                                   std::span<double> dec_out, frames_detail::VectorVariant variant,
                                   bool in_range) const noexcept {
    using frames_detail::VectorVariant;
    if (!vector_route_) variant = VectorVariant::scalar;
    frames_detail::BlockTurn turn = frames_detail::spherical_turn(vector_matrix_);
    for (int j = 0; j < 3; ++j) turn.e_terms[j] = frames_detail::fk4_e_terms[static_cast<std::size_t>(j)];
    if (route_ == Route::fk4_to_fk5 || route_ == Route::fk4_to_fk5_then_rotation) {
        turn.e_terms_step = frames_detail::ETerms::removed_first;
    }
    if (route_ == Route::fk5_to_fk4 || route_ == Route::rotation_then_fk5_to_fk4) {
        turn.e_terms_step = frames_detail::ETerms::added_last;
    }
    if (route_ == Route::newcomb) turn.read_back = frames_detail::ReadBack::newcomb;
    if (in_range) {
        // Both within the lanes' own limits of 720 and 90 degrees.
        turn.a_low = alpha_range.low;
        turn.a_high = alpha_range.high;
        turn.b_low = delta_range.low;
        turn.b_high = delta_range.high;
        turn.refuse_outside = true;
    }
    return frames_detail::turn_blocks(variant, turn, ra.data(), dec.data(), ra_out.data(), dec_out.data(), ra.size(),
                                      turn_one, this);
}

namespace {

void turn_to_ecliptic(const void* context, double ra, double dec, double* lon_out, double* lat_out) {
    const EclipticDirection d = static_cast<const EquatorToEcliptic*>(context)->apply(RaDec{ra, dec});
    *lon_out = d.lon_deg;
    *lat_out = d.lat_deg;
}

void turn_ecliptic(const void* context, double lon, double lat, double* lon_out, double* lat_out) {
    const EclipticDirection d = static_cast<const EclipticTransform*>(context)->direction({lon, lat});
    *lon_out = d.lon_deg;
    *lat_out = d.lat_deg;
}

void turn_solar_longitude(const void* context, double longitude, double, double* out, double* latitude) {
    *out = static_cast<const EclipticTransform*>(context)->solar_longitude(longitude);
    *latitude = 0.0;
}

frames_detail::VectorVariant chosen(PositionTransform::Evaluation evaluation) {
    return evaluation == PositionTransform::Evaluation::fast ? frames_detail::best_variant()
                                                             : frames_detail::VectorVariant::scalar;
}

}  // namespace

void EquatorToEcliptic::apply(std::span<const double> ra, std::span<const double> dec, std::span<double> lon_out,
                              std::span<double> lat_out, PositionTransform::Evaluation evaluation) const noexcept {
    apply_with(ra, dec, lon_out, lat_out, chosen(evaluation));
}

void EquatorToEcliptic::apply_with(std::span<const double> ra, std::span<const double> dec,
                                   std::span<double> lon_out, std::span<double> lat_out,
                                   frames_detail::VectorVariant variant) const noexcept {
    frames_detail::turn_blocks(variant, frames_detail::spherical_turn(matrix_), ra.data(), dec.data(),
                               lon_out.data(), lat_out.data(), ra.size(), turn_to_ecliptic, this);
}

void EclipticTransform::direction(std::span<const double> lon, std::span<const double> lat,
                                  std::span<double> lon_out, std::span<double> lat_out,
                                  PositionTransform::Evaluation evaluation) const noexcept {
    direction_with(lon, lat, lon_out, lat_out, chosen(evaluation));
}

void EclipticTransform::direction_with(std::span<const double> lon, std::span<const double> lat,
                                       std::span<double> lon_out, std::span<double> lat_out,
                                       frames_detail::VectorVariant variant) const noexcept {
    // The identity keeps its scalar shortcut.
    if (route_ == Route::identity) variant = frames_detail::VectorVariant::scalar;
    frames_detail::turn_blocks(variant, frames_detail::spherical_turn(matrix_), lon.data(), lat.data(),
                               lon_out.data(), lat_out.data(), lon.size(), turn_ecliptic, this);
}

void EclipticTransform::solar_longitude(std::span<const double> longitude, std::span<double> out,
                                        PositionTransform::Evaluation evaluation) const noexcept {
    solar_longitude_with(longitude, out, chosen(evaluation));
}

void EclipticTransform::solar_longitude_with(std::span<const double> longitude, std::span<double> out,
                                             frames_detail::VectorVariant variant) const noexcept {
    if (route_ == Route::identity) variant = frames_detail::VectorVariant::scalar;
    // The Sun on the from-ecliptic: the directions (L, 0), whose latitudes
    // on the to-ecliptic are dropped, a block at a time through buffers of
    // the stack.
    constexpr std::size_t block = 256;
    const double zeros[block] = {};
    double latitudes[block];
    for (std::size_t first = 0; first < longitude.size(); first += block) {
        const std::size_t count = std::min(block, longitude.size() - first);
        frames_detail::turn_blocks(variant, frames_detail::spherical_turn(matrix_), longitude.data() + first, zeros,
                                   out.data() + first, latitudes, count, turn_solar_longitude, this);
    }
}

}  // namespace eqconv
