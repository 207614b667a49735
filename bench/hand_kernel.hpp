// The hand-written vector kernel the library's span form is measured
// against: the same libmvec functions, no read-back rules, no check near the
// poles and no scalar path, the least such a loop can do.  Included by one
// file per instruction set, each built for it.
#pragma once

#include <eqconv/rotation.hpp>

#include <cstddef>

namespace eqconv::bench {

// r applied to the directions of (ra, dec) in degrees, read back with atan2
// and asin, alpha plus 360 where negative; with e_terms a vector subtracted
// first as in the FK4 to FK5 transformation.  n a multiple of the width.
template <class L>
void hand_kernel(const Matrix3& r, bool e_terms, const double* ra, const double* dec, double* ra_out,
                 double* dec_out, std::size_t n) {
    using V = typename L::V;
    const V scale = L::set1(radians_per_degree);
    const V e[3] = {L::set1(-1.62557e-6), L::set1(-0.31919e-6), L::set1(-0.13843e-6)};
    for (std::size_t i = 0; i < n; i += L::width) {
        const V a = L::mul(L::load(ra + i), scale);
        const V d = L::mul(L::load(dec + i), scale);
        const V cd = L::cos(d);
        V v[3] = {L::mul(L::cos(a), cd), L::mul(L::sin(a), cd), L::sin(d)};
        if (e_terms) {
            const V dot = L::add(L::add(L::mul(v[0], e[0]), L::mul(v[1], e[1])), L::mul(v[2], e[2]));
            for (int k = 0; k < 3; ++k) v[k] = L::add(L::sub(v[k], e[k]), L::mul(dot, v[k]));
        }
        V w[3];
        for (int j = 0; j < 3; ++j)
            w[j] = L::add(L::add(L::mul(L::set1(r.m[j][0]), v[0]), L::mul(L::set1(r.m[j][1]), v[1])),
                          L::mul(L::set1(r.m[j][2]), v[2]));
        V alpha = L::div(L::atan2(w[1], w[0]), scale);
        alpha = L::blend(L::lt(alpha, L::set1(0.0)), alpha, L::add(alpha, L::set1(360.0)));
        L::store(ra_out + i, alpha);
        L::store(dec_out + i, L::div(L::asin(w[2]), scale));
    }
}

// The kernel four at a time (AVX2) and eight at a time (AVX-512).
void hand_kernel_avx2(const Matrix3& r, bool e_terms, const double* ra, const double* dec, double* ra_out,
                      double* dec_out, std::size_t n);
void hand_kernel_avx512(const Matrix3& r, bool e_terms, const double* ra, const double* dec, double* ra_out,
                        double* dec_out, std::size_t n);

}  // namespace eqconv::bench
