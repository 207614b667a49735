// The block kernel of orbit_blocks.hpp, written once over the lanes of a
// variant (avx2_lanes.hpp, avx512_lanes.hpp) and included by the one file of
// each variant, which is built for its instruction set.  Everything here has
// internal linkage, so no code built for AVX2 or AVX-512 can be picked by
// the linker for a caller without it.
#pragma once

#include "frames/orbit_blocks.hpp"

#include <eqconv/rotation.hpp>

#include <cmath>
#include <cstddef>

namespace eqconv::frames_detail {
namespace {

// An angle in [-360, 360] degrees into [0, 360) as wrap_degrees
// (angle_range.hpp) brings it there (its fmod changes nothing in that
// range), -0 made +0.
template <class Lanes>
typename Lanes::V wrapped(typename Lanes::V angle) {
    using L = Lanes;
    const typename L::V full_turn = L::set1(360.0);
    angle = L::blend(L::lt(angle, L::set1(0.0)), angle, L::add(angle, full_turn));
    angle = L::blend(L::ge(angle, full_turn), angle, L::sub(angle, full_turn));
    return L::add(angle, L::set1(0.0));
}

// One block of orbits: the results in omega, node, incl; the bits of the
// lanes the scalar path must redo.  The expressions are the scalar code's,
// written out in its order (orbit_vectors, rotate, then
// elements_from_vectors or orbit_angles).
template <class Lanes>
unsigned turn_orbit_lanes(const OrbitTurn& t, const double* omega_in, const double* node_in, const double* incl_in,
                          typename Lanes::V& omega, typename Lanes::V& node, typename Lanes::V& incl) {
    using L = Lanes;
    using V = typename L::V;
    const V zero = L::set1(0.0);
    const V to_rad = L::set1(radians_per_degree);
    const V w_deg = L::load(omega_in);
    const V n_deg = L::load(node_in);
    const V i_deg = L::load(incl_in);
    const V turn_limit = L::set1(720.0);
    const unsigned ordinary = L::bits(L::both(L::both(L::le(L::abs(w_deg), turn_limit), L::le(L::abs(n_deg), turn_limit)),
                                              L::both(L::ge(i_deg, zero), L::le(i_deg, L::set1(180.0)))));

    // orbit_vectors.
    const V w = L::mul(w_deg, to_rad);
    const V n = L::mul(n_deg, to_rad);
    const V i = L::mul(i_deg, to_rad);
    const V ce = L::set1(t.from_cos);
    const V se = L::set1(t.from_sin);
    const V cw = L::cos(w);
    const V sw = L::sin(w);
    const V cn = L::cos(n);
    const V sn = L::sin(n);
    const V ci = L::cos(i);
    const V si = L::sin(i);
    const V a = L::add(L::mul(cw, sn), L::mul(L::mul(sw, cn), ci));
    const V b = L::sub(L::mul(L::mul(cw, cn), ci), L::mul(sw, sn));
    const V sw_si = L::mul(sw, si);
    const V cw_si = L::mul(cw, si);
    const V before_p[3] = {L::sub(L::mul(cw, cn), L::mul(L::mul(sw, sn), ci)),
                           L::sub(L::mul(a, ce), L::mul(sw_si, se)), L::add(L::mul(a, se), L::mul(sw_si, ce))};
    const V before_q[3] = {L::sub(L::mul(L::neg(sw), cn), L::mul(L::mul(cw, sn), ci)),
                           L::sub(L::mul(b, ce), L::mul(cw_si, se)), L::add(L::mul(b, se), L::mul(cw_si, ce))};

    // rotate.
    V p[3];
    V q[3];
    for (int j = 0; j < 3; ++j) {
        const V mj0 = L::set1(t.m[j][0]);
        const V mj1 = L::set1(t.m[j][1]);
        const V mj2 = L::set1(t.m[j][2]);
        p[j] = L::add(L::add(L::mul(mj0, before_p[0]), L::mul(mj1, before_p[1])), L::mul(mj2, before_p[2]));
        q[j] = L::add(L::add(L::mul(mj0, before_q[0]), L::mul(mj1, before_q[1])), L::mul(mj2, before_q[2]));
    }

    const V small = L::set1(orbit_small_sine);
    unsigned ill_conditioned = 0;
    if (t.read_back == OrbitReadBack::pole) {
        // elements_from_vectors.  The node's direction n = (cos node, sin
        // node, 0) is taken as (-h_y, h_x, 0), which is |h_xy| n: omega is
        // an arc tangent of two components along n and h x n, which that
        // factor does not change.
        const V h0 = L::sub(L::mul(p[1], q[2]), L::mul(p[2], q[1]));
        const V h1 = L::sub(L::mul(p[2], q[0]), L::mul(p[0], q[2]));
        const V h2 = L::sub(L::mul(p[0], q[1]), L::mul(p[1], q[0]));
        const V sin_incl = L::sqrt(L::add(L::mul(h0, h0), L::mul(h1, h1)));
        ill_conditioned = L::bits(L::lt(sin_incl, small));
        const V incl_rad = L::atan2(sin_incl, h2);
        const V node_rad = L::atan2(h0, L::neg(h1));
        const V n0 = L::neg(h1);
        const V n1 = h0;
        // m = h x n with n_z = 0.
        const V m0 = L::neg(L::mul(h2, n1));
        const V m1 = L::mul(h2, n0);
        const V m2 = L::sub(L::mul(h0, n1), L::mul(h1, n0));
        const V along_m = L::add(L::add(L::mul(p[0], m0), L::mul(p[1], m1)), L::mul(p[2], m2));
        const V along_n = L::add(L::mul(p[0], n0), L::mul(p[1], n1));
        const V omega_rad = L::atan2(along_m, along_n);
        const V to_degrees = L::set1(degrees_per_radian);
        omega = wrapped<L>(L::mul(omega_rad, to_degrees));
        node = wrapped<L>(L::mul(node_rad, to_degrees));
        incl = L::add(L::min(L::mul(incl_rad, to_degrees), L::set1(180.0)), zero);
    } else {
        // orbit_angles for the obliquity (to_cos, to_sin), then each angle
        // in [0, 360).
        const V two_pi = L::set1(2.0 * std::acos(-1.0));
        const auto positive = [&](V angle) { return L::blend(L::lt(angle, zero), angle, L::add(angle, two_pi)); };
        const V ce2 = L::set1(t.to_cos);
        const V se2 = L::set1(t.to_sin);
        const V s = L::sub(L::mul(p[2], ce2), L::mul(p[1], se2));
        const V c = L::sub(L::mul(q[2], ce2), L::mul(q[1], se2));
        // The cosine and sine of omega and the sine of the node are taken
        // from the components their arc tangents are taken of (where the
        // scalar code takes them of the angles: the same to rounding).
        const V omega_rad = positive(L::atan2(s, c));
        const V sin_of_pole = L::sqrt(L::add(L::mul(s, s), L::mul(c, c)));
        const V cw2 = L::div(c, sin_of_pole);
        const V sw2 = L::div(s, sin_of_pole);
        const V sin_node = L::div(L::sub(L::mul(p[1], cw2), L::mul(q[1], sw2)), ce2);
        const V cos_node = L::sub(L::mul(p[0], cw2), L::mul(q[0], sw2));
        const V node_rad = positive(L::atan2(sin_node, cos_node));
        const V sn2 = L::div(sin_node, L::sqrt(L::add(L::mul(sin_node, sin_node), L::mul(cos_node, cos_node))));
        // The scalar code divides by sw2 and sn2 where both are at least
        // 1e-6; every lane left here has them above orbit_small_sine.
        const V sin_incl = L::div(s, sw2);
        const V cos_incl = L::div(L::neg(L::add(L::mul(q[0], cw2), L::mul(p[0], sw2))), sn2);
        const V incl_rad = positive(L::atan2(sin_incl, cos_incl));
        ill_conditioned = L::bits(L::lt(sin_of_pole, small)) | L::bits(L::lt(L::abs(sw2), small)) |
                          L::bits(L::lt(L::abs(sn2), small));
        omega = wrapped<L>(L::div(omega_rad, to_rad));
        node = wrapped<L>(L::div(node_rad, to_rad));
        incl = L::add(L::div(incl_rad, to_rad), zero);
    }
    const unsigned all = (1u << L::width) - 1u;
    return ill_conditioned | (ordinary ^ all);
}

template <class Lanes>
void turn_all_orbits(const OrbitTurn& t, const double* omega_in, const double* node_in, const double* incl_in,
                     double* omega_out, double* node_out, double* incl_out, std::size_t n, ScalarOrbit scalar,
                     const void* context) {
    using L = Lanes;
    using V = typename L::V;
    constexpr std::size_t width = L::width;
    // The lanes to redo from the inputs kept, in case the outputs are the
    // inputs.
    const auto redo = [&](unsigned lanes, const double (&kept)[3][width], std::size_t first, std::size_t count) {
        for (std::size_t lane = 0; lane < count; ++lane) {
            if ((lanes >> lane & 1u) != 0) {
                scalar(context, kept[0][lane], kept[1][lane], kept[2][lane], omega_out + first + lane,
                       node_out + first + lane, incl_out + first + lane);
            }
        }
    };
    std::size_t k = 0;
    for (; k + width <= n; k += width) {
        V omega;
        V node;
        V incl;
        const unsigned lanes = turn_orbit_lanes<L>(t, omega_in + k, node_in + k, incl_in + k, omega, node, incl);
        double kept[3][width];
        if (lanes != 0) {
            L::store(kept[0], L::load(omega_in + k));
            L::store(kept[1], L::load(node_in + k));
            L::store(kept[2], L::load(incl_in + k));
        }
        L::store(omega_out + k, omega);
        L::store(node_out + k, node);
        L::store(incl_out + k, incl);
        if (lanes != 0) redo(lanes, kept, k, width);
    }
    if (k < n) {
        // The last few, in lanes of their own.
        const std::size_t count = n - k;
        double kept[3][width] = {};
        for (std::size_t j = 0; j < count; ++j) {
            kept[0][j] = omega_in[k + j];
            kept[1][j] = node_in[k + j];
            kept[2][j] = incl_in[k + j];
        }
        V omega;
        V node;
        V incl;
        const unsigned lanes = turn_orbit_lanes<L>(t, kept[0], kept[1], kept[2], omega, node, incl);
        double out[3][width];
        L::store(out[0], omega);
        L::store(out[1], node);
        L::store(out[2], incl);
        for (std::size_t j = 0; j < count; ++j) {
            omega_out[k + j] = out[0][j];
            node_out[k + j] = out[1][j];
            incl_out[k + j] = out[2][j];
        }
        if (lanes != 0) redo(lanes, kept, k, count);
    }
}

}  // namespace
}  // namespace eqconv::frames_detail
