// Positions turned in blocks with the vector trigonometric functions of
// glibc (libmvec: eight at a time with AVX-512, four with AVX2), several
// times faster than one position at a time with the scalar functions.
//
// The arithmetic is the scalar routes', step for step (rotate_ra_dec for
// Newcomb's precession between plain years; ERFA's eraS2c, the product and
// eraC2s with alpha wrapped into [0, 360) for the other rotations; for the
// routes from B1950 the E-terms removed as eraFk45z removes them), only the
// sines, cosines and arc tangents are libmvec's, which differ from the
// scalar functions by an ulp or so, and eraFk45z's two products are folded
// into one matrix.  The results therefore agree with apply(RaDec) to a few
// 1e-14 degree, except where the reading back is ill-conditioned: near a
// pole, where those positions take the scalar path (vector_blocks.hpp).
#include <eqconv/frames.hpp>

#include "frames/frame_matrices.hpp"
#include "frames/vector_blocks.hpp"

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

void PositionTransform::apply_with(std::span<const double> ra, std::span<const double> dec, std::span<double> ra_out,
                                   std::span<double> dec_out, frames_detail::VectorVariant variant) const noexcept {
    using frames_detail::VectorVariant;
    if (!vector_route_) variant = VectorVariant::scalar;
    frames_detail::BlockTurn turn{};
    for (int j = 0; j < 3; ++j) {
        for (int k = 0; k < 3; ++k) turn.m[j][k] = vector_matrix_.m[j][k];
        turn.e_terms[j] = frames_detail::fk4_e_terms[static_cast<std::size_t>(j)];
    }
    turn.remove_e_terms = route_ == Route::fk4_to_fk5 || route_ == Route::fk4_to_fk5_then_rotation;
    turn.read_back = route_ == Route::newcomb ? frames_detail::ReadBack::newcomb : frames_detail::ReadBack::spherical;
    frames_detail::turn_blocks(variant, turn, ra.data(), dec.data(), ra_out.data(), dec_out.data(), ra.size(), turn_one,
                               this);
}

}  // namespace eqconv
