// The rotations that take the J2000 frames to those of another epoch.
#include "frames/frame_matrices.hpp"

#include <eqconv/elements.hpp>

#include <erfa.h>
#include <erfam.h>

namespace eqconv::frames_detail {

Matrix3 equator_from_j2000(const Epoch& e) {
    Matrix3 r{};
    if (e.kind == EpochKind::mean_of_date) {
        eraPmat06(e.tt_jd1, e.tt_jd2, r.m);
    } else {
        eraIr(r.m);
    }
    return r;
}

Matrix3 fk4_to_fk5_ecliptic_matrix() {
    // From the B1950 ecliptic to the FK4 equator: Rx(-eps1950).
    Matrix3 to_equator{};
    eraIr(to_equator.m);
    eraRx(-obliquity_1950_deg * radians_per_degree, to_equator.m);
    // C, then from the FK5 equator to the J2000 ecliptic: Rx(eps2000) C.
    Matrix3 r = fk4_to_fk5_matrix;
    eraRx(obliquity_2000_deg * radians_per_degree, r.m);
    eraRxr(r.m, to_equator.m, r.m);
    return r;
}

Matrix3 ecliptic_from_j2000(const Epoch& e) {
    Matrix3 r{};
    switch (e.kind) {
    case EpochKind::mean_of_date: {
        Matrix3 of_date{};
        Matrix3 at_j2000{};
        eraEcm06(e.tt_jd1, e.tt_jd2, of_date.m);
        eraEcm06(ERFA_DJ00, 0.0, at_j2000.m);
        Matrix3 back_to_icrs{};
        eraTr(at_j2000.m, back_to_icrs.m);
        eraRxr(of_date.m, back_to_icrs.m, r.m);
        return r;
    }
    case EpochKind::b1950: {
        Matrix3 forward = fk4_to_fk5_ecliptic_matrix();
        eraTr(forward.m, r.m);
        return r;
    }
    case EpochKind::j2000:
    case EpochKind::decimal_year:
        break;
    }
    eraIr(r.m);
    return r;
}

Matrix3 through_j2000(Matrix3 (*from_j2000)(const Epoch&), const Epoch& from, const Epoch& to) {
    Matrix3 j2000_to_from = from_j2000(from);
    Matrix3 j2000_to_to = from_j2000(to);
    Matrix3 from_to_j2000{};
    eraTr(j2000_to_from.m, from_to_j2000.m);
    Matrix3 r{};
    eraRxr(j2000_to_to.m, from_to_j2000.m, r.m);
    return r;
}

Matrix3 fk4_to_fk5_fixed_matrix() {
    // eraFk45z's matrix: position to position, and position to velocity.
    constexpr Matrix3 position{{{+0.9999256782, -0.0111820611, -0.0048579477},
                                {+0.0111820610, +0.9999374784, -0.0000271765},
                                {+0.0048579479, -0.0000271474, +0.9999881997}}};
    constexpr Matrix3 velocity{{{-0.000551, -0.238565, +0.435739},
                                {+0.238514, -0.002667, -0.008541},
                                {-0.435623, +0.012254, +0.002117}}};
    // Radians a year to arcseconds a century, and the fictitious proper
    // motion from B1950.0 to J2000.0, as eraFk45z computes them.
    const double per_century = 100.0 * ERFA_DR2AS;
    double jd1 = 0.0;
    double jd2 = 0.0;
    eraEpb2jd(1950.0, &jd1, &jd2);
    const double w = (eraEpj(jd1, jd2) - 2000.0) / per_century;
    Matrix3 r{};
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k) r.m[j][k] = position.m[j][k] + w * velocity.m[j][k];
    return r;
}

Matrix3 fk5_to_fk4_position_matrix() {
    return {{{+0.9999256795, +0.0111814828, +0.0048590039},
             {-0.0111814828, +0.9999374849, -0.0000271771},
             {-0.0048590040, -0.0000271557, +0.9999881946}}};
}

void turn_direction(const Matrix3& r, double& lon, double& lat) {
    Vector3 v{};
    eraS2c(lon, lat, v.data());
    Vector3 w = rotate(r, v);
    eraC2s(w.data(), &lon, &lat);
}

}  // namespace eqconv::frames_detail
