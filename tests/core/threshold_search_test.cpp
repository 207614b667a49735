// Threshold searches through the index of lower bounds against every pair
// computed here with the pair functions: the same pairs, the same D to the
// last bit and the same order, for each criterion and threshold, on orbits
// gathered in streams and on the orbits where a bound is most easily
// wrong (i near 0 and 180 degrees, e near 1 and 0, q near and at 0, nodes
// on both sides of 0/360, repeated orbits).  Then the groups against a
// union-find and a DBSCAN written here over the same pairs.
#include "eqconv/d_criteria.hpp"
#include "eqconv/orbit_groups.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <span>
#include <vector>

namespace eqconv {
namespace {

// A small linear congruential generator: the same numbers on every
// platform (the standard distributions are not).
class Numbers {
public:
    double uniform(double low, double high) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return low + (high - low) * double(state_ >> 11) / double(1ull << 53);
    }
    double near(double centre, double spread) { return centre + uniform(-spread, spread); }

private:
    std::uint64_t state_ = 12345;
};

double wrap(double angle) { return angle - 360.0 * std::floor(angle / 360.0); }

// 1,530 orbits: streams around 12 mean orbits (some at i = 0.3 and 179.8,
// e = 1, q = 0.004, a node at 359.9), sporadic ones, and the extreme
// values themselves: i = 0 and 180, e = 0 and 1, q = 0, duplicated rows.
std::vector<OrbitShape> test_orbits() {
    Numbers r;
    const OrbitShape centres[] = {
        {0.14, 0.90, 324.0, 261.0, 23.5}, {0.95, 0.96, 151.0, 139.0, 113.0}, {0.98, 0.68, 171.0, 283.0, 72.0},
        {0.50, 0.70, 10.0, 359.9, 0.3},   {0.80, 0.30, 200.0, 0.1, 179.8},   {0.004, 0.99, 40.0, 80.0, 30.0},
        {0.60, 1.00, 100.0, 180.0, 90.0}, {0.30, 0.02, 300.0, 45.0, 10.0},   {0.90, 0.50, 0.2, 300.0, 5.0},
        {0.70, 0.85, 359.8, 200.0, 150.0}, {0.25, 0.75, 250.0, 120.0, 60.0}, {0.99, 0.999, 180.0, 10.0, 175.0},
    };
    std::vector<OrbitShape> v;
    for (int k = 0; k < 1200; ++k) {
        if (k % 3 == 0) {
            v.push_back({r.uniform(0.0, 1.1), r.uniform(0.0, 1.2), r.uniform(0, 360), r.uniform(0, 360),
                         r.uniform(0, 180)});
            continue;
        }
        const OrbitShape& c = centres[k % 12];
        v.push_back({std::fabs(r.near(c.q_au, 0.02)), std::fabs(r.near(c.e, 0.03)), wrap(r.near(c.omega_deg, 3.0)),
                     wrap(r.near(c.node_deg, 2.0)), std::clamp(r.near(c.incl_deg, 2.0), 0.0, 180.0)});
    }
    for (int k = 0; k < 300; ++k) {
        const double q = k % 5 == 0 ? 0.0 : k % 5 == 1 ? 1e-300 : r.uniform(0.0, 0.02);
        const double e = k % 7 == 0 ? 0.0 : k % 7 == 1 ? 1.0 : r.near(k % 2 ? 1.0 : 0.01, 0.01);
        const double i = k % 4 == 0 ? 0.0 : k % 4 == 1 ? 180.0 : k % 4 == 2 ? r.uniform(0, 0.5) : r.uniform(179.5, 180);
        v.push_back({q, std::fabs(e), r.uniform(0, 360), k % 2 ? r.uniform(359.5, 360.0) : r.uniform(0.0, 0.5), i});
    }
    for (int k = 0; k < 30; ++k) v.push_back(v[static_cast<std::size_t>(k * 37)]);
    return v;
}

std::vector<Encounter> test_encounters() {
    Numbers r;
    std::vector<Encounter> v;
    for (int k = 0; k < 1200; ++k) {
        if (k % 3 == 0) {
            v.push_back({r.uniform(0, 360), r.uniform(-90, 90), r.uniform(0, 72), r.uniform(0, 360)});
            continue;
        }
        const double c = (k % 10) * 36.0;
        // Streams at solar longitudes near 0/360, radiants near the poles,
        // and Vg near 0.
        v.push_back({wrap(r.near(c + 1.0, 2.0)), std::clamp(r.near(k % 10 == 3 ? 89.0 : 20.0, 2.0), -90.0, 90.0),
                     std::fabs(r.near(k % 10 == 4 ? 0.2 : 30.0, 1.0)), wrap(r.near(k % 10 == 0 ? 0.0 : c, 1.5))});
    }
    for (int k = 0; k < 20; ++k) v.push_back(v[static_cast<std::size_t>(k * 41)]);
    return v;
}

std::vector<OrbitPair> collect(const std::function<void(const PairSink&)>& run) {
    std::vector<OrbitPair> pairs;
    run([&](std::span<const OrbitPair> p) { pairs.insert(pairs.end(), p.begin(), p.end()); });
    return pairs;
}

// Every pair (i < j within one set, all (i, j) between two), D in a table.
template <typename T, typename D>
std::vector<OrbitPair> every_pair(const std::vector<T>& a, const std::vector<T>* b, const D& distance) {
    std::vector<OrbitPair> all;
    const std::vector<T>& other = b ? *b : a;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = b ? 0 : i + 1; j < other.size(); ++j) all.push_back({i, j, distance(a[i], other[j])});
    return all;
}

