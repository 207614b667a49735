// Conversions of positions, orbital elements and solar longitudes between
// the reference frames of two epochs.
//
// A transform is built once for a pair of epochs, which is where every model
// matrix is computed and every error is thrown, and is then applied to any
// number of values; applying one never allocates, never throws and keeps no
// state between calls.
//
// Models, by the kinds of the two epochs (see eqconv/epoch.hpp):
//   decimal year <-> decimal year   the dialogue's Newcomb precession
//   B1950 <-> J2000                 rigorous FK4 to FK5 (ERFA)
//   J2000 <-> mean of date          IAU 2006 precession (ERFA)
//   B1950 <-> mean of date          both, composed through J2000
// A decimal year cannot be paired with any of the other kinds.
#pragma once

#include "eqconv/elements.hpp"
#include "eqconv/epoch.hpp"
#include "eqconv/precession.hpp"

#include <optional>
#include <span>

namespace eqconv {

namespace frames_detail {
// The instruction sets of the span forms, and the door through which the
// library's tests run each span form with each of them.
enum class VectorVariant;
struct VariantAccess;
}  // namespace frames_detail

// Positions are RaDec (eqconv/precession.hpp) and elements OrbitAngles
// (eqconv/elements.hpp), both in degrees.

// PositionTransform: moves alpha, delta from the mean equator and equinox of
// one epoch to that of another.
//
//   Built from two epochs of the same family.  Throws EpochError when one
//   is a decimal year and the other is not (the message says how to write
//   them).
//
//   apply(position): alpha, delta in degrees, any finite values (alpha
//   outside 0..360 and delta outside -90..90 are taken through the
//   trigonometric functions: delta = 100 is the direction (alpha+180, 80)).
//   Returns delta in [-90, 90] and alpha as follows.  NaN in gives NaN out.
//
//   Decimal years (1950 -> 2000, 1987.25 -> 2026, ...): Newcomb's precession
//     angles with T0 counted from 1900.0, bit for bit the dialogue's
//     precession (newcomb_precession_matrix and rotate_ra_dec), including its alpha range
//     [0, 360] (a value a hair below zero can come out as exactly 360).
//     Its shortened series parts from IAU 2006 far from 1900: from 2000 to
//     the years 1000 or 3000 the two rotations differ by 8" to 10".  No
//     E-terms, no FK4 equinox correction.
//   B1950 -> J2000: ERFA eraFk45z with Besselian epoch 1950.0 (Aoki et al.
//     1983, A&A 128, 263, with the constants of the Explanatory Supplement,
//     Seidelmann 1992): the E-terms of aberration removed, the FK4 to FK5
//     matrix including the equinox correction, for an object with no proper
//     motion in FK5 (a radiant, a distant source).
//   J2000 -> B1950: ERFA eraFk54z, the inverse, at Besselian epoch 1950.0;
//     the fictitious FK4 proper motions it also returns are dropped.
//   J2000 -> mean of date: r_date = eraPmat06(date) r_J2000, the IAU 2006
//     precession with the frame bias (Capitaine et al. 2003, A&A 412, 567;
//     Hilton et al. 2006, Celest. Mech. 94, 351); date -> J2000 by the
//     transpose; date -> date through J2000.  The model of the IERS
//     Conventions (2010); its polynomials are made for a few centuries
//     either side of 2000 and lose accuracy over millennia (Vondrak et al.
//     2011, A&A 534, A22).
//   B1950 -> mean of date: eraFk45z, then eraPmat06; the reverse: the
//     transpose of eraPmat06, then eraFk54z.
//   Equal epochs: the identity; alpha comes back in [0, 360) (delta
//     outside -90..90 is turned into the same direction as above).
//   On every path but the decimal years alpha is in [0, 360).  The results
//   agree with the ERFA routines called directly to 1e-9 degree.
//
//   Not applied on any path: proper motion, parallax, nutation, aberration
//   (apart from the removal and restoration of the FK4 E-terms), refraction.
//   The positions are mean places, not apparent ones.
class PositionTransform {
public:
    // How the span form of apply() evaluates: `fast` with the vector
    // trigonometric functions where it can, `exact` with apply(RaDec) for
    // every position.
    enum class Evaluation { fast, exact };

