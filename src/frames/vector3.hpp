// Small vector helpers on ERFA-layout arrays that take const inputs (ERFA's
// own routines take non-const pointers).
#pragma once

namespace eqconv::frames_detail {

// out = r v, each row summed in column order.  out must not be v.
inline void rotate(const double r[3][3], const double v[3], double out[3]) {
    for (int j = 0; j < 3; ++j) {
        out[j] = r[j][0] * v[0] + r[j][1] * v[1] + r[j][2] * v[2];
    }
}

// out = a x b.  out must be neither a nor b.
inline void cross(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

}  // namespace eqconv::frames_detail
