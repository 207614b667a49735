// Directions turned in blocks with glibc's vector trigonometric functions
// (libmvec), four at a time with AVX2 or eight with AVX-512, chosen at run
// time from what the processor has.  Used by the span forms of the
// transforms; the scalar routines stay the reference.
#pragma once

#include <cstddef>

namespace eqconv::frames_detail {

// The instruction sets a block can be turned with, from the slowest.
enum class VectorVariant { scalar, avx2, avx512 };

// How a turned direction (x, y, z) is read back into two angles in degrees:
//   newcomb:   as rotate_ra_dec reads it: atan2(y, x) / (pi / 180), plus
//              360 once if negative; asin(z limited to [-1, 1]) / (pi / 180).
//   spherical: as ERFA's eraC2s, then degrees: the first angle wrapped into
//              [0, 360), the second limited to [-90, 90], -0 made +0 (the
//              second taken as the arc sine of z / |r|, the same angle away
//              from the poles).
enum class ReadBack { newcomb, spherical };

// What a turn does with the E-terms of aberration A of the FK4 catalogue:
//   none;
//   removed_first: from the direction r0 before the matrix, as eraFk45z
//     removes them (p = A - (r0 . A) r0, r0 - p);
//   added_last: to the turned direction r1 after the matrix, as eraFk524
//     adds them to a position with no motion (one iteration:
//     p1 = r1 + (|r1| A - (r1 . A) r1), then r1 + (|p1| A - (r1 . A) r1)).
enum class ETerms { none, removed_first, added_last };

// One turn: the direction, the E-terms removed if so, the matrix m, the
// E-terms added if so, the reading back.  The lanes take the directions
// given with a in [a_low, a_high] and b in [b_low, b_high] (at most 720 and
// 90 from 0); the others, and a NaN, go to the scalar path, or, with
// refuse_outside, end the turn.
struct BlockTurn {
    double m[3][3];
    ETerms e_terms_step;
    double e_terms[3];
    ReadBack read_back;
    double a_low;
    double a_high;
    double b_low;
    double b_high;
    bool refuse_outside;
};

// The scalar path for one direction (a, b in degrees, as given), called for
// the directions a block cannot turn to within 1e-11 degree.
using ScalarTurn = void (*)(const void* context, double a, double b, double* a_out, double* b_out);

// Whether this build and this processor can turn blocks with v (scalar
// always), and the fastest variant that can.
bool variant_available(VectorVariant v) noexcept;
VectorVariant best_variant() noexcept;

// turn_blocks: the n directions (a[k], b[k]) into a_out, b_out (which may be
// a and b themselves) with variant v, which must be available and not
// scalar.  Each lane as the scalar code does it: the products and sums in
// the scalar order, no fused multiply-add, only the sines, cosines and arc
// tangents libmvec's (within 4 ulp by glibc's tables).  Handed to `scalar`:
// a direction that lands within 0.57 degree of a pole (|z| > 0.99995, where
// an ulp of z moves the second angle by up to 1e-6 degree through the arc
// sine and the first by an ulp divided by its cosine), one given outside
// the turn's ranges (by default |a| > 720 or |b| > 90), and a NaN.  Returns
// false, with the outputs partly written, as soon as it meets a direction
// outside the ranges when turn.refuse_outside; true otherwise.
bool turn_blocks(VectorVariant v, const BlockTurn& turn, const double* a, const double* b, double* a_out,
                 double* b_out, std::size_t n, ScalarTurn scalar, const void* context) noexcept;

// The kernels of each variant, in files built for their instruction set.
bool turn_blocks_avx2(const BlockTurn& turn, const double* a, const double* b, double* a_out, double* b_out,
                      std::size_t n, ScalarTurn scalar, const void* context) noexcept;
bool turn_blocks_avx512(const BlockTurn& turn, const double* a, const double* b, double* a_out, double* b_out,
                        std::size_t n, ScalarTurn scalar, const void* context) noexcept;

}  // namespace eqconv::frames_detail

#include <eqconv/frames.hpp>

#include <span>

namespace eqconv::frames_detail {

// The span forms with a variant chosen by the caller (the library's tests run
// each available variant, so that AVX2 stays tested on AVX-512 machines).
// An unavailable variant must not be asked for.
struct VariantAccess {
    static void apply(const PositionTransform& t, VectorVariant v, std::span<const double> ra,
                      std::span<const double> dec, std::span<double> ra_out, std::span<double> dec_out) {
        t.apply_with(ra, dec, ra_out, dec_out, v);
    }
    static bool apply_in_range(const PositionTransform& t, VectorVariant v, std::span<const double> ra,
                               std::span<const double> dec, std::span<double> ra_out, std::span<double> dec_out) {
        return t.turn_spans(ra, dec, ra_out, dec_out, v, true);
    }
    static void apply(const EquatorToEcliptic& t, VectorVariant v, std::span<const double> ra,
                      std::span<const double> dec, std::span<double> lon_out, std::span<double> lat_out) {
        t.apply_with(ra, dec, lon_out, lat_out, v);
    }
    static void direction(const EclipticTransform& t, VectorVariant v, std::span<const double> lon,
                          std::span<const double> lat, std::span<double> lon_out, std::span<double> lat_out) {
        t.direction_with(lon, lat, lon_out, lat_out, v);
    }
    static void solar_longitude(const EclipticTransform& t, VectorVariant v, std::span<const double> longitude,
                                std::span<double> out) {
        t.solar_longitude_with(longitude, out, v);
    }
    static void elements(const EclipticTransform& t, VectorVariant v, std::span<const double> omega,
                         std::span<const double> node, std::span<const double> incl, std::span<double> omega_out,
                         std::span<double> node_out, std::span<double> incl_out) {
        t.elements_with(omega, node, incl, omega_out, node_out, incl_out, v);
    }
};

// A turn by the matrix m read back as ERFA's eraC2s, with no E-terms, the
// directions outside |a| <= 720, |b| <= 90 to the scalar path.
BlockTurn spherical_turn(const Matrix3& m) noexcept;

}  // namespace eqconv::frames_detail
