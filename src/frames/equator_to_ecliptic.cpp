// Directions from the mean equator of an epoch to its mean ecliptic.
#include <eqconv/frames.hpp>

#include "eqconv/elements.hpp"
#include "frames/angle_range.hpp"
#include "frames/epoch_rules.hpp"
#include "frames/frame_matrices.hpp"

#include <erfa.h>
#include <erfam.h>

namespace eqconv {

EquatorToEcliptic::EquatorToEcliptic(const Epoch& epoch) {
    // The rule is for a pair, so the single epoch is passed twice. After it, a decimal year can
    // only be 1950 or 2000.
    frames_detail::require_element_years(epoch, epoch);
    const bool b1950 = epoch.kind == EpochKind::b1950 || (epoch.kind == EpochKind::decimal_year && epoch.year == 1950.0);
    if (b1950) {
        // eraRx turns the matrix it is given, so it has to start from the identity.
        eraIr(matrix_.m);
        eraRx(obliquity_1950_deg * radians_per_degree, matrix_.m);
        return;
    }
    // These defaults serve J2000 and the plain year 2000.
    double jd1 = ERFA_DJ00;
    double jd2 = 0.0;
    Matrix3 to_icrs = identity_matrix;
    if (epoch.kind == EpochKind::mean_of_date) {
        jd1 = epoch.tt_jd1;
        jd2 = epoch.tt_jd2;
        // eraEcm06 starts from ICRS axes, so a direction on the equator of date is first taken
        // back there; the transpose inverts the rotation.
        to_icrs = transpose(frames_detail::equator_from_j2000(epoch));
    }
    Matrix3 ecliptic{};
    eraEcm06(jd1, jd2, ecliptic.m);
    // The right-hand factor acts first: to ICRS, then to the ecliptic.
    eraRxr(ecliptic.m, to_icrs.m, matrix_.m);
}

EclipticDirection EquatorToEcliptic::apply(RaDec p) const noexcept {
    double lon = p.ra_deg * radians_per_degree;
    double lat = p.dec_deg * radians_per_degree;
    frames_detail::turn_direction(matrix_, lon, lat);
    return {frames_detail::wrap_degrees(lon * degrees_per_radian), frames_detail::clamp_latitude(lat * degrees_per_radian)};
}

}  // namespace eqconv
