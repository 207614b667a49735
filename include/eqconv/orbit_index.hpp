// An index for exact threshold searches with the D-criteria: each orbit (or
// encounter) is a point of a few coordinates, chosen so that a sum of
// squares of per-coordinate terms bounds the criterion from below; a k-d
// tree on the points finds every orbit whose bound lies within the
// threshold, and only those are compared with the full criterion.  Nothing
// is approximated: a pair the index leaves out has a bound, and so a D,
// above the threshold.
//
// The bounds.  Each criterion is the root of a sum of non-negative terms;
// leaving terms out, or replacing a term by a smaller one, bounds it from
// below.  With n = (sin i sin Omega, -sin i cos Omega, cos i) the unit pole
// of the orbital plane, |n_A - n_B| = 2 sin(I/2), I the angle between the
// planes (0 to 180 degrees):
//
//   D_SH^2 >= (e_A - e_B)^2 + (q_A - q_B)^2 + |n_A - n_B|^2
//     (the perihelion term ((e_A + e_B)/2)^2 (2 sin(Pi/2))^2 left out);
//     coordinates (q, e, n_x, n_y, n_z), every term the difference itself.
//
//   D_H^2 >= (e_A - e_B)^2 + tanh^2(|ln q_A - ln q_B| / 2) + |n_A - n_B|^2
//     since |q_A - q_B| / (q_A + q_B) = tanh(|ln q_A - ln q_B| / 2) for
//     q > 0; coordinates (ln q, e, n_x, n_y, n_z).
//
//   D_D^2 >= tanh^2(|ln e_A - ln e_B| / 2) + tanh^2(|ln q_A - ln q_B| / 2)
//            + |n_A - n_B|^2 / pi^2
//     since I / pi >= 2 sin(I/2) / pi (the perihelion term left out);
//     coordinates (ln q, ln e, n_x, n_y, n_z).
//
//   D_N^2 >= (U_A - U_B)^2 + (cos theta_A - cos theta_B)^2
//            + sin^2(phi_A - phi_B) + sin^2(lambda_A - lambda_B)
//     since min(a_I + b_I, a_II + b_II) >= min(a_I, a_II) + min(b_I, b_II)
//     and, with s = |sin(x/2)|, c = |cos(x/2)|, min(4 s^2, 4 c^2) >= 4 s^2 c^2
//     = sin^2 x; sin^2(phi_A - phi_B) is the square of half the distance
//     between the points (cos 2 phi, sin 2 phi); coordinates (U, cos theta,
//     cos 2phi / 2, sin 2phi / 2, cos 2lambda / 2, sin 2lambda / 2).
//
// q = 0 and e = 0 have no logarithm: there the relative difference is 1
// against any positive value and 0 against another 0.  Such a value gets
// the coordinate -10000, more than 9000 below the logarithm of any positive
// double (at least -745), where tanh(9000/2) is 1 in double precision: the
// bound is then exactly the term's value.
//
// Rounding: the bound and the criterion are computed by different
// formulas, each to about 1e-15; a point is kept while its bound is at most
// the threshold plus 1e-9 (1 + threshold), so rounding never drops a pair
// whose computed D is within the threshold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace eqconv {

// How a coordinate's difference x enters the bound: as x times a weight,
// or as tanh(|x| / 2) (a logarithm's difference, a relative difference).
enum class BoundTerm : std::uint8_t { linear, relative };

struct BoundCoordinate {
    BoundTerm term = BoundTerm::linear;
    double weight = 1.0;  // linear terms only
};

// The points of a set of orbits in a k-d tree: leaves of at most 16 points,
// each node split at the median of its widest coordinate, each node's box
// kept in doubles.  The points themselves are kept as floats, and a point
// is compared with the limit widened by what that rounding can change in
// its bound (each coordinate within |x| 2^-24 of its value): about 1e-7 for
// coordinates near 1.  Memory: the coordinates as floats, a row number and
// about 1/8 of a node per point.
class BoundIndex {
public:
    // `points`: `coordinates.size()` values for each point, row after row;
    // at most 8 coordinates; every value finite.
    BoundIndex(std::span<const double> points, std::span<const BoundCoordinate> coordinates);

    std::size_t size() const { return rows_.size(); }
    // The row of each point, in the index's order of points (positions).
    std::span<const std::uint32_t> rows() const { return rows_; }

    // Appends to `found` the positions of the points whose bound from
    // `query` is at most `limit`, in no particular order, leaving out rows
    // below `first_row`; returns the number of points whose bound was
    // computed.
    std::size_t within(const double* query, double limit, std::size_t first_row,
                       std::vector<std::uint32_t>& found) const;

private:
    struct Node {
        std::uint32_t begin, end;  // its points, in tree order
        std::uint32_t left;        // 0 for a leaf; the right child follows the left's subtree
        std::uint32_t right;
        std::uint32_t last_row;    // the largest row of its points
    };
    std::uint32_t build(std::uint32_t begin, std::uint32_t end, std::vector<std::uint32_t>& order,
                        std::span<const double> points);
    double node_bound(std::size_t node, const double* query, double limit2) const;

    std::size_t dims_;
    BoundCoordinate coordinates_[8];
    std::vector<float> points_;         // tree order, rounded to floats
    double allowance_ = 0.0;            // what that rounding can take from a bound
    std::vector<std::uint32_t> rows_;   // tree order: the row of each point
    std::vector<Node> nodes_;
    std::vector<double> boxes_;         // per node: the lows, then the highs
};

// The coordinates of each criterion, as above.
inline constexpr double relative_zero_coordinate = -10000.0;
inline constexpr double bound_rounding_margin = 1e-9;

}  // namespace eqconv
