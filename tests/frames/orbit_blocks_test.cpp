// The span form of EclipticTransform::elements against elements(), on every
// kind of route, with each variant this machine has.
#include <eqconv/frames.hpp>

#include "frames/orbit_blocks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace eqconv {
namespace {

using frames_detail::VariantAccess;
using frames_detail::VectorVariant;

// The span form against elements(), degrees in each angle (omega and node
// modulo 360: one may give 0 where the other gives a hair below 360).
constexpr double kTolerance = 1e-11;

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}
double angle_diff(double a, double b) { return std::remainder(a - b, 360.0); }

struct Orbits {
    std::vector<double> omega;
    std::vector<double> node;
    std::vector<double> incl;
    void add(double w, double n, double i) {
        omega.push_back(w);
        node.push_back(n);
        incl.push_back(i);
    }
    std::size_t size() const { return omega.size(); }
};

// Random orbits, their poles spread evenly over the sphere, and the hard
// cases: inclinations 0 and 180, just inside and outside the band of 0.57
// degree about them that takes the scalar path, and below the 1e-14 of sin i
// where the node is put at the equinox; omega and node at 0 and 360 and a
// hair from them; negative, large and not-a-number values; an inclination
// outside [0, 180].
Orbits hard_and_random_orbits() {
    Orbits o;
    std::mt19937_64 rng(29);
    std::uniform_real_distribution<double> angle(0.0, 360.0);
    std::uniform_real_distribution<double> cosine(-1.0, 1.0);
    for (int k = 0; k < 20000; ++k) o.add(angle(rng), angle(rng), std::acos(cosine(rng)) * 57.29577951308232);
    for (const double i : {0.0, 1e-15, 1e-12, 1e-8, 1e-3, 0.1, 0.5, 0.57, 0.58, 0.6, 0.7, 1.0, 90.0, 179.0, 179.3,
                           179.42, 179.43, 179.5, 179.9, 179.99999, 180.0 - 1e-13, 180.0}) {
        for (const double w : {0.0, 1e-13, 90.0, 180.0, 359.9999999, 360.0 - 1e-13, 360.0, -30.0}) {
            for (const double n : {0.0, 1e-13, 123.4, 180.0, 360.0 - 1e-13, 360.0, -400.0}) o.add(w, n, i);
        }
    }
    const double inf = std::numeric_limits<double>::infinity();
    for (const double big : {1e6, -1e6, 1e300, inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
        o.add(big, 10.0, 20.0);
        o.add(10.0, big, 20.0);
        o.add(10.0, 20.0, big);
    }
    o.add(10.0, 20.0, -30.0);
    o.add(10.0, 20.0, 200.0);
    o.add(721.0, 20.0, 30.0);
    o.add(10.0, 20.0, 30.0);  // n not a multiple of four or eight
    return o;
}

// Orbits whose new omega or node lies near 0 or 180 degrees on the J2000
// ecliptic: those the dialogue's reading back takes through its pole (within
// 1e-6 of the sines) or that the span form hands to the scalar path.
void add_dialogue_edges(Orbits& o) {
    const EclipticTransform back(parse_epoch("J2000"), parse_epoch("B1950"));
    for (const double edge : {0.0, 1e-7, 1e-4, 0.3, 0.57, 0.58, 1.0, 179.5, 180.0, 180.0 + 1e-7, 359.5, 360.0 - 1e-7}) {
        for (const double other : {33.0, 150.0, 250.0}) {
            for (const double i : {5.0, 60.0, 120.0}) {
                for (const OrbitAngles e : {back.elements({edge, other, i}), back.elements({other, edge, i})}) {
                    o.add(e.omega_deg, e.node_deg, e.incl_deg);
                }
            }
        }
    }
}

// Each variant this machine has (AVX-512, AVX2, scalar) within kTolerance of
// elements() on every kind of route: the dialogue's 1950 -> 2000 (and
// B1950 -> J2000), its inverse, the IAU 2006 ecliptics, B1950 to a date, the
// identity; `exact` bit for bit; in place the same bits; `fast` the best
// variant.  Where the reading back is ill-conditioned (the new inclination
// within 0.5 degree of 0 or 180; for the dialogue's route the new omega or
// node within 0.5 degree of 0 or 180) and for unusual values, the span form
// gives elements()'s bits: without those rules the tolerance fails by far.
// The vector variants turn most orbits in the kernel: their last bits differ
// from elements()'s here and there.
TEST(ElementsInBlocks, AgreeWithElementsOnEveryRoute) {
    Orbits o = hard_and_random_orbits();
    add_dialogue_edges(o);
    const std::size_t n = o.size();
    const std::vector<std::pair<std::string, std::string>> routes = {
        {"1950", "2000"},           {"B1950", "J2000"},  {"2000", "1950"},
        {"J2000", "2100-01-01"},    {"1000-01-01", "3000-01-01"},
        {"B1950", "2100-01-01"},    {"J2000", "J2000"}};
    for (const auto& [from, to] : routes) {
        const EclipticTransform t(parse_epoch(from), parse_epoch(to));
        const bool dialogue = (from == "1950" && to == "2000") || (from == "B1950" && to == "J2000");
        std::vector<OrbitAngles> want(n);
        for (std::size_t k = 0; k < n; ++k) want[k] = t.elements({o.omega[k], o.node[k], o.incl[k]});
        std::vector<double> w_exact(n), n_exact(n), i_exact(n), w_best(n), n_best(n), i_best(n);
        t.elements(o.omega, o.node, o.incl, w_exact, n_exact, i_exact, PositionTransform::Evaluation::exact);
        t.elements(o.omega, o.node, o.incl, w_best, n_best, i_best);
        for (std::size_t k = 0; k < n; ++k) {
            ASSERT_TRUE(same_bits(w_exact[k], want[k].omega_deg) && same_bits(n_exact[k], want[k].node_deg) &&
                        same_bits(i_exact[k], want[k].incl_deg))
                << from << " -> " << to << " orbit " << k;
        }
        for (const VectorVariant variant : {VectorVariant::avx512, VectorVariant::avx2, VectorVariant::scalar}) {
            if (!frames_detail::variant_available(variant)) continue;
            const int v = static_cast<int>(variant);
            std::vector<double> w(n), nd(n), i(n);
            VariantAccess::elements(t, variant, o.omega, o.node, o.incl, w, nd, i);
            Orbits in_place = o;
            VariantAccess::elements(t, variant, in_place.omega, in_place.node, in_place.incl, in_place.omega,
                                    in_place.node, in_place.incl);
            if (variant == frames_detail::best_variant()) {
                EXPECT_TRUE(same_bits(w_best, w) && same_bits(n_best, nd) && same_bits(i_best, i))
                    << from << " -> " << to;
            }
            double worst = 0.0;
            std::size_t not_as_elements = 0;
            for (std::size_t k = 0; k < n; ++k) {
                const OrbitAngles& e = want[k];
                ASSERT_TRUE(same_bits(in_place.omega[k], w[k]) && same_bits(in_place.node[k], nd[k]) &&
                            same_bits(in_place.incl[k], i[k]))
                    << from << " -> " << to << " orbit " << k << " variant " << v;
                const bool as_elements =
                    same_bits(w[k], e.omega_deg) && same_bits(nd[k], e.node_deg) && same_bits(i[k], e.incl_deg);
                if (!as_elements) ++not_as_elements;
                const bool finite = std::isfinite(o.omega[k]) && std::isfinite(o.node[k]) && std::isfinite(o.incl[k]);
                const bool unusual = !finite || std::fabs(o.omega[k]) > 720.0 || std::fabs(o.node[k]) > 720.0 ||
                                     o.incl[k] < 0.0 || o.incl[k] > 180.0;
                const auto near_0_or_180 = [](double a) { return std::fabs(std::remainder(a, 180.0)) < 0.5; };
                const bool ill = near_0_or_180(e.incl_deg) ||
                                 (dialogue && (near_0_or_180(e.omega_deg) || near_0_or_180(e.node_deg)));
                if (unusual || ill) {
                    ASSERT_TRUE(as_elements) << from << " -> " << to << " orbit " << k << " variant " << v << ": "
                                             << o.omega[k] << " " << o.node[k] << " " << o.incl[k];
                    continue;
                }
                ASSERT_TRUE(w[k] >= 0.0 && w[k] < 360.0 && nd[k] >= 0.0 && nd[k] < 360.0 && i[k] >= 0.0 &&
                            i[k] <= 180.0)
                    << from << " -> " << to << " orbit " << k;
                worst = std::max({worst, std::fabs(angle_diff(w[k], e.omega_deg)),
                                  std::fabs(angle_diff(nd[k], e.node_deg)), std::fabs(i[k] - e.incl_deg)});
            }
            EXPECT_LE(worst, kTolerance) << from << " -> " << to << " variant " << v;
            if (variant != VectorVariant::scalar && from != to) {
                EXPECT_GT(not_as_elements, n / 100) << from << " -> " << to << " variant " << v;
            }
        }
    }
}

}  // namespace
}  // namespace eqconv
