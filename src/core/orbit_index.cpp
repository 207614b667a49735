// The k-d tree of the threshold searches (eqconv/orbit_index.hpp).
#include "eqconv/orbit_index.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace eqconv {

namespace {

// A range of at most this many points stays a leaf; a larger one does so only when it cannot be
// split.
constexpr std::uint32_t leaf_size = 16;

// Callers pass a difference that is not negative and square the result, so the sign of a linear
// weight has no effect. Both forms grow with the size of the difference, which lets a gap to a box
// bound the points inside it.
double term(const BoundCoordinate& c, double difference) {
    return c.term == BoundTerm::linear ? difference * c.weight : std::tanh(0.5 * difference);
}

}  // namespace

BoundIndex::BoundIndex(std::span<const double> points, std::span<const BoundCoordinate> coordinates)
    : dims_(coordinates.size()) {
    // The zero test comes first because the remainder would otherwise divide by zero.
    if (dims_ == 0 || dims_ > 8 || points.size() % dims_ != 0)
        throw std::invalid_argument("BoundIndex: from 1 to 8 coordinates a point");
    const std::size_t n = points.size() / dims_;
    // Rows, tree positions and node ranges are held in 32 bits.
    if (n >= std::numeric_limits<std::uint32_t>::max())
        throw std::invalid_argument("BoundIndex: too many points");
    std::copy(coordinates.begin(), coordinates.end(), coordinates_);
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    // Only an estimate: 100 points halve down to 8 leaves and 15 nodes, while this reserves 14.
    // The vector may still grow during the build.
    nodes_.reserve(2 * (n / leaf_size + 1));
    // Building permutes order, so it has to finish before the floats are laid out in that order.
    if (n > 0) build(0, static_cast<std::uint32_t>(n), order, points);
    // The points kept as floats, each within |x| 2^-24 of its value: a
    // bound from them is within the allowance of the bound from the
    // doubles, each term being Lipschitz with its weight (1/2 for tanh of
    // half a difference).
    points_.resize(points.size());
    double allowance2 = 0.0;
    for (std::size_t d = 0; d < dims_; ++d) {
        double largest = 0.0;
        for (std::size_t k = 0; k < n; ++k) largest = std::max(largest, std::fabs(points[k * dims_ + d]));
        const double scale = coordinates_[d].term == BoundTerm::linear ? std::fabs(coordinates_[d].weight) : 0.5;
        allowance2 += std::pow(scale * largest * 0x1p-24, 2);
    }
    // The errors per coordinate combine as a root of squares, like the bound itself; the small
    // factor leaves room for rounding in this sum.
    allowance_ = std::sqrt(allowance2) * (1.0 + 1e-6);
    for (std::size_t k = 0; k < n; ++k)
        for (std::size_t d = 0; d < dims_; ++d)
            points_[k * dims_ + d] = static_cast<float>(points[std::size_t{order[k]} * dims_ + d]);
    rows_ = std::move(order);
}

// Appends the node before its children and returns its number. The root is therefore 0 and no
// child can be, which frees left == 0 to mark a leaf.
std::uint32_t BoundIndex::build(std::uint32_t begin, std::uint32_t end, std::vector<std::uint32_t>& order,
                                std::span<const double> points) {
    const auto node = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back({begin, end, 0, 0, 0});
    const std::size_t box = boxes_.size();
    boxes_.resize(box + 2 * dims_);
    // These pointers hold only until the recursion resizes boxes_, so the split is chosen before
    // it and they are not used after it.
    double* low = boxes_.data() + box;
    double* high = low + dims_;
    std::fill_n(low, dims_, std::numeric_limits<double>::infinity());
    std::fill_n(high, dims_, -std::numeric_limits<double>::infinity());
    std::uint32_t last_row = 0;
    for (std::uint32_t k = begin; k < end; ++k) {
        last_row = std::max(last_row, order[k]);
        const double* p = points.data() + std::size_t{order[k]} * dims_;
        for (std::size_t d = 0; d < dims_; ++d) {
            low[d] = std::min(low[d], p[d]);
            high[d] = std::max(high[d], p[d]);
        }
    }
    nodes_[node].last_row = last_row;
    if (end - begin <= leaf_size) return node;
    std::size_t widest = 0;
    for (std::size_t d = 1; d < dims_; ++d)
        if (high[d] - low[d] > high[widest] - low[widest]) widest = d;
    if (!(high[widest] > low[widest])) return node;  // all points equal: one leaf
    // With more than 16 points both halves are non-empty: 17 points from 0 split at 8 into 8 and
    // 9. Equal values may fall on both sides, which the separate boxes allow.
    const std::uint32_t middle = begin + (end - begin) / 2;
    std::nth_element(order.begin() + begin, order.begin() + middle, order.begin() + end,
                     [&](std::uint32_t x, std::uint32_t y) {
                         return points[std::size_t{x} * dims_ + widest] < points[std::size_t{y} * dims_ + widest];
                     });
    const std::uint32_t left = build(begin, middle, order, points);
    const std::uint32_t right = build(middle, end, order, points);
    // Indexed afresh, since the recursion may have moved nodes_.
    nodes_[node].left = left;
    nodes_[node].right = right;
    return node;
}

// Squared lower bound from the query to any point of the box, 0 inside it. Once past limit2 the
// sum is returned unfinished, so it serves only for comparison with that limit.
double BoundIndex::node_bound(std::size_t node, const double* query, double limit2) const {
    const double* low = boxes_.data() + node * 2 * dims_;
    const double* high = low + dims_;
    double sum = 0.0;
    for (std::size_t d = 0; d < dims_; ++d) {
        // With low 2 and high 5, a query at 7 gives max(-5, 2, 0) = 2.
        const double gap = std::max({low[d] - query[d], query[d] - high[d], 0.0});
        if (gap > 0.0) {
            const double t = term(coordinates_[d], gap);
            sum += t * t;
            if (sum > limit2) break;
        }
    }
    return sum;
}

// Appends tree positions, not rows, to found without clearing it, and returns how many points were
// tested. Rows below first_row are left out.
std::size_t BoundIndex::within(const double* query, double limit, std::size_t first_row,
                               std::vector<std::uint32_t>& found) const {
    if (nodes_.empty()) return 0;
    const double limit2 = limit * limit;
    // Widened because the stored floats may overstate a distance; a point slightly beyond limit
    // can thus be reported. The boxes keep doubles and use the plain limit.
    const double point_limit2 = (limit + allowance_) * (limit + allowance_);
    std::size_t visited = 0;
    // Depth first, one pending sibling remains per level, and halving a 32-bit count gives about
    // 32 levels, well within 128.
    std::uint32_t stack[128];
    std::size_t top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = nodes_[stack[--top]];
        if (node.last_row < first_row) continue;
        if (node_bound(static_cast<std::size_t>(&node - nodes_.data()), query, limit2) > limit2) continue;
        if (node.left != 0) {
            // The right child goes first so that the left is popped first, giving ascending
            // positions.
            stack[top++] = node.right;
            stack[top++] = node.left;
            continue;
        }
        for (std::uint32_t k = node.begin; k < node.end; ++k) {
            if (rows_[k] < first_row) continue;
            ++visited;
            const float* p = points_.data() + std::size_t{k} * dims_;
            double sum = 0.0;
            for (std::size_t d = 0; d < dims_ && sum <= point_limit2; ++d) {
                const double t = term(coordinates_[d], std::fabs(double{p[d]} - query[d]));
                sum += t * t;
            }
            if (sum <= point_limit2) found.push_back(k);
        }
    }
    return visited;
}

}  // namespace eqconv
