// Orbital elements turned in blocks with glibc's vector trigonometric
// functions (libmvec), four orbits at a time with AVX2 or eight with
// AVX-512, chosen at run time as for the directions of vector_blocks.hpp.
// Used by the span form of EclipticTransform::elements; the scalar
// elements() stays the reference.
#pragma once

#include "frames/vector_blocks.hpp"

#include <cstddef>

namespace eqconv::frames_detail {

// How the turned P and Q are read back into omega, node, incl (degrees):
//   pole:     as elements_from_vectors (orbit_vectors.hpp): incl from the
//             pole h = P x Q, the node from z x h, omega from that node;
//   dialogue: as the core's orbit_angles (eqconv/elements.hpp) for an
//             ecliptic of obliquity (to_cos, to_sin) on the equator P and Q
//             are given in, each angle then brought into [0, 360).
enum class OrbitReadBack { pole, dialogue };

// One turn of orbits: P and Q built from the elements as orbit_vectors
// builds them for the obliquity (from_cos, from_sin) (1 and 0: on the
// ecliptic itself), turned by m, read back.
struct OrbitTurn {
    double m[3][3];
    double from_cos;
    double from_sin;
    OrbitReadBack read_back;
    double to_cos;
    double to_sin;
};

// The scalar path for one orbit (degrees, as given).
using ScalarOrbit = void (*)(const void* context, double omega, double node, double incl, double* omega_out,
                             double* node_out, double* incl_out);

// Below this sine of the turned inclination (i within 0.57 degree of 0 or
// 180), and of the dialogue's new omega or node (within 0.57 degree of 0 or
// 180, where its inclination divides by them), the reading back is
// ill-conditioned: the ulp or so by which the vector functions differ from
// the scalar ones is magnified by up to 1 / 0.01, and the lane takes the
// scalar path (which also holds the scalar code's own thresholds: the node
// put at the equinox below sin i = 1e-14, the dialogue's pole below 1e-6).
inline constexpr double orbit_small_sine = 0.01;

// turn_orbits: the n orbits (omega[k], node[k], incl[k]) into the outputs
// (which may be the inputs themselves) with variant v, which must be
// available.  Each lane as the scalar code does it: the products and sums
// in the scalar order, no fused multiply-add, the sines, cosines and arc
// tangents libmvec's; where the scalar code takes the cosine or sine of an
// angle it has just taken as an arc tangent (the pole read-back's node, the
// dialogue's omega and node), the kernel takes the two components divided
// by their length (the same to rounding; for the pole read-back the length
// is left out, as omega's arc tangent does not change by it).  Handed to `scalar`:
// an orbit given with |omega| or |node| > 720 or incl outside [0, 180], a
// NaN, a turned orbit within 0.57 degree of the ecliptic (either way), and
// for the dialogue's read-back one whose new omega or node lies within 0.57
// degree of 0 or 180.  With v scalar, `scalar` for every orbit.
void turn_orbits(VectorVariant v, const OrbitTurn& turn, const double* omega, const double* node, const double* incl,
                 double* omega_out, double* node_out, double* incl_out, std::size_t n, ScalarOrbit scalar,
                 const void* context) noexcept;

// The kernels of each variant, in files built for their instruction set.
void turn_orbits_avx2(const OrbitTurn& turn, const double* omega, const double* node, const double* incl,
                      double* omega_out, double* node_out, double* incl_out, std::size_t n, ScalarOrbit scalar,
                      const void* context) noexcept;
void turn_orbits_avx512(const OrbitTurn& turn, const double* omega, const double* node, const double* incl,
                        double* omega_out, double* node_out, double* incl_out, std::size_t n, ScalarOrbit scalar,
                        const void* context) noexcept;

}  // namespace eqconv::frames_detail
