// The block kernel of vector_blocks.hpp, written once over the lanes of a
// variant (four doubles in a ymm register, eight in a zmm register) and
// included by the one file of each variant, which is built for its
// instruction set.  Everything here has internal linkage, so no code built
// for AVX2 or AVX-512 can be picked by the linker for a caller without it.
//
// The lane types are passed to and from libmvec in registers only when the
// file is compiled for the instruction set (-mavx2, -mavx512f): clang++
// chooses how a vector argument is passed from the flags of the file, not
// from a target attribute on the declaration, and passed them on the stack
// where libmvec reads ymm0 and ymm1.
#pragma once

#include "frames/vector_blocks.hpp"

#include <eqconv/rotation.hpp>

#include <cstddef>

namespace eqconv::frames_detail {
namespace {

// Beyond this |z| the turned direction is within 0.57 degree of a pole.
constexpr double near_pole = 0.99995;

// r . A, the sum in ERFA's order (eraPdp).
template <class Lanes>
typename Lanes::V dot_e_terms(const BlockTurn& t, const typename Lanes::V (&r)[3]) {
    using L = Lanes;
    typename Lanes::V dot = L::set1(0.0);
    for (int k = 0; k < 3; ++k) dot = L::add(dot, L::mul(r[k], L::set1(t.e_terms[k])));
    return dot;
}

// |r| as eraPm computes it.
template <class Lanes>
typename Lanes::V length_of(const typename Lanes::V (&r)[3]) {
    using L = Lanes;
    return L::sqrt(L::add(L::add(L::mul(r[0], r[0]), L::mul(r[1], r[1])), L::mul(r[2], r[2])));
}

// Lanes: the lane type V with `width` doubles, its mask type M, and set1,
// load, store, add, sub, mul, div, sqrt, min, max, neg, the comparisons
// lt, le, gt, eq, ge (ordered, quiet), blend(m, a, b) (b where m), bits(m),
// and libmvec's sin, cos, asin, atan2.
template <class Lanes>
unsigned turn_lanes(const BlockTurn& t, const double* a_in, const double* b_in, typename Lanes::V& first,
                    typename Lanes::V& second) {
    using L = Lanes;
    using V = typename L::V;
    const V zero = L::set1(0.0);
    const V scale = L::set1(radians_per_degree);
    const V ra = L::load(a_in);
    const V dec = L::load(b_in);
    const auto ordinary = L::both(L::le(L::abs(ra), L::set1(720.0)), L::le(L::abs(dec), L::set1(90.0)));
    const V a = L::mul(ra, scale);
    const V d = L::mul(dec, scale);
    const V cos_d = L::cos(d);
    V v[3] = {L::mul(L::cos(a), cos_d), L::mul(L::sin(a), cos_d), L::sin(d)};
    if (t.e_terms_step == ETerms::removed_first) {
        const V minus_dot = L::neg(dot_e_terms<L>(t, v));
        for (int k = 0; k < 3; ++k) {
            const V p = L::add(L::set1(t.e_terms[k]), L::mul(minus_dot, v[k]));
            v[k] = L::sub(v[k], p);
        }
    }
    V w[3];
    for (int j = 0; j < 3; ++j) {
        const V sum = L::add(L::mul(L::set1(t.m[j][0]), v[0]), L::mul(L::set1(t.m[j][1]), v[1]));
        w[j] = L::add(sum, L::mul(L::set1(t.m[j][2]), v[2]));
    }
    if (t.e_terms_step == ETerms::added_last) {
        // eraFk524's two steps, with its products and sums in its order:
        // the second scales A by the length of the first's result.
        const V dot = dot_e_terms<L>(t, w);
        const auto add_scaled = [&](V length, V (&p)[3]) {
            for (int k = 0; k < 3; ++k) {
                p[k] = L::add(w[k], L::sub(L::mul(length, L::set1(t.e_terms[k])), L::mul(dot, w[k])));
            }
        };
        V p[3];
        add_scaled(length_of<L>(w), p);
        add_scaled(length_of<L>(p), w);
    }
    const V full_turn = L::set1(360.0);
    if (t.read_back == ReadBack::newcomb) {
        first = L::div(L::atan2(w[1], w[0]), scale);
        first = L::blend(L::lt(first, zero), first, L::add(first, full_turn));
        const V z = L::min(L::max(w[2], L::set1(-1.0)), L::set1(1.0));
        second = L::div(L::asin(z), scale);
    } else {
        // eraC2s: theta = 0 where x^2 + y^2 = 0, atan2(y, x) elsewhere;
        // phi = 0 where z = 0, atan2(z, sqrt(x^2 + y^2)) elsewhere.  Then
        // degrees, the first wrapped into [0, 360) (for |theta| <= 180 the
        // fmod of the scalar code changes nothing), the second limited to
        // [-90, 90], and -0 made +0.
        const V to_degrees = L::set1(degrees_per_radian);
        const V d2 = L::add(L::mul(w[0], w[0]), L::mul(w[1], w[1]));
        V theta = L::atan2(w[1], w[0]);
        theta = L::blend(L::eq(d2, zero), theta, zero);
        V phi = L::atan2(w[2], L::sqrt(d2));
        phi = L::blend(L::eq(w[2], zero), phi, zero);
        first = L::mul(theta, to_degrees);
        first = L::blend(L::lt(first, zero), first, L::add(first, full_turn));
        first = L::blend(L::ge(first, full_turn), first, L::sub(first, full_turn));
        first = L::add(first, zero);
        second = L::mul(phi, to_degrees);
        second = L::min(L::max(second, L::set1(-90.0)), L::set1(90.0));
        second = L::add(second, zero);
    }
    const unsigned all = (1u << L::width) - 1u;
    const unsigned near_a_pole = L::bits(L::gt(L::abs(w[2]), L::set1(near_pole)));
    return near_a_pole | (L::bits(ordinary) ^ all);
}

template <class Lanes>
void turn_all(const BlockTurn& t, const double* a, const double* b, double* a_out, double* b_out, std::size_t n,
              ScalarTurn scalar, const void* context) {
    using L = Lanes;
    constexpr std::size_t width = L::width;
    // A lane to redo from the inputs kept, in case the outputs are the inputs.
    const auto redo = [&](unsigned lanes, const double* kept_a, const double* kept_b, std::size_t first,
                          std::size_t count) {
        for (std::size_t lane = 0; lane < count; ++lane) {
            if ((lanes >> lane & 1u) != 0) scalar(context, kept_a[lane], kept_b[lane], a_out + first + lane,
                                                  b_out + first + lane);
        }
    };
    std::size_t i = 0;
    for (; i + width <= n; i += width) {
        typename L::V first;
        typename L::V second;
        const unsigned lanes = turn_lanes<L>(t, a + i, b + i, first, second);
        double kept_a[width];
        double kept_b[width];
        if (lanes != 0) {
            L::store(kept_a, L::load(a + i));
            L::store(kept_b, L::load(b + i));
        }
        L::store(a_out + i, first);
        L::store(b_out + i, second);
        if (lanes != 0) redo(lanes, kept_a, kept_b, i, width);
    }
    if (i < n) {
        // The last few, in lanes of their own.
        const std::size_t count = n - i;
        double in_a[width] = {};
        double in_b[width] = {};
        for (std::size_t k = 0; k < count; ++k) {
            in_a[k] = a[i + k];
            in_b[k] = b[i + k];
        }
        typename L::V first;
        typename L::V second;
        const unsigned lanes = turn_lanes<L>(t, in_a, in_b, first, second);
        double out_a[width];
        double out_b[width];
        L::store(out_a, first);
        L::store(out_b, second);
        for (std::size_t k = 0; k < count; ++k) {
            a_out[i + k] = out_a[k];
            b_out[i + k] = out_b[k];
        }
        if (lanes != 0) redo(lanes, in_a, in_b, i, count);
    }
}

}  // namespace
}  // namespace eqconv::frames_detail
