// eqconv/rotation.hpp: directions and rotations in three dimensions.
//
// A direction is a unit vector of Cartesian components; a rotation is a 3x3
// matrix.  Every frame change of the library is one of these, so that a
// conversion built once for two epochs is applied to any number of values
// without building it again.
#pragma once

#include <array>

namespace eqconv {

// Components x, y, z.  For an equatorial frame: x toward the equinox, y
// toward right ascension 90 degrees, z toward the north pole.  For an
// ecliptic frame: x toward the equinox, z toward the north ecliptic pole.
using Vector3 = std::array<double, 3>;

// Degrees to radians and back: pi / 180 and 180 / pi rounded to double,
// the values of ERFA's ERFA_DD2R and ERFA_DR2D (pi / 180 is also what
// arccos(-1) / 180 gives in double arithmetic).
inline constexpr double radians_per_degree = 1.745329251994329576923691e-2;
inline constexpr double degrees_per_radian = 57.29577951308232087679815;

// m[j][k] is row j, column k.
struct Matrix3 {
    double m[3][3];
};

// rotate: m applied to v.  Row j is summed in column order,
//   r[j] = m[j][0] v[0] + m[j][1] v[1] + m[j][2] v[2],
// and all three components are formed before any is stored, so that the
// result is the same, bit for bit, as the expressions written out.
Vector3 rotate(const Matrix3& m, const Vector3& v);

// cross: a x b, each component as a[j] b[k] - a[k] b[j].
Vector3 cross(const Vector3& a, const Vector3& b);

// transpose: the inverse of a rotation matrix.
Matrix3 transpose(const Matrix3& m);

// multiply: a b, the rotation that applies b first, then a.
Matrix3 multiply(const Matrix3& a, const Matrix3& b);

// identity_matrix: the rotation that changes nothing.
inline constexpr Matrix3 identity_matrix{{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}};

}  // namespace eqconv