std::vector<OrbitPair> below(const std::vector<OrbitPair>& all, double threshold) {
    std::vector<OrbitPair> kept;
    for (const OrbitPair& p : all)
        if (p.d <= threshold) kept.push_back(p);
    return kept;
}

void expect_same(const std::vector<OrbitPair>& expected, const std::vector<OrbitPair>& found, const char* what,
                 double threshold) {
    ASSERT_EQ(found.size(), expected.size()) << what << " below " << threshold;
    for (std::size_t k = 0; k < found.size(); ++k) {
        ASSERT_EQ(found[k].a, expected[k].a) << what << " below " << threshold << ", pair " << k;
        ASSERT_EQ(found[k].b, expected[k].b) << what << " below " << threshold << ", pair " << k;
        // Bit for bit: the index computes D by the same routine.
        ASSERT_EQ(std::memcmp(&found[k].d, &expected[k].d, sizeof(double)), 0)
            << what << " below " << threshold << ", pair " << k << ": " << found[k].d << " " << expected[k].d;
    }
}

// Thresholds from 0 (only identical orbits) past 1 (where a relative
// difference's term, at most 1, prunes nothing), and one equal to a D of
// the set, where a rounding in the bound would lose the pair.
std::vector<double> thresholds(const std::vector<OrbitPair>& all) {
    std::vector<double> t = {0.0, 0.02, 0.08, 0.25, 1.3};
    t.push_back(all[all.size() / 3].d);
    return t;
}

TEST(ThresholdSearch, OrbitsAsEveryPairForEachCriterion) {
    const std::vector<OrbitShape> orbits = test_orbits();
    const std::vector<OrbitShape> half(orbits.begin(), orbits.begin() + 500);
    const std::vector<OrbitShape> rest(orbits.begin() + 1000, orbits.end());
    const struct {
        DCriterion criterion;
        double (*pair)(const OrbitShape&, const OrbitShape&) noexcept;
        const char* name;
    } cases[] = {{DCriterion::southworth_hawkins, d_southworth_hawkins, "D_SH"},
                 {DCriterion::drummond, d_drummond, "D_D"},
                 {DCriterion::jopek, d_jopek, "D_H"}};
    for (const auto& c : cases) {
        const std::vector<OrbitPair> all = every_pair<OrbitShape>(orbits, nullptr, c.pair);
        const std::vector<OrbitPair> all_ab = every_pair<OrbitShape>(half, &rest, c.pair);
        for (const double t : thresholds(all)) {
            PairSelection select;
            select.below = t;
            SearchCounts counts;
            select.counts = &counts;
            expect_same(below(all, t),
                        collect([&](const PairSink& s) { compare_orbits_within(orbits, c.criterion, select, s); }),
                        c.name, t);
            expect_same(below(all_ab, t),
                        collect([&](const PairSink& s) { compare_orbits(half, rest, c.criterion, select, s); }),
                        c.name, t);
            if (t <= 0.08) {
                EXPECT_LT(counts.criteria, all.size() / 4) << c.name << " " << t << ": the index prunes";
            }
        }
    }
}

TEST(ThresholdSearch, EncountersAsEveryPair) {
    const std::vector<Encounter> e = test_encounters();
    const std::vector<OrbitPair> all = every_pair<Encounter>(e, nullptr, d_valsecchi);
    for (const double t : thresholds(all)) {
        PairSelection select;
        select.below = t;
        expect_same(below(all, t), collect([&](const PairSink& s) { compare_encounters_within(e, select, s); }),
                    "D_N", t);
    }
    const std::vector<Encounter> a(e.begin(), e.begin() + 400), b(e.begin() + 800, e.end());
    const std::vector<OrbitPair> all_ab = every_pair<Encounter>(a, &b, d_valsecchi);
    PairSelection select;
    select.below = 0.1;
    expect_same(below(all_ab, 0.1), collect([&](const PairSink& s) { compare_encounters(a, b, select, s); }), "D_N",
                0.1);
}

