// Positions turned by a rotation four at a time, with the trigonometric
// functions of glibc's vector math library (libmvec, AVX2): about eight
// times faster than one position at a time with the scalar functions.
//
// The arithmetic is the library's, step for step (eqconv::rotate_ra_dec for
// Newcomb's precession between plain years; ERFA's eraS2c and eraC2s with
// alpha wrapped into [0, 360) for the other rotations), only the sines,
// cosines and arc tangents are libmvec's, which differ from the scalar
// functions by an ulp or so.  The results therefore agree with
// PositionTransform::apply() to a few 1e-14 degree, except where the
// reading back is ill-conditioned: near a pole, where an ulp of the z
// component moves the declination by up to 1e-6 degree through asin and
// the right ascension by an ulp divided by cos(delta).  A position that
// lands within 0.57 degree of a pole (|z| > 0.99995) is therefore turned by
// apply() itself, so that every result agrees with apply()'s to 1e-11
// degree in each coordinate (alpha taken modulo 360: one may give 0 where
// the other gives a hair below 360).
//
// Used when the build has libmvec with the vector arc tangents (glibc
// 2.35 and later, x86-64: EQCONV_PYTHON_LIBMVEC) and the processor has
// AVX2 and FMA; otherwise available() is false and apply() of the transform
// is used for every position.
#pragma once

#include "eqconv/frames.hpp"

#include <cstddef>

namespace eqconv::python {

class VectorRotation {
public:
    // How a turned direction is read back, as the transform's apply() does.
    enum class ReadBack { newcomb, erfa };

    // Whether this build and this processor can do it.
    static bool available() noexcept;

    // transform: the one whose rotation() is `matrix`, for the positions near
    // a pole.  Both must outlive this object.
    VectorRotation(const PositionTransform& transform, const Matrix3& matrix, ReadBack read_back) noexcept
        : transform_(transform), matrix_(matrix), read_back_(read_back) {}

    // Turns n positions, degrees (alpha in [0, 360], delta in [-90, 90]),
    // into ra_out and dec_out.  Only when available().
    void apply(const double* ra, const double* dec, double* ra_out, double* dec_out, std::size_t n) const noexcept;

private:
    const PositionTransform& transform_;
    const Matrix3& matrix_;
    ReadBack read_back_;
};

}  // namespace eqconv::python