    PositionTransform(const Epoch& from, const Epoch& to);

    RaDec apply(RaDec position) const noexcept;

    // apply(ra, dec, ra_out, dec_out): n = ra.size() positions (dec,
    // ra_out and dec_out at least as long), degrees.  The outputs may be the
    // inputs themselves.  `exact` gives apply(RaDec) for each, bit for bit.
    // `fast` turns blocks of positions with glibc's vector sines, cosines
    // and arc tangents (libmvec on x86-64: eight at a time on processors
    // with AVX-512, four with AVX2, chosen at run time; on other builds or
    // processors it is `exact`), the multiplications and
    // sums in the scalar code's order, for the routes that turn every
    // direction by one matrix, for B1950 -> J2000 and B1950 -> date (the
    // E-terms of Besselian epoch 1950.0 removed, then ERFA's FK4 to FK5
    // matrix with its fictitious proper motion to J2000 folded in, then the
    // rotation) and for J2000 -> B1950 and date -> B1950 (the rotation to
    // J2000 folded into the position part of eraFk524's FK5 to FK4 matrix,
    // then the E-terms added as eraFk524 adds them: eraFk54z at Besselian
    // epoch 1950.0, whose fictitious motion is then zero).  The read-back
    // rules are the scalar ones: the same ranges of alpha and delta, the
    // clamping.  A position that lands within 0.57 degree of a pole (|z| >
    // 0.99995, where an ulp of z moves delta by up to 1e-6 degree through
    // the arc sine), one with |alpha| > 720 or |delta| > 90 given, and a NaN
    // take apply(RaDec).  Every result agrees with apply()'s within 1e-11
    // degree in each coordinate (alpha modulo 360: one may give 0 where the
    // other gives a hair below 360).
    void apply(std::span<const double> ra, std::span<const double> dec, std::span<double> ra_out,
               std::span<double> dec_out, Evaluation evaluation = Evaluation::fast) const noexcept;

    // apply_in_range: the span form of apply() for positions that must lie
    // within alpha_range and delta_range (value_ranges.hpp): true when every
    // one does; false as soon as one does not (a NaN lies in no range), the
    // outputs then written in part, their other values as they were.  The
    // ranges are tested on the values as the blocks load them, with no pass
    // of their own.
    bool apply_in_range(std::span<const double> ra, std::span<const double> dec, std::span<double> ra_out,
                        std::span<double> dec_out, Evaluation evaluation = Evaluation::fast) const noexcept;

    // rotation: the matrix r (new = r old, on Cartesian components) when the
    // transform turns every direction by the same rotation: Newcomb's
    // matrix between decimal years (apply() turns a position with it as
    // rotate_ra_dec does), the matrix between J2000 and dates or between
    // equal epochs (apply() turns a position with it through ERFA's eraS2c
    // and eraC2s, then brings alpha into [0, 360)).  Empty for the routes
    // through the FK4 to FK5 transformation, whose E-terms are not a
    // rotation.  (The span form of apply() turns many positions in blocks;
    // apply() stays the reference for the numbers.)
    std::optional<Matrix3> rotation() const noexcept;

private:
    friend struct frames_detail::VariantAccess;
    void apply_with(std::span<const double> ra, std::span<const double> dec, std::span<double> ra_out,
                    std::span<double> dec_out, frames_detail::VectorVariant variant) const noexcept;
    bool turn_spans(std::span<const double> ra, std::span<const double> dec, std::span<double> ra_out,
                    std::span<double> dec_out, frames_detail::VectorVariant variant, bool in_range) const noexcept;

