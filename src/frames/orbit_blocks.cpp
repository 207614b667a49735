// The span form of EclipticTransform::elements: orbits turned in blocks
// (orbit_blocks.hpp) where the route and the orbit allow, elements() for
// the others.
#include <eqconv/frames.hpp>

#include "frames/orbit_blocks.hpp"

#include <cmath>

namespace eqconv {

namespace frames_detail {

void turn_orbits(VectorVariant v, const OrbitTurn& turn, const double* omega, const double* node, const double* incl,
                 double* omega_out, double* node_out, double* incl_out, std::size_t n, ScalarOrbit scalar,
                 const void* context) noexcept {
#if defined(EQCONV_LIBMVEC)
    if (v == VectorVariant::avx512) {
        turn_orbits_avx512(turn, omega, node, incl, omega_out, node_out, incl_out, n, scalar, context);
        return;
    }
    if (v == VectorVariant::avx2) {
        turn_orbits_avx2(turn, omega, node, incl, omega_out, node_out, incl_out, n, scalar, context);
        return;
    }
#else
    // Without libmvec there is only the scalar variant.
    static_cast<void>(v);
    static_cast<void>(turn);
#endif
    for (std::size_t k = 0; k < n; ++k) {
        scalar(context, omega[k], node[k], incl[k], omega_out + k, node_out + k, incl_out + k);
    }
}

}  // namespace frames_detail

namespace {

void turn_one_orbit(const void* context, double omega, double node, double incl, double* omega_out,
                    double* node_out, double* incl_out) {
    const OrbitAngles e = static_cast<const EclipticTransform*>(context)->elements(OrbitAngles{omega, node, incl});
    *omega_out = e.omega_deg;
    *node_out = e.node_deg;
    *incl_out = e.incl_deg;
}

}  // namespace

void EclipticTransform::elements(std::span<const double> omega, std::span<const double> node,
                                 std::span<const double> incl, std::span<double> omega_out,
                                 std::span<double> node_out, std::span<double> incl_out,
                                 PositionTransform::Evaluation evaluation) const noexcept {
    elements_with(omega, node, incl, omega_out, node_out, incl_out,
                  evaluation == PositionTransform::Evaluation::fast ? frames_detail::best_variant()
                                                                    : frames_detail::VectorVariant::scalar);
}

void EclipticTransform::elements_with(std::span<const double> omega, std::span<const double> node,
                                      std::span<const double> incl, std::span<double> omega_out,
                                      std::span<double> node_out, std::span<double> incl_out,
                                      frames_detail::VectorVariant variant) const noexcept {
    // The identity keeps its scalar shortcut.
    if (route_ == Route::identity) variant = frames_detail::VectorVariant::scalar;
    frames_detail::OrbitTurn turn{};
    for (int j = 0; j < 3; ++j) {
        for (int k = 0; k < 3; ++k) turn.m[j][k] = matrix_.m[j][k];
    }
    // P and Q on the from-ecliptic (an obliquity of 0), read back on the
    // to-ecliptic; for the dialogue's conversion on the FK4 equator, turned
    // to the FK5 one and read back against the J2000 ecliptic.
    turn.from_cos = std::cos(0.0);
    turn.from_sin = std::sin(0.0);
    turn.read_back = frames_detail::OrbitReadBack::pole;
    if (route_ == Route::fk4_to_fk5_elements) {
        for (int j = 0; j < 3; ++j) {
            for (int k = 0; k < 3; ++k) turn.m[j][k] = fk4_to_fk5_matrix.m[j][k];
        }
        turn.from_cos = std::cos(obliquity_1950_deg * radians_per_degree);
        turn.from_sin = std::sin(obliquity_1950_deg * radians_per_degree);
        turn.read_back = frames_detail::OrbitReadBack::dialogue;
        turn.to_cos = std::cos(obliquity_2000_deg * radians_per_degree);
        turn.to_sin = std::sin(obliquity_2000_deg * radians_per_degree);
    }
    frames_detail::turn_orbits(variant, turn, omega.data(), node.data(), incl.data(), omega_out.data(),
                               node_out.data(), incl_out.data(), omega.size(), turn_one_orbit, this);
}

}  // namespace eqconv
