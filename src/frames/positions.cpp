// Positions (alpha, delta) between the mean equators and equinoxes of two
// epochs: Newcomb between decimal years, ERFA's FK4/FK5 and IAU 2006 models
// otherwise.
#include <eqconv/frames.hpp>

#include "frames/angle_range.hpp"
#include "frames/epoch_rules.hpp"
#include "frames/frame_matrices.hpp"

#include <erfa.h>

#include <cmath>

namespace eqconv {

namespace {

using frames_detail::clamp_latitude;
using frames_detail::wrap_degrees;

// The Besselian epoch of the FK4 positions taken and returned.
constexpr double fk4_epoch = 1950.0;

// Takes radians and returns degrees with alpha in [0, 360): an alpha of -10 degrees leaves as 350,
// one of 370 as 10.
RaDec from_radians(double ra, double dec) {
    return {wrap_degrees(ra * degrees_per_radian), clamp_latitude(dec * degrees_per_radian)};
}

// Works in place on radians. The results go through locals because ERFA writes through pointers
// while ra and dec are still its inputs.
void fk4_to_fk5(double& ra, double& dec) {
    double ra2000 = 0.0;
    double dec2000 = 0.0;
    eraFk45z(ra, dec, fk4_epoch, &ra2000, &dec2000);
    ra = ra2000;
    dec = dec2000;
}

// The inverse step, also in place on radians. eraFk54z also returns the proper motion that a star
// fixed in FK5 appears to have in FK4; it is dropped, since only the position at epoch 1950 is
// returned.
void fk5_to_fk4(double& ra, double& dec) {
    double ra1950 = 0.0;
    double dec1950 = 0.0;
    double fictitious_pm_ra = 0.0;
    double fictitious_pm_dec = 0.0;
    eraFk54z(ra, dec, fk4_epoch, &ra1950, &dec1950, &fictitious_pm_ra, &fictitious_pm_dec);
    ra = ra1950;
    dec = dec1950;
}

}  // namespace

// Sets route_ and matrix_ together, since what matrix_ holds depends on the route. Plain years are
// tested first, so two equal years still take the Newcomb route and not the identity.
void PositionTransform::choose_route(const Epoch& from, const Epoch& to) {
    frames_detail::require_same_family(from, to);
    if (from.kind == EpochKind::decimal_year) {
        route_ = Route::newcomb;
        matrix_ = newcomb_precession_matrix(from.year, to.year);
        return;
    }
    // Must come before the B1950 tests: from_fk4 is looked at first, so a B1950 to B1950 pair
    // reaching it would be sent through FK5.
    if (frames_detail::same_frame(from, to)) {
        route_ = Route::identity;
        matrix_ = identity_matrix;
        return;
    }
    const bool from_fk4 = from.kind == EpochKind::b1950;
    const bool to_fk4 = to.kind == EpochKind::b1950;
    if (from_fk4) {
        // Only the part from J2000 to the target epoch; the FK4 to FK5 step is not in this matrix
        // and apply adds it by route.
        matrix_ = frames_detail::equator_from_j2000(to);
        route_ = to.kind == EpochKind::j2000 ? Route::fk4_to_fk5 : Route::fk4_to_fk5_then_rotation;
        return;
    }
    if (to_fk4) {
        // The matrix leads from J2000 to the date, and the transpose of a rotation is its inverse,
        // so this leads from the date back to J2000.
        matrix_ = transpose(frames_detail::equator_from_j2000(from));
        route_ = from.kind == EpochKind::j2000 ? Route::fk5_to_fk4 : Route::rotation_then_fk5_to_fk4;
        return;
    }
    // Between J2000 and dates: through J2000.
    matrix_ = frames_detail::through_j2000(frames_detail::equator_from_j2000, from, to);
    route_ = Route::rotation;
}

// Prepares the block path used by turn_spans: vector_matrix_ folds the whole turn into one matrix,
// apart from the E-terms, while matrix_ stays as the scalar apply needs it.
PositionTransform::PositionTransform(const Epoch& from, const Epoch& to) {
    choose_route(from, to);
    switch (route_) {
    case Route::newcomb:
    case Route::rotation:
        vector_route_ = true;
        vector_matrix_ = matrix_;
        break;
    case Route::fk4_to_fk5:
        vector_route_ = true;
        vector_matrix_ = frames_detail::fk4_to_fk5_fixed_matrix();
        break;
    case Route::fk4_to_fk5_then_rotation:
        vector_route_ = true;
        // The right-hand factor acts first: FK4 to FK5 at J2000, then the rotation to the date.
        // The route to B1950 below has the reverse order.
        vector_matrix_ = multiply(matrix_, frames_detail::fk4_to_fk5_fixed_matrix());
        break;
    // To B1950: eraFk54z's fictitious motion is scaled by bepoch - 1950, so
    // only at Besselian epoch 1950.0 is the route a matrix and the E-terms.
    case Route::fk5_to_fk4:
        vector_route_ = fk4_epoch == 1950.0;
        vector_matrix_ = frames_detail::fk5_to_fk4_position_matrix();
        break;
    case Route::rotation_then_fk5_to_fk4:
        vector_route_ = fk4_epoch == 1950.0;
        vector_matrix_ = multiply(frames_detail::fk5_to_fk4_position_matrix(), matrix_);
        break;
    case Route::identity:
        break;
    }
}

RaDec PositionTransform::apply(RaDec position) const noexcept {
    if (route_ == Route::newcomb) {
        return rotate_ra_dec(matrix_, position);
    }
    // A NaN declination fails this comparison and goes on through the trigonometric path. Within
    // the poles delta is returned without a trip through radians, so it keeps its exact value;
    // adding 0.0 turns -0 into +0.
    if (route_ == Route::identity && std::fabs(position.dec_deg) <= 90.0) {
        return {wrap_degrees(position.ra_deg), position.dec_deg + 0.0};
    }

    double ra = position.ra_deg * radians_per_degree;
    double dec = position.dec_deg * radians_per_degree;
    switch (route_) {
    case Route::identity:
    case Route::rotation:
        // The identity only for a delta beyond a pole: the same direction.
        frames_detail::turn_direction(matrix_, ra, dec);
        break;
    case Route::fk4_to_fk5:
        fk4_to_fk5(ra, dec);
        break;
    case Route::fk5_to_fk4:
        fk5_to_fk4(ra, dec);
        break;
    // The order is fixed by matrix_, which starts from J2000: the position must be in FK5 before
    // it is turned.
    case Route::fk4_to_fk5_then_rotation:
        fk4_to_fk5(ra, dec);
        frames_detail::turn_direction(matrix_, ra, dec);
        break;
    case Route::rotation_then_fk5_to_fk4:
        frames_detail::turn_direction(matrix_, ra, dec);
        fk5_to_fk4(ra, dec);
        break;
    case Route::newcomb:
        break;
    }
    return from_radians(ra, dec);
}

// Empty for the routes touching B1950: their E-terms are an offset and not a rotation, and matrix_
// there holds only the FK5 part, so returning it would silently lose the FK4 step.
std::optional<Matrix3> PositionTransform::rotation() const noexcept {
    switch (route_) {
    case Route::identity:
    case Route::newcomb:
    case Route::rotation:
        return matrix_;
    case Route::fk4_to_fk5:
    case Route::fk5_to_fk4:
    case Route::fk4_to_fk5_then_rotation:
    case Route::rotation_then_fk5_to_fk4:
        break;
    }
    return std::nullopt;
}

}  // namespace eqconv