    enum class Route {
        identity,
        newcomb,
        rotation,
        fk4_to_fk5,
        fk5_to_fk4,
        fk4_to_fk5_then_rotation,
        rotation_then_fk5_to_fk4,
    };
    Route route_ = Route::identity;
    Matrix3 matrix_ = identity_matrix;
    // For the span form: whether it can turn the positions in blocks, and
    // the matrix it applies (after the E-terms are removed for the routes
    // from B1950).
    void choose_route(const Epoch& from, const Epoch& to);
    bool vector_route_ = false;
    Matrix3 vector_matrix_ = identity_matrix;
};

// A direction in ecliptic coordinates, degrees.
struct EclipticDirection {
    double lon_deg;
    double lat_deg;
};

// EclipticTransform: moves orbital elements and solar longitudes from the
// mean ecliptic and equinox of one epoch to that of another.
//
//   Built from two epochs of the same family.  Throws EpochError when one
//   is a decimal year and the other is not, or when a decimal year other
//   than 1950 or 2000 is given (the message says how to write them).
//
//   Frames and models:
//   1950 and B1950: the ecliptic of B1950 (FK4 equator turned by the
//     obliquity 23.445788 deg).
//   2000 and J2000 when paired with 1950/B1950: the ecliptic of the FK5
//     equator turned by the IAU 1976 obliquity 84381.448" (23.43929111 deg).
//     1950 -> 2000 and B1950 -> J2000 follow the dialogue's element
//     conversion through the orientation vectors P and Q (P and Q on the
//     FK4 equator, the FK4 to FK5 matrix C, the elements read back on the
//     J2000 ecliptic), but without its shortcut for |i| < 0.001 deg:
//     every orbit goes through P and Q, so the result is continuous in i.
//     2000 -> 1950 and J2000 -> B1950 use the inverse rotation (C
//     transposed, the two obliquities swapped).
//   J2000 paired with a mean of date, and mean of date: the ecliptic of
//     ERFA eraEcm06 (ICRS equator -> mean ecliptic and equinox of date, IAU
//     2006: the frame bias, the precession, and the mean obliquity, 84381.406"
//     at J2000).  Ecliptic of J2000 -> ecliptic of date is
//     eraEcm06(date) eraEcm06(J2000)^T; date -> date through J2000.
//   B1950 <-> mean of date: the B1950 path to J2000, then the IAU 2006 path.
//     The two J2000 ecliptics are taken as one there; they differ by a
//     rotation of 0.042" (the two obliquities and the frame bias).
//   Equal epochs: the identity (omega and node brought into [0, 360); an
//     inclination outside 0..180 is turned into the same orbit as below).
//
//   elements(angles): omega, node, incl in degrees, any finite values (a
//   negative inclination is the same orbit as -incl with omega and node
//   turned by 180 deg).  Returns omega and node in [0, 360) and incl in
//   [0, 180].  The orbit's P and Q are built from the elements on the
//   from-ecliptic, rotated, and read back on the to-ecliptic:
//     incl from the pole h = P x Q (cos i = h_z, sin i = |h_xy|), so it is
//     continuous at every inclination, 0 and 180 included;
//     node from the node vector z x h;
//     omega as the angle from the node to P in the orbital plane.
//   Near i = 0 and i = 180 deg omega and node are each ill-defined: the
//   node is that of the computed pole, whose direction carries a rounding
//   of about 1e-16 / sin i rad (1e-8 rad at sin i = 1e-8, i = 2 mas), while
//   omega, measured from that node, keeps omega + node (direct orbits) or
//   omega - node (retrograde ones), the longitude of perihelion, right to
//   rounding.  Where sin i < 1e-14 the pole has no direction left to
//   rounding: the node is put at the equinox (node = 0) and omega carries
//   the longitude of perihelion alone.  At every inclination the returned
//   elements give back the rotated P and Q to rounding (within 1e-12 in
//   each component in the tests).
//   For 1950 -> 2000 and B1950 -> J2000 the results are bit for bit those of
//   the dialogue's element conversion for every |i| >= 0.001 deg (its
//   reading back keeps omega + node right in the same way), except that a
//   360 it gives is returned as 0 and that where the new sin i < 1e-14 the
//   convention above replaces its omega and node.
//
//   solar_longitude(L): the Sun's ecliptic longitude L in degrees, any
//   finite value.  The direction (cos L, sin L, 0) on the from-ecliptic is
//   turned with the same rotation as the elements and its longitude on the
//   to-ecliptic returned, in [0, 360).  Its latitude there, up to the angle
//   between the two ecliptics (0.0065 deg for B1950 -> J2000, 0.13 deg
//   between J2000 and the years 1000 or 3000), is dropped.  That is exact
//   for the Sun given on the ecliptic of its own date, where it has no
//   latitude; the other way the Sun's latitude on the from-ecliptic is taken
//   as 0, so a round trip returns L within 4e-7 deg for B1950 <-> J2000 and
//   within 1.5e-4 deg for J2000 <-> the years 1000 or 3000.  B1950 -> J2000
//   adds 0.69855 deg (to 1e-6 deg all round the circle).
//
//   direction(d): an ecliptic direction, longitude and latitude in degrees
//   (a radiant or a heliocentric direction given in ecliptic coordinates),
//   any finite values, turned by the same rotation as the elements and
//   solar longitudes (for 1950 -> 2000 and B1950 -> J2000 the rotation of
//   the solar longitudes: the FK4 to FK5 matrix C between the two
//   ecliptics).  Returns the longitude in [0, 360) and the latitude in
//   [-90, 90]; at a pole the longitude is 0.  NaN in gives NaN out.
//
//   Not applied: nutation, aberration, the perturbations of the orbit; the
//   other elements (q, e, T) do not depend on the frame and are not taken.
class EclipticTransform {
public:
    EclipticTransform(const Epoch& from, const Epoch& to);

