// The rotations that take the J2000 frames to those of another epoch.
#include "frames/frame_matrices.hpp"

#include "frames/core_routes.hpp"
#include "frames/vector3.hpp"

#include <erfa.h>
#include <erfam.h>

namespace eqconv::frames_detail {

void equator_from_j2000(const Epoch& e, double r[3][3]) {
    if (e.kind == EpochKind::mean_of_date) {
        eraPmat06(e.tt_jd1, e.tt_jd2, r);
    } else {
        eraIr(r);
    }
}

void ecliptic_from_j2000(const Epoch& e, double r[3][3]) {
    switch (e.kind) {
    case EpochKind::mean_of_date: {
        double of_date[3][3];
        double at_j2000[3][3];
        eraEcm06(e.tt_jd1, e.tt_jd2, of_date);
        eraEcm06(ERFA_DJ00, 0.0, at_j2000);
        double back_to_icrs[3][3];
        eraTr(at_j2000, back_to_icrs);
        eraRxr(of_date, back_to_icrs, r);
        return;
    }
    case EpochKind::b1950: {
        double forward[3][3];
        fk4_to_fk5_ecliptic_matrix(forward);
        eraTr(forward, r);
        return;
    }
    case EpochKind::j2000:
    case EpochKind::decimal_year:
        eraIr(r);
        return;
    }
}

void through_j2000(void (*from_j2000)(const Epoch&, double[3][3]), const Epoch& from, const Epoch& to,
                   double r[3][3]) {
    double j2000_to_from[3][3];
    double from_to_j2000[3][3];
    double j2000_to_to[3][3];
    from_j2000(from, j2000_to_from);
    from_j2000(to, j2000_to_to);
    eraTr(j2000_to_from, from_to_j2000);
    eraRxr(j2000_to_to, from_to_j2000, r);
}

void turn_direction(const double r[3][3], double& lon, double& lat) {
    double v[3];
    double w[3];
    eraS2c(lon, lat, v);
    rotate(r, v, w);
    eraC2s(w, &lon, &lat);
}

}  // namespace eqconv::frames_detail
