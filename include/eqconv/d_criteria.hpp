// Orbit similarity: the D-criteria of meteor stream searches, between two
// orbits and over whole sets of orbits.
//
// Every orbit of one comparison must be given on one ecliptic and equinox:
// the distances mix angles measured from the node and the equinox, and two
// frames 50 years apart move the node by 0.7 degree.  Bring orbits to one
// equinox first (EclipticTransform, eqconv/frames.hpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <vector>

namespace eqconv {

// A heliocentric orbit: perihelion distance q (au), eccentricity e (any
// value >= 0, hyperbolic ones included), and the angles in degrees on the
// common ecliptic and equinox.
struct OrbitShape {
    double q_au;
    double e;
    double omega_deg;  // argument of perihelion
    double node_deg;   // longitude of the ascending node
    double incl_deg;   // inclination, 0 to 180
};

// A meteoroid at its encounter with the Earth, for D_N: the geocentric
// radiant (where the meteors come from, corrected for zenith attraction) in
// ecliptic longitude and latitude, degrees; the geocentric velocity Vg,
// km/s; and the solar longitude of the encounter, degrees; all on the
// common ecliptic and equinox.
struct Encounter {
    double radiant_lon_deg;
    double radiant_lat_deg;
    double vg_km_s;
    double sollong_deg;
};

// The Earth's mean orbital speed, km/s: the Gaussian gravitational constant
// times the astronomical unit, k au / day (0.01720209895 x 149597870.7 km
// / 86400 s).  U of D_N is Vg in this unit.
inline constexpr double earth_mean_orbital_speed_km_s = 29.784691829676934;

// The angle I between the two orbital planes and the difference Pi of the
// longitudes of perihelion measured from the planes' mutual node, as
// Southworth and Hawkins define them; shared by D_SH and D_H.
//
//   (2 sin(I/2))^2 = (2 sin((i_B - i_A)/2))^2
//                    + sin i_A sin i_B (2 sin((Omega_B - Omega_A)/2))^2,
//   Pi = omega_B - omega_A + 2 arcsin(cos((i_B + i_A)/2)
//                                     sin((Omega_B - Omega_A)/2) / cos(I/2)),
//   the arcsin taken with the opposite sign when |Omega_B - Omega_A| > 180
//   deg (Southworth and Hawkins 1963; the switch is the same as taking
//   Omega_B - Omega_A in (-180, 180]).  The argument of the arcsin is
//   limited to [-1, 1] against rounding.  For two orbits in the ecliptic
//   (i = 0) Pi is the difference of the longitudes of perihelion
//   omega + Omega, for two retrograde ones (i = 180) of omega - Omega;
//   where the planes are nearly opposite (I near 180) the arcsin, divided
//   by cos(I/2) near 0, is ill-conditioned, and D is then dominated by its
//   I term (4).
//
//   Evaluated through the sines and cosines of the half angles of omega,
//   Omega and i (sin(x - y) = sin x cos y - cos x sin y, and sin(Pi/2) from
//   sin(arc/2) = s, cos(arc/2) = sqrt(1 - s^2)), so that the routines over
//   sets compute them once per orbit and give the pair functions' numbers
//   bit for bit.  Where the arcsin's argument is near +-1 (equal
//   inclinations with nodes 180 deg apart) D_SH carries a rounding error of
//   up to about 1e-8, as the arcsin itself would.
//
//   Returns (2 sin(I/2))^2 and (2 sin(Pi/2))^2.
struct PlaneTerms {
    double plane;       // (2 sin(I/2))^2
    double perihelion;  // (2 sin(Pi/2))^2
};
PlaneTerms southworth_hawkins_terms(const OrbitShape& a, const OrbitShape& b) noexcept;

// d_southworth_hawkins: D_SH (Southworth and Hawkins 1963, Smithson.
// Contrib. Astrophys. 7, 261):
//   D_SH^2 = (e_B - e_A)^2 + (q_B - q_A)^2 + (2 sin(I/2))^2
//            + ((e_A + e_B)/2)^2 (2 sin(Pi/2))^2.
// Dimensionless (q in au).  Symmetric in A and B, 0 for identical orbits.
double d_southworth_hawkins(const OrbitShape& a, const OrbitShape& b) noexcept;

// d_drummond: D_D (Drummond 1981, Icarus 45, 545):
//   D_D^2 = ((e_B - e_A)/(e_B + e_A))^2 + ((q_B - q_A)/(q_B + q_A))^2
//           + (I/180)^2 + ((e_B + e_A)/2)^2 (theta/180)^2,
// I the angle between the orbital planes and theta the angle between the
// two directions of perihelion, both in degrees (0 to 180).  Drummond
// writes theta through the ecliptic longitude and latitude of perihelion,
// lambda = Omega + arctan(cos i tan omega), beta = arcsin(sin i sin omega);
// here I and theta are the angles between the unit vectors of the planes'
// poles and of the perihelia, atan2(|a x b|, a . b), which is the same
// angle without the quadrant of the arctangent to choose and stays sound at
// i = 0 and 180.  A term whose denominator is 0 (e_A = e_B = 0, or
// q_A = q_B = 0) is 0.
double d_drummond(const OrbitShape& a, const OrbitShape& b) noexcept;

// d_jopek: D_H, the hybrid of Jopek (1993, Icarus 106, 603): D_SH with
// Drummond's term for q:
//   D_H^2 = (e_B - e_A)^2 + ((q_B - q_A)/(q_B + q_A))^2 + (2 sin(I/2))^2
//           + ((e_A + e_B)/2)^2 (2 sin(Pi/2))^2.
double d_jopek(const OrbitShape& a, const OrbitShape& b) noexcept;

// d_valsecchi: D_N (Valsecchi, Jopek and Froeschle 1999, MNRAS 304, 743),
// from the geocentric velocity vector U in Opik's frame (x away from the
// Sun, y along the Earth's motion, z to the north ecliptic pole; U in units
// of the Earth's mean orbital speed, the Earth's orbit taken as circular),
// with weights w1 = w2 = w3 = 1:
//   U_x = U sin(theta) sin(phi), U_y = U cos(theta), U_z = U sin(theta) cos(phi),
//   D_N^2 = (U_B - U_A)^2 + w1 (cos theta_B - cos theta_A)^2 + dxi^2,
//   dxi^2 = min(w2 dphi_I^2 + w3 dlambda_I^2, w2 dphi_II^2 + w3 dlambda_II^2),
//   dphi_I = 2 sin((phi_B - phi_A)/2), dphi_II = 2 sin((180 + phi_B - phi_A)/2),
//   dlambda_I = 2 sin((lambda_B - lambda_A)/2),
//   dlambda_II = 2 sin((180 + lambda_B - lambda_A)/2),
// lambda the solar longitude of the encounter (the Earth's longitude,
// lambda + 180, gives the same differences).  The meteoroid's velocity is
// -Vg towards the radiant.
double d_valsecchi(const Encounter& a, const Encounter& b) noexcept;

// The criteria by name, for the routines over sets.
enum class DCriterion {
    southworth_hawkins,  // D_SH
    drummond,            // D_D
    jopek,               // D_H
    valsecchi,           // D_N
};

// One pair of a comparison: the rows in A and in B (0-based) and D.
struct OrbitPair {
    std::size_t a;
    std::size_t b;
    double d;
};

// What a comparison looked at: the pairs whose lower bound was computed
// (eqconv/orbit_index.hpp) and those whose criterion was; both are every
// pair when no index is used.
struct SearchCounts {
    std::uint64_t bounds = 0;
    std::uint64_t criteria = 0;
};

// Which pairs a comparison returns.
struct PairSelection {
    // Only pairs with D <= below (inclusive); +infinity: every pair.
    double below = std::numeric_limits<double>::infinity();
    // The `nearest` pairs of smallest D of each row of A (after `below`), in
    // increasing D (ties in increasing row of B); 0: all of them, in the
    // order of the rows of B.
    std::size_t nearest = 0;
    // Threads: 0 for std::thread::hardware_concurrency() (at least 1).
    unsigned threads = 0;
    // When set, what the comparison looked at is added to it.
    SearchCounts* counts = nullptr;
};

// The sink of a comparison: called on the calling thread with the pairs of
// consecutive rows of A, in the order of the rows of A, at least once for
// each block of rows (with an empty span where the block has no pair).
// The span is valid during the call only.
using PairSink = std::function<void(std::span<const OrbitPair>)>;

// compare_orbits: D of `criterion` between every row of `a` and every row
// of `b` (orbits for D_SH, D_D, D_H, std::invalid_argument for D_N; the
// *_encounters form for D_N), the
// pairs of `select` passed to `sink` in the order of the rows of A.  The
// rows of A are shared out in blocks between `select.threads` threads
// (std::thread), each with its own buffer; nothing is shared but the
// read-only inputs, so any number of comparisons may run at once.  Memory:
// the pairs of a few blocks of rows of A at a time (each block sized for
// a few hundred thousand pairs looked at, so that the sink is called every few
// milliseconds: a sink may stop a long comparison by throwing).
//
// With a finite `below`, the rows of B are put in an index on lower bounds
// of the criterion (eqconv/orbit_index.hpp) and each row of A is compared
// only with the rows whose bound is within `below`: the same pairs, the
// same D to the last bit and the same order as comparing every pair, in a
// time that grows with the pairs near each other rather than with all
// pairs.  Inputs the bounds cannot take (values not finite, q or e beyond
// 1e150) are compared pair by pair.  A NaN D (from a NaN in
// the input) is passed when every pair is asked for, and never selected by
// `below` or `nearest` otherwise.  An exception thrown by `sink` stops the
// comparison and is passed on once the threads have stopped.
void compare_orbits(std::span<const OrbitShape> a, std::span<const OrbitShape> b, DCriterion criterion,
                    const PairSelection& select, const PairSink& sink);
void compare_encounters(std::span<const Encounter> a, std::span<const Encounter> b, const PairSelection& select,
                        const PairSink& sink);

// compare_orbits_within: the same for the rows of one set with each other:
// a row is never paired with itself.  Without `nearest` each pair of rows
// is given once, as (i, j) with i < j (D is symmetric); with `nearest` each
// row i gets its nearest rows j != i.
void compare_orbits_within(std::span<const OrbitShape> a, DCriterion criterion, const PairSelection& select,
                           const PairSink& sink);
void compare_encounters_within(std::span<const Encounter> a, const PairSelection& select, const PairSink& sink);

// d_criterion: the one of the criteria for a pair of orbits (NaN for D_N,
// which takes encounters).
double d_criterion(DCriterion criterion, const OrbitShape& a, const OrbitShape& b) noexcept;

}  // namespace eqconv