    OrbitAngles elements(OrbitAngles angles) const noexcept;
    double solar_longitude(double longitude) const noexcept;
    EclipticDirection direction(EclipticDirection d) const noexcept;

    // direction(lon, lat, lon_out, lat_out): n = lon.size() directions
    // (the others at least as long; the outputs may be the inputs), as
    // direction() gives each: `exact` bit for bit, `fast` in blocks as
    // PositionTransform's span form turns the rotations (the same
    // read-back rules, the same scalar path near the poles, for unusual
    // values and for the identity), within 1e-11 degree of direction().
    void direction(std::span<const double> lon, std::span<const double> lat, std::span<double> lon_out,
                   std::span<double> lat_out,
                   PositionTransform::Evaluation evaluation = PositionTransform::Evaluation::fast) const noexcept;

    // elements(omega, node, incl, omega_out, node_out, incl_out): n =
    // omega.size() orbits (the others at least as long; the outputs may be
    // the inputs), degrees, as elements() gives each: `exact` bit for bit,
    // `fast` in blocks with the vector functions as PositionTransform's
    // span form turns its positions (the products and sums in the scalar
    // order; the cosine or sine of an angle just found as an arc tangent
    // taken from its two components), within 1e-11 degree of elements() in
    // each angle (omega and node modulo 360).  The scalar path is kept for the identity, for an
    // orbit given with |omega| or |node| > 720, incl outside [0, 180] or a
    // NaN, for one whose new inclination lies within 0.57 degree of 0 or
    // 180 (where omega and node are ill-conditioned and the node may be put
    // at the equinox), and, for 1950 -> 2000 and B1950 -> J2000, for one
    // whose new omega or node lies within 0.57 degree of 0 or 180 (where
    // the dialogue's inclination divides by their sines).
    void elements(std::span<const double> omega, std::span<const double> node, std::span<const double> incl,
                  std::span<double> omega_out, std::span<double> node_out, std::span<double> incl_out,
                  PositionTransform::Evaluation evaluation = PositionTransform::Evaluation::fast) const noexcept;