// The nearest pairs through the index: each row's K nearest within the
// threshold, as the loop over every pair orders them.
TEST(ThresholdSearch, NearestWithinThresholdAsEveryPair) {
    const std::vector<OrbitShape> orbits = test_orbits();
    PairSelection select;
    select.nearest = 3;
    std::vector<OrbitPair> all = collect([&](const PairSink& s) {
        compare_orbits_within(orbits, DCriterion::jopek, select, s);  // below infinite: every pair
    });
    select.below = 0.1;
    std::vector<OrbitPair> expected;
    std::vector<OrbitPair> found =
        collect([&](const PairSink& s) { compare_orbits_within(orbits, DCriterion::jopek, select, s); });
    for (const OrbitPair& p : all)
        if (p.d <= 0.1) expected.push_back(p);
    expect_same(expected, found, "nearest D_H", 0.1);
}

// A reference for the groups: neighbour lists, cores, a breadth-first
// search over cores, borders to their first core in table order, numbers
// by first member.
std::vector<std::int64_t> reference_groups(std::size_t n, const std::vector<OrbitPair>& pairs,
                                           std::size_t min_members) {
    std::vector<std::vector<std::size_t>> neighbours(n);
    for (const OrbitPair& p : pairs) {
        neighbours[p.a].push_back(p.b);
        neighbours[p.b].push_back(p.a);
    }
    const std::size_t needed = min_members <= 1 ? 0 : min_members - 1;
    const auto core = [&](std::size_t x) {
        return min_members <= 2 ? (min_members <= 1 || !neighbours[x].empty()) : neighbours[x].size() >= needed;
    };
    std::vector<std::int64_t> component(n, -1);
    std::int64_t components = 0;
    for (std::size_t s = 0; s < n; ++s) {
        if (!core(s) || component[s] >= 0) continue;
        std::deque<std::size_t> queue{s};
        component[s] = components;
        while (!queue.empty()) {
            const std::size_t x = queue.front();
            queue.pop_front();
            for (const std::size_t y : neighbours[x])
                if (core(y) && component[y] < 0) {
                    component[y] = components;
                    queue.push_back(y);
                }
        }
        ++components;
    }
    std::vector<std::int64_t> joined(n, -1);
    for (std::size_t x = 0; x < n; ++x) {
        if (core(x)) {
            joined[x] = component[x];
            continue;
        }
        std::size_t first = n;
        for (const std::size_t y : neighbours[x])
            if (core(y)) first = std::min(first, y);
        if (first < n) joined[x] = component[first];
    }
    std::vector<std::int64_t> number(static_cast<std::size_t>(components), -1), labels(n, -1);
    std::int64_t next = 0;
    for (std::size_t x = 0; x < n; ++x) {
        if (joined[x] < 0) continue;
        std::int64_t& k = number[static_cast<std::size_t>(joined[x])];
        if (k < 0) k = next++;
        labels[x] = k;
    }
    return labels;
}

TEST(OrbitGroups, AsReferenceUnionFindAndDbscan) {
    const std::vector<OrbitShape> orbits = test_orbits();
    for (const double t : {0.05, 0.2}) {
        const std::vector<OrbitPair> pairs = below(every_pair<OrbitShape>(orbits, nullptr, d_southworth_hawkins), t);
        for (const std::size_t n : {1, 2, 3, 8}) {
            EXPECT_EQ(orbit_groups(orbits, DCriterion::southworth_hawkins, t, n),
                      reference_groups(orbits.size(), pairs, n))
                << "below " << t << ", min_members " << n;
        }
    }
    const std::vector<Encounter> e = test_encounters();
    const std::vector<OrbitPair> pairs = below(every_pair<Encounter>(e, nullptr, d_valsecchi), 0.1);
    EXPECT_EQ(encounter_groups(e, 0.1, 4), reference_groups(e.size(), pairs, 4));
}

// Ten orbits differing only in q, so that D_SH is the difference of q: a
// border orbit (row 1) reached by cores of two groups joins the group of
// the first core in table order (row 2, not row 4), and as the first member
// of that group in table order gives it the number 0.
TEST(OrbitGroups, BorderJoinsFirstCoreAndNumbersFollowTableOrder) {
    std::vector<OrbitShape> line;
    for (const double q : {5.0, 1.045, 1.13, 0.90, 0.96, 0.92, 0.94, 1.15, 1.17, 1.19})
        line.push_back({q, 0.5, 100.0, 200.0, 30.0});
    using L = std::vector<std::int64_t>;
    EXPECT_EQ(orbit_groups(line, DCriterion::southworth_hawkins, 0.1, 4), (L{-1, 0, 0, 1, 1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(orbit_groups(line, DCriterion::southworth_hawkins, 0.1, 2), (L{-1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(orbit_groups(line, DCriterion::southworth_hawkins, 0.1, 1), (L{0, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(orbit_groups(line, DCriterion::southworth_hawkins, 0.1, 11), (L(10, -1)));
}

}  // namespace
}  // namespace eqconv
