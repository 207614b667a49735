/*
 * Small fixed-size algebra on 3-vectors and row-major 3x3 matrices, with results returned as new
 * values and arguments left unchanged.
 */
#include "eqconv/rotation.hpp"

namespace eqconv {

Vector3 rotate(const Matrix3& m, const Vector3& v) {
    const auto& a = m.m;
    return {a[0][0] * v[0] + a[0][1] * v[1] + a[0][2] * v[2],
            a[1][0] * v[0] + a[1][1] * v[1] + a[1][2] * v[2],
            a[2][0] * v[0] + a[2][1] * v[1] + a[2][2] * v[2]};
}

// Order matters: swapping a and b flips the sign.
Vector3 cross(const Vector3& a, const Vector3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// For a pure rotation this is also the inverse.
Matrix3 transpose(const Matrix3& m) {
    Matrix3 t{};
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k) t.m[j][k] = m.m[k][j];
    return t;
}

// Applying the product equals applying b first, then a.
Matrix3 multiply(const Matrix3& a, const Matrix3& b) {
    Matrix3 r{};
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k)
            r.m[j][k] = a.m[j][0] * b.m[0][k] + a.m[j][1] * b.m[1][k] + a.m[j][2] * b.m[2][k];
    return r;
}

}  // namespace eqconv