    // solar_longitude(longitude, out): n = longitude.size() longitudes (out
    // at least as long; it may be the input), as solar_longitude() gives
    // each: `exact` bit for bit, `fast` in blocks as direction() (the
    // scalar path for |L| > 720, a NaN and the identity), within 1e-11
    // degree of solar_longitude() (modulo 360).
    void solar_longitude(std::span<const double> longitude, std::span<double> out,
                         PositionTransform::Evaluation evaluation = PositionTransform::Evaluation::fast) const noexcept;

private:
    friend struct frames_detail::VariantAccess;
    void solar_longitude_with(std::span<const double> longitude, std::span<double> out,
                              frames_detail::VectorVariant variant) const noexcept;
    void direction_with(std::span<const double> lon, std::span<const double> lat, std::span<double> lon_out,
                        std::span<double> lat_out, frames_detail::VectorVariant variant) const noexcept;
    void elements_with(std::span<const double> omega, std::span<const double> node, std::span<const double> incl,
                       std::span<double> omega_out, std::span<double> node_out, std::span<double> incl_out,
                       frames_detail::VectorVariant variant) const noexcept;

    enum class Route {
        identity,
        fk4_to_fk5_elements,
        rotation,
    };
    Route route_ = Route::identity;
    // From-ecliptic to to-ecliptic components (for every route, also the
    // one of the dialogue's elements, whose solar longitudes go through it).
    Matrix3 matrix_ = identity_matrix;
};

// EquatorToEcliptic: a direction given by alpha, delta on the mean equator
// and equinox of an epoch, in ecliptic longitude and latitude on the mean
// ecliptic and equinox of the same epoch (a radiant for D_N, a position for
// a comparison on the ecliptic).
//
//   Built from the epoch (B1950, J2000, a Julian epoch, a date, a Julian
//   date; the plain years 1950 and 2000 name B1950 and J2000); throws
//   EpochError for another plain year.
//   B1950: the FK4 equator turned by the obliquity 23.445788 deg, the
//     B1950 ecliptic of EclipticTransform.
//   J2000 and a mean of date: ERFA eraEcm06(date) eraPmat06(date)^T, the
//     IAU 2006 mean obliquity of the date (84381.406" at J2000, with the
//     frame bias at J2000); the ecliptic of EclipticTransform for J2000
//     paired with a date (0.042" from the IAU 1976 one it uses with
//     B1950).
//
//   apply(p): alpha, delta in degrees, any finite values; longitude in
//   [0, 360) and latitude in [-90, 90] (longitude 0 at a pole).  NaN in
//   gives NaN out.  Agrees with ERFA's eraEqec06 for a date to 1e-9 deg.
class EquatorToEcliptic {
public:
    explicit EquatorToEcliptic(const Epoch& epoch);

    EclipticDirection apply(RaDec p) const noexcept;

    // apply(ra, dec, lon_out, lat_out): n = ra.size() directions (the
    // others at least as long; the outputs may be the inputs), as apply()
    // gives each: `exact` bit for bit, `fast` in blocks as
    // PositionTransform's span form turns the rotations (the same
    // read-back rules, the same scalar path near the poles and for unusual
    // values), within 1e-11 degree of apply().
    void apply(std::span<const double> ra, std::span<const double> dec, std::span<double> lon_out,
               std::span<double> lat_out,
               PositionTransform::Evaluation evaluation = PositionTransform::Evaluation::fast) const noexcept;

private:
    friend struct frames_detail::VariantAccess;
    void apply_with(std::span<const double> ra, std::span<const double> dec, std::span<double> lon_out,
                    std::span<double> lat_out, frames_detail::VectorVariant variant) const noexcept;

    Matrix3 matrix_ = identity_matrix;
};

}  // namespace eqconv
