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
    frames_detail::require_element_years(epoch, epoch);
    const bool b1950 = epoch.kind == EpochKind::b1950 || (epoch.kind == EpochKind::decimal_year && epoch.year == 1950.0);
    if (b1950) {
        eraIr(matrix_);
        eraRx(obliquity_1950_deg * ERFA_DD2R, matrix_);
        return;
    }
    double jd1 = ERFA_DJ00;
    double jd2 = 0.0;
    double to_icrs[3][3];
    eraIr(to_icrs);
    if (epoch.kind == EpochKind::mean_of_date) {
        jd1 = epoch.tt_jd1;
        jd2 = epoch.tt_jd2;
        double from_icrs[3][3];
        frames_detail::equator_from_j2000(epoch, from_icrs);
        eraTr(from_icrs, to_icrs);
    }
    double ecliptic[3][3];
    eraEcm06(jd1, jd2, ecliptic);
    eraRxr(ecliptic, to_icrs, matrix_);
}

EclipticDirection EquatorToEcliptic::apply(RaDec p) const noexcept {
    double lon = p.ra_deg * ERFA_DD2R;
    double lat = p.dec_deg * ERFA_DD2R;
    frames_detail::turn_direction(matrix_, lon, lat);
    return {frames_detail::wrap_degrees(lon * ERFA_DR2D), frames_detail::clamp_latitude(lat * ERFA_DR2D)};
}

}  // namespace eqconv
