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
    typename Lanes::V dot = L::mul(r[0], L::set1(t.e_terms[0]));
    for (int k = 1; k < 3; ++k) dot = L::add(dot, L::mul(r[k], L::set1(t.e_terms[k])));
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
// and libmvec's sin, cos, asin, atan2.  Returned: the lanes a block leaves
// to the scalar path, one bit each, those given outside the turn's ranges
// and those that land near a pole.  Inlined into turn_all's loop, which
// keeps the kernel's work in registers (a call per block cost 5 to 10% on
// the routes through B1950).
struct LaneBits {
    unsigned outside;
    unsigned near_a_pole;
};

template <class Lanes>
[[gnu::always_inline]] inline LaneBits turn_lanes(const BlockTurn& t, const double* a_in, const double* b_in,
                                                  typename Lanes::V& first, typename Lanes::V& second) {
    using L = Lanes;
    using V = typename L::V;
    const V zero = L::set1(0.0);
    const V scale = L::set1(radians_per_degree);
    const V ra = L::load(a_in);
    const V dec = L::load(b_in);
    // A NaN fails every comparison: it is outside.
    const auto ordinary = L::both(L::both(L::ge(ra, L::set1(t.a_low)), L::le(ra, L::set1(t.a_high))),
                                  L::both(L::ge(dec, L::set1(t.b_low)), L::le(dec, L::set1(t.b_high))));
    const V a = L::mul(ra, scale);
    const V d = L::mul(dec, scale);
    const V cos_d = L::cos(d);
    V v[3] = {L::mul(L::cos(a), cos_d), L::mul(L::sin(a), cos_d), L::sin(d)};
    if (t.e_terms_step == ETerms::removed_first) {
        // A + (-dot) r0, as eraPpsp forms it, is A - dot r0 to the bit.
        const V dot = dot_e_terms<L>(t, v);
        for (int k = 0; k < 3; ++k) {
            const V p = L::sub(L::set1(t.e_terms[k]), L::mul(dot, v[k]));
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
        // eraC2s: theta = atan2(y, x), phi = atan2(z, sqrt(x^2 + y^2)) (each
        // 0 where its arguments are); then degrees, the first wrapped into
        // [0, 360) (for |theta| <= 180 the fmod of the scalar code changes
        // nothing), the second limited to [-90, 90], -0 made +0.  The lanes
        // kept here lie at least 0.57 degree from a pole (|z| <= 0.99995,
        // the others are redone by the scalar path), where x^2 + y^2 > 0 and
        // phi is asin(z / |w|): an ulp of z / |w| moves it by at most 100
        // ulp (1 / sqrt(1 - z^2)), 1e-14 radian.  An arc sine costs less
        // than an arc tangent of two arguments.  After a rotation alone |w|
        // is 1 to an ulp or two and phi is asin(z).  Where the E-terms are
        // removed or added (and the FK4 to FK5 matrices, with their
        // fictitious proper motion, are not quite orthogonal) |w|^2 = 1 + e,
        // |e| about 1e-10 on the sphere, which asin(z)
        // would carry into delta (1e-7 degree near the pole limit): there z
        // is multiplied by 1 / |w| = 1 - e/2 + 3e^2/8, whose next term
        // (5e^3/16) stays below an ulp while |e| < 1e-5.
        const V to_degrees = L::set1(degrees_per_radian);
        V z = w[2];
        if (t.e_terms_step != ETerms::none) {
            const V delta = L::sub(L::add(L::add(L::mul(w[0], w[0]), L::mul(w[1], w[1])), L::mul(w[2], w[2])),
                                   L::set1(1.0));
            const V inverse =
                L::sub(L::set1(1.0), L::mul(delta, L::sub(L::set1(0.5), L::mul(delta, L::set1(0.375)))));
            z = L::mul(z, inverse);
        }
        first = L::mul(L::atan2(w[1], w[0]), to_degrees);
        first = L::blend(L::lt(first, zero), first, L::add(first, full_turn));
        first = L::blend(L::ge(first, full_turn), first, L::sub(first, full_turn));
        first = L::add(first, zero);
        second = L::mul(L::asin(z), to_degrees);
        second = L::min(L::max(second, L::set1(-90.0)), L::set1(90.0));
        second = L::add(second, zero);
    }
    const unsigned all = (1u << L::width) - 1u;
    return {L::bits(ordinary) ^ all, L::bits(L::gt(L::abs(w[2]), L::set1(near_pole)))};
}

// false when t.refuse_outside and a direction was given outside the ranges
// (the outputs then partly written).
template <class Lanes>
bool turn_all(const BlockTurn& t, const double* a, const double* b, double* a_out, double* b_out, std::size_t n,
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
        const LaneBits bits = turn_lanes<L>(t, a + i, b + i, first, second);
        if (bits.outside != 0 && t.refuse_outside) return false;
        const unsigned lanes = bits.outside | bits.near_a_pole;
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
        const LaneBits bits = turn_lanes<L>(t, in_a, in_b, first, second);
        const unsigned given = (1u << count) - 1u;
        if ((bits.outside & given) != 0 && t.refuse_outside) return false;
        const unsigned lanes = (bits.outside | bits.near_a_pole) & given;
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
    return true;
}

}  // namespace
}  // namespace eqconv::frames_detail
