// Single linkage and DBSCAN's groups over a stream of pairs
// (eqconv/orbit_groups.hpp).
#include "eqconv/orbit_groups.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>

namespace eqconv {

namespace {

// Union-find with path halving and union by the smaller root, so that a
// root is the first item of its component in table order.
class Components {
public:
    explicit Components(std::size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), std::size_t{0}); }
    std::size_t root(std::size_t x) {
        while (parent_[x] != x) {
            parent_[x] = parent_[parent_[x]];
            x = parent_[x];
        }
        return x;
    }
    void join(std::size_t x, std::size_t y) {
        x = root(x);
        y = root(y);
        if (x < y) parent_[y] = x;
        else if (y < x) parent_[x] = y;
    }

private:
    std::vector<std::size_t> parent_;
};

constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

}  // namespace

std::vector<std::int64_t> group_labels(std::size_t n, std::size_t min_members, const PairStream& pairs) {
    Components components(n);
    // Whether an item is a core: for N <= 2 every item in a pair (all of
    // them for N = 1); for N >= 3 counted first.
    std::vector<std::uint32_t> partners(n, 0);
    const std::uint32_t core_partners = min_members <= 1 ? 0 : static_cast<std::uint32_t>(std::min<std::size_t>(
                                                                    min_members - 1, 0xffffffffu));
    if (min_members >= 3) {
        pairs([&](std::span<const OrbitPair> found) {
            for (const OrbitPair& p : found) {
                if (partners[p.a] < core_partners) ++partners[p.a];
                if (partners[p.b] < core_partners) ++partners[p.b];
            }
        });
    }
    // The first core partner of each item that is not a core.
    std::vector<std::size_t> first_core(n, none);
    const auto core = [&](std::size_t x) { return partners[x] >= core_partners; };
    pairs([&](std::span<const OrbitPair> found) {
        for (const OrbitPair& p : found) {
            if (min_members < 3) {
                partners[p.a] = partners[p.b] = 1;
                components.join(p.a, p.b);
            } else if (core(p.a) && core(p.b)) {
                components.join(p.a, p.b);
            } else if (core(p.a)) {
                first_core[p.b] = std::min(first_core[p.b], p.a);
            } else if (core(p.b)) {
                first_core[p.a] = std::min(first_core[p.a], p.b);
            }
        }
    });
    std::vector<std::int64_t> labels(n, -1);
    std::vector<std::int64_t> number_of_root(n, -1);
    std::int64_t next = 0;
    for (std::size_t x = 0; x < n; ++x) {
        std::size_t root = none;
        if (min_members < 3 ? (min_members <= 1 || partners[x] != 0) : core(x)) root = components.root(x);
        else if (first_core[x] != none) root = components.root(first_core[x]);
        if (root == none) continue;
        if (number_of_root[root] < 0) number_of_root[root] = next++;
        labels[x] = number_of_root[root];
    }
    return labels;
}

std::vector<std::int64_t> orbit_groups(std::span<const OrbitShape> orbits, DCriterion criterion, double below,
                                       std::size_t min_members, unsigned threads) {
    PairSelection select;
    select.below = below;
    select.threads = threads;
    return group_labels(orbits.size(), min_members,
                        [&](const PairSink& sink) { compare_orbits_within(orbits, criterion, select, sink); });
}

std::vector<std::int64_t> encounter_groups(std::span<const Encounter> encounters, double below,
                                           std::size_t min_members, unsigned threads) {
    PairSelection select;
    select.below = below;
    select.threads = threads;
    return group_labels(encounters.size(), min_members,
                        [&](const PairSink& sink) { compare_encounters_within(encounters, select, sink); });
}

}  // namespace eqconv
