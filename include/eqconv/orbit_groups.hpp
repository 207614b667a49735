// Groups of orbits from the pairs closer than a threshold: the connected
// components of the graph "D <= threshold" (single linkage), or the
// density rule of DBSCAN (Ester, Kriegel, Sander and Xu 1996, KDD-96 226).
#pragma once

#include "eqconv/d_criteria.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace eqconv {

// A source of the pairs (i, j), i < j, of one set: called with a sink, it
// passes every pair once (as compare_orbits_within does).
using PairStream = std::function<void(const PairSink&)>;

// group_labels: the group of each of `n` items, from the pairs of `pairs`.
//   min_members <= 2: the connected components of the pairs; an item in
//     no pair is in no group (with min_members 1, a group of its own).
//   min_members = N >= 3: DBSCAN's rule, N counting the item itself: an
//     item with N - 1 partners or more is a core; cores that are partners
//     are in one group; an item that is not a core joins the group of the
//     first core in table order among its partners (a border item); an
//     item with no core partner is in no group.
// Groups are numbered 0, 1, ... in the order of their first members in
// table order; an item in no group gets -1.  `pairs` is called once, twice
// for N >= 3 (first to count the partners).  Memory: a few numbers an item,
// never the pairs.
std::vector<std::int64_t> group_labels(std::size_t n, std::size_t min_members, const PairStream& pairs);

// The groups of a set of orbits (encounters for D_N) by D <= below, through
// the index of compare_orbits_within.
std::vector<std::int64_t> orbit_groups(std::span<const OrbitShape> orbits, DCriterion criterion, double below,
                                       std::size_t min_members, unsigned threads = 0);
std::vector<std::int64_t> encounter_groups(std::span<const Encounter> encounters, double below,
                                           std::size_t min_members, unsigned threads = 0);

}  // namespace eqconv
