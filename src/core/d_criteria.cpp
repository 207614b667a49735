// The D-criteria of orbit similarity, for one pair and over sets of orbits.
#include "eqconv/d_criteria.hpp"
#include "eqconv/orbit_index.hpp"
#include "eqconv/rotation.hpp"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cmath>
#include <exception>
#include <numbers>
#include <stdexcept>
#include <thread>

namespace eqconv {

namespace {

constexpr double pi = std::numbers::pi;

double square(double x) { return x * x; }

// 2 sin(x/2), x in radians.
double chord(double x) { return 2.0 * std::sin(0.5 * x); }

// (a - b)/(a + b), 0 where both are 0.
double relative_difference(double a, double b) {
    const double sum = a + b;
    return sum == 0.0 ? 0.0 : (b - a) / sum;
}

// The angle between two unit vectors, radians, 0 to pi, well-conditioned
// everywhere.
double angle_between(const double u[3], const double v[3]) {
    const double cx = u[1] * v[2] - u[2] * v[1];
    const double cy = u[2] * v[0] - u[0] * v[2];
    const double cz = u[0] * v[1] - u[1] * v[0];
    return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), u[0] * v[0] + u[1] * v[1] + u[2] * v[2]);
}

// The pole of the orbital plane and the direction of perihelion, unit
// vectors on the ecliptic.
void orbit_directions(const OrbitShape& o, double pole[3], double perihelion[3]) {
    const double so = std::sin(o.omega_deg * radians_per_degree);
    const double co = std::cos(o.omega_deg * radians_per_degree);
    const double sn = std::sin(o.node_deg * radians_per_degree);
    const double cn = std::cos(o.node_deg * radians_per_degree);
    const double si = std::sin(o.incl_deg * radians_per_degree);
    const double ci = std::cos(o.incl_deg * radians_per_degree);
    pole[0] = si * sn;
    pole[1] = -si * cn;
    pole[2] = ci;
    perihelion[0] = cn * co - sn * so * ci;
    perihelion[1] = sn * co + cn * so * ci;
    perihelion[2] = so * si;
}

// U of D_N in Opik's frame at the solar longitude of the encounter.
struct OpikVelocity {
    double u;          // |U|, Earth's mean orbital speeds
    double cos_theta;  // U_y / U
    double phi;        // atan2(U_x, U_z), radians
    double lambda;     // solar longitude, radians
};

OpikVelocity opik_velocity(const Encounter& m) {
    const double lon = m.radiant_lon_deg * radians_per_degree;
    const double lat = m.radiant_lat_deg * radians_per_degree;
    const double sun = m.sollong_deg * radians_per_degree;
    const double u = m.vg_km_s / earth_mean_orbital_speed_km_s;
    // The velocity, -U towards the radiant, on the ecliptic.
    const double vx = -u * std::cos(lat) * std::cos(lon);
    const double vy = -u * std::cos(lat) * std::sin(lon);
    const double vz = -u * std::sin(lat);
    // x away from the Sun (longitude sun + 180), y along the Earth's motion
    // (longitude sun - 90), z to the ecliptic's north pole.
    const double cs = std::cos(sun);
    const double ss = std::sin(sun);
    const double ux = -cs * vx - ss * vy;
    const double uy = ss * vx - cs * vy;
    const double uz = vz;
    return {u, u == 0.0 ? 0.0 : uy / u, std::atan2(ux, uz), sun};
}

double valsecchi(const OpikVelocity& va, const OpikVelocity& vb) {
    const double d_phi = vb.phi - va.phi;
    const double d_lambda = vb.lambda - va.lambda;
    const double first = square(chord(d_phi)) + square(chord(d_lambda));
    const double second = square(chord(pi + d_phi)) + square(chord(pi + d_lambda));
    return std::sqrt(square(vb.u - va.u) + square(vb.cos_theta - va.cos_theta) + std::min(first, second));
}

// An orbit with the sines and cosines of D_SH and D_H computed once: the
// half angles of omega, Omega (brought into [0, 360)) and i, and sin i.
struct PreparedOrbit {
    double q, e;
    double node;  // degrees, [0, 360)
    double s_omega, c_omega, s_node, c_node, s_incl, c_incl;  // of the half angles
    double sin_incl;
};

PreparedOrbit prepare(const OrbitShape& o) {
    double node = std::fmod(o.node_deg, 360.0);
    if (node < 0.0) {
        node += 360.0;
    }
    const double w = 0.5 * o.omega_deg * radians_per_degree;
    const double n = 0.5 * node * radians_per_degree;
    const double i = 0.5 * o.incl_deg * radians_per_degree;
    return {o.q_au, o.e, node, std::sin(w), std::cos(w), std::sin(n), std::cos(n), std::sin(i), std::cos(i),
            std::sin(o.incl_deg * radians_per_degree)};
}

// The terms of Southworth and Hawkins on prepared orbits, by the sums and
// differences of the half angles: no trigonometric function per pair, so
// that a comparison over sets prepares each orbit once and gives the same
// numbers as the pair functions.  sin(Pi/2) is sin(d_omega/2 + arc/2),
// arc/2 = arcsin(s): sin(arc/2) = s, cos(arc/2) = sqrt(1 - s^2).
PlaneTerms prepared_terms(const PreparedOrbit& a, const PreparedOrbit& b) {
    const double s_di = b.s_incl * a.c_incl - b.c_incl * a.s_incl;  // sin((i_B - i_A)/2)
    const double c_si = b.c_incl * a.c_incl - b.s_incl * a.s_incl;  // cos((i_B + i_A)/2)
    const double s_dn = b.s_node * a.c_node - b.c_node * a.s_node;  // sin((Omega_B - Omega_A)/2)
    const double plane = 4.0 * s_di * s_di + a.sin_incl * b.sin_incl * 4.0 * s_dn * s_dn;
    const double cos_half_i = std::sqrt(std::max(0.0, 1.0 - plane / 4.0));
    double s = c_si * s_dn;
    s = cos_half_i == 0.0 ? (s < 0.0 ? -1.0 : 1.0) : std::clamp(s / cos_half_i, -1.0, 1.0);
    if (std::fabs(b.node - a.node) > 180.0) {
        s = -s;
    }
    const double s_dw = b.s_omega * a.c_omega - b.c_omega * a.s_omega;  // sin((omega_B - omega_A)/2)
    const double c_dw = b.c_omega * a.c_omega + b.s_omega * a.s_omega;
    const double half_pi = s_dw * std::sqrt(std::max(0.0, 1.0 - s * s)) + c_dw * s;  // sin(Pi/2)
    return {plane, 4.0 * half_pi * half_pi};
}

// An orbit with the unit vectors of D_D computed once.
struct DrummondOrbit {
    double q, e;
    double pole[3];
    double perihelion[3];
};

DrummondOrbit drummond_directions(const OrbitShape& o) {
    DrummondOrbit d{o.q_au, o.e, {}, {}};
    orbit_directions(o, d.pole, d.perihelion);
    return d;
}

double drummond(const DrummondOrbit& a, const DrummondOrbit& b) {
    // Angles in half turns: degrees / 180.
    const double planes = angle_between(a.pole, b.pole) / pi;
    const double perihelia = angle_between(a.perihelion, b.perihelion) / pi;
    return std::sqrt(square(relative_difference(a.e, b.e)) + square(relative_difference(a.q, b.q)) +
                     square(planes) + square(0.5 * (a.e + b.e)) * square(perihelia));
}

}  // namespace

PlaneTerms southworth_hawkins_terms(const OrbitShape& a, const OrbitShape& b) noexcept {
    return prepared_terms(prepare(a), prepare(b));
}

double d_southworth_hawkins(const OrbitShape& a, const OrbitShape& b) noexcept {
    const PlaneTerms t = southworth_hawkins_terms(a, b);
    return std::sqrt(square(b.e - a.e) + square(b.q_au - a.q_au) + t.plane +
                     square(0.5 * (a.e + b.e)) * t.perihelion);
}

double d_jopek(const OrbitShape& a, const OrbitShape& b) noexcept {
    const PlaneTerms t = southworth_hawkins_terms(a, b);
    return std::sqrt(square(b.e - a.e) + square(relative_difference(a.q_au, b.q_au)) + t.plane +
                     square(0.5 * (a.e + b.e)) * t.perihelion);
}

double d_drummond(const OrbitShape& a, const OrbitShape& b) noexcept {
    return drummond(drummond_directions(a), drummond_directions(b));
}

double d_valsecchi(const Encounter& a, const Encounter& b) noexcept {
    return valsecchi(opik_velocity(a), opik_velocity(b));
}

double d_criterion(DCriterion criterion, const OrbitShape& a, const OrbitShape& b) noexcept {
    switch (criterion) {
    case DCriterion::southworth_hawkins:
        return d_southworth_hawkins(a, b);
    case DCriterion::drummond:
        return d_drummond(a, b);
    case DCriterion::jopek:
        return d_jopek(a, b);
    case DCriterion::valsecchi:
        break;
    }
    return std::nan("");
}

namespace {

bool before(const OrbitPair& x, const OrbitPair& y) { return x.d < y.d || (x.d == y.d && x.b < y.b); }

// Keeps the `nearest` pairs of smallest D of a row, in increasing D (ties
// in increasing row of B); all of them, so sorted, when it has fewer.
void keep_nearest(std::vector<OrbitPair>& row, std::size_t nearest) {
    if (nearest == 0) return;
    if (row.size() > nearest) {
        const auto kth = row.begin() + static_cast<std::ptrdiff_t>(nearest);
        std::nth_element(row.begin(), kth, row.end(), before);
        row.erase(kth, row.end());
    }
    std::sort(row.begin(), row.end(), before);
}

// Rows of A shared out in rounds: each round gives each thread a run of
// consecutive rows, then passes the threads' pairs to the sink in order.
// `row_pairs(i, row, scratch)` appends the selected pairs of row i to `row`
// in increasing row of B and returns the work it took (pairs looked at);
// `scratch` is the thread's own.  The
// runs are sized from the work per row measured so far, for about 260,000
// pairs looked at a thread per round: a millisecond or more of work
// against some tens of microseconds to start a thread, and the pairs of a
// round in a few megabytes.
template <typename RowPairs>
void run_rounds(std::size_t rows_a, const RowPairs& row_pairs, const PairSelection& select, const PairSink& sink) {
    unsigned threads = select.threads != 0 ? select.threads : std::thread::hardware_concurrency();
    threads = std::max(1u, threads);
    constexpr double work_per_round = double(std::size_t{1} << 18);
    std::vector<std::vector<OrbitPair>> outputs(threads);
    std::vector<std::vector<OrbitPair>> rows(threads);
    std::vector<std::vector<std::uint32_t>> scratch(threads);
    std::vector<std::size_t> work(threads);
    std::vector<std::exception_ptr> failures(threads);
    std::size_t rows_per_thread = 16;
    for (std::size_t start = 0; start < rows_a;) {
        std::vector<std::thread> workers;
        std::vector<std::size_t> bounds{start};
        for (unsigned t = 0; t < threads; ++t) bounds.push_back(std::min(rows_a, bounds.back() + rows_per_thread));
        const auto job = [&](unsigned t) {
            try {
                for (std::size_t i = bounds[t]; i < bounds[t + 1]; ++i) {
                    rows[t].clear();
                    work[t] += row_pairs(i, rows[t], scratch[t]);
                    keep_nearest(rows[t], select.nearest);
                    outputs[t].insert(outputs[t].end(), rows[t].begin(), rows[t].end());
                }
            } catch (...) {
                failures[t] = std::current_exception();
            }
        };
        for (unsigned t = 0; t < threads; ++t) {
            outputs[t].clear();
            work[t] = 0;
        }
        for (unsigned t = 1; t < threads; ++t)
            if (bounds[t] < bounds[t + 1]) workers.emplace_back(job, t);
        job(0);
        for (std::thread& w : workers) w.join();
        for (unsigned t = 0; t < threads; ++t)
            if (failures[t]) std::rethrow_exception(failures[t]);
        std::size_t done_work = 0;
        bool passed = false;
        for (unsigned t = 0; t < threads; ++t) {
            done_work += work[t];
            if (!outputs[t].empty()) {
                sink(outputs[t]);
                passed = true;
            }
        }
        if (!passed) sink({});
        const double per_row = std::max(1.0, double(done_work) / double(bounds.back() - start));
        rows_per_thread = static_cast<std::size_t>(std::clamp(work_per_round / per_row, 1.0, 65536.0));
        start = bounds.back();
    }
}

// The pairs of every row with every row of B, each distance computed.
template <typename Distance>
void compare_every_pair(std::size_t rows_a, std::size_t rows_b, const Distance& distance, const PairSelection& select,
                        bool within, const PairSink& sink) {
    const bool every = select.nearest == 0 && std::isinf(select.below) && select.below > 0.0;
    const auto row_pairs = [&](std::size_t i, std::vector<OrbitPair>& row, std::vector<std::uint32_t>&) {
        const std::size_t from = within && select.nearest == 0 ? i + 1 : 0;
        for (std::size_t j = from; j < rows_b; ++j) {
            if (within && j == i) continue;
            const double d = distance(i, j);
            if (every || d <= select.below) row.push_back({i, j, d});
        }
        return rows_b - from;
    };
    run_rounds(rows_a, row_pairs, select, sink);
    if (select.counts) {
        const std::uint64_t pairs = within ? std::uint64_t{rows_a} * (rows_a - (rows_a > 0)) / (select.nearest ? 1 : 2)
                                           : std::uint64_t{rows_a} * rows_b;
        select.counts->bounds += pairs;
        select.counts->criteria += pairs;
    }
}

// The coordinates of the bounds (eqconv/orbit_index.hpp) of each criterion.
constexpr BoundCoordinate linear{BoundTerm::linear, 1.0};
constexpr BoundCoordinate relative{BoundTerm::relative, 1.0};
constexpr BoundCoordinate pole_drummond{BoundTerm::linear, 1.0 / pi};
constexpr BoundCoordinate sh_coordinates[5] = {linear, linear, linear, linear, linear};
constexpr BoundCoordinate jopek_coordinates[5] = {relative, linear, linear, linear, linear};
constexpr BoundCoordinate drummond_coordinates[5] = {relative, relative, pole_drummond, pole_drummond,
                                                     pole_drummond};
constexpr BoundCoordinate valsecchi_coordinates[6] = {linear, linear, linear, linear, linear, linear};

double log_coordinate(double x) { return x == 0.0 ? relative_zero_coordinate : std::log(x); }

// q and e beyond this, whose squares and sums could overflow, and values
// that are not finite leave the search to the loop over every pair.
constexpr double largest_indexed = 1e150;

void orbit_coordinates(const OrbitShape& o, DCriterion c, double* k) {
    double perihelion[3];
    orbit_directions(o, k + 2, perihelion);
    k[0] = c == DCriterion::southworth_hawkins ? o.q_au : log_coordinate(o.q_au);
    k[1] = c == DCriterion::drummond ? log_coordinate(o.e) : o.e;
}

void encounter_coordinates(const OpikVelocity& v, double* k) {
    k[0] = v.u;
    k[1] = v.cos_theta;
    k[2] = 0.5 * std::cos(2.0 * v.phi);
    k[3] = 0.5 * std::sin(2.0 * v.phi);
    k[4] = 0.5 * std::cos(2.0 * v.lambda);
    k[5] = 0.5 * std::sin(2.0 * v.lambda);
}

bool all_finite(std::span<const double> values) {
    return std::all_of(values.begin(), values.end(), [](double x) { return std::isfinite(x); });
}

// The pairs within select.below through the index on B: for each row of A,
// the rows of B whose bound is within the threshold, each compared with
// the full criterion, its pairs in increasing row of B.  `query(i, k)`
// writes the coordinates of row i of A to k and returns the row prepared
// for `distance(prepared, position)`, which takes a point of B by its
// position in the index: B's prepared rows are kept in the index's order,
// so that the points of a leaf are compared from adjacent memory.
template <typename Query, typename Distance>
void compare_indexed(std::size_t rows_a, const BoundIndex& index, const Query& query, const Distance& distance,
                     const PairSelection& select, bool within, const PairSink& sink) {
    const double limit = select.below + bound_rounding_margin * (1.0 + select.below);
    const std::span<const std::uint32_t> rows = index.rows();
    std::atomic<std::uint64_t> bounds{0}, criteria{0};
    const auto row_pairs = [&](std::size_t i, std::vector<OrbitPair>& row, std::vector<std::uint32_t>& found) {
        double k[8];
        const auto prepared = query(i, k);
        found.clear();
        const std::size_t visited = index.within(k, limit, within && select.nearest == 0 ? i + 1 : 0, found);
        std::size_t computed = 0;
        for (const std::uint32_t position : found) {
            const std::size_t j = rows[position];
            if (within && j == i) continue;
            ++computed;
            const double d = distance(prepared, position);
            if (d <= select.below) row.push_back({i, j, d});
        }
        std::sort(row.begin(), row.end(), [](const OrbitPair& x, const OrbitPair& y) { return x.b < y.b; });
        if (select.counts) {
            bounds.fetch_add(visited, std::memory_order_relaxed);
            criteria.fetch_add(computed, std::memory_order_relaxed);
        }
        return visited + computed + 1;
    };
    run_rounds(rows_a, row_pairs, select, sink);
    if (select.counts) {
        select.counts->bounds += bounds.load();
        select.counts->criteria += criteria.load();
    }
}

// B's rows prepared by `prepare`, in the order of the index's points.
template <typename T, typename Prepare>
auto in_index_order(std::span<const T> b, const BoundIndex& index, const Prepare& prepare) {
    std::vector<decltype(prepare(b[0]))> prepared;
    prepared.reserve(index.size());
    for (const std::uint32_t row : index.rows()) prepared.push_back(prepare(b[row]));
    return prepared;
}

bool use_index(const PairSelection& select, std::size_t rows_b) {
    return std::isfinite(select.below) && select.below >= 0.0 &&
           rows_b < std::numeric_limits<std::uint32_t>::max();
}

// D_SH or D_H between prepared orbits.
double southworth_hawkins_or_jopek(const PreparedOrbit& x, const PreparedOrbit& y, DCriterion criterion) {
    const PlaneTerms t = prepared_terms(x, y);
    const double dq = criterion == DCriterion::jopek ? relative_difference(x.q, y.q) : y.q - x.q;
    return std::sqrt(square(y.e - x.e) + square(dq) + t.plane + square(0.5 * (x.e + y.e)) * t.perihelion);
}

// D between rows of two sets of orbits (or one set with itself), each
// orbit prepared once.
class OrbitDistance {
public:
    OrbitDistance(std::span<const OrbitShape> a, std::span<const OrbitShape> b, bool within, DCriterion criterion)
        : criterion_(criterion), within_(within) {
        if (criterion == DCriterion::drummond) {
            for (const OrbitShape& o : a) drummond_a_.push_back(drummond_directions(o));
            if (!within)
                for (const OrbitShape& o : b) drummond_b_.push_back(drummond_directions(o));
        } else {
            for (const OrbitShape& o : a) prepared_a_.push_back(prepare(o));
            if (!within)
                for (const OrbitShape& o : b) prepared_b_.push_back(prepare(o));
        }
    }

    double operator()(std::size_t i, std::size_t j) const {
        if (criterion_ == DCriterion::drummond) {
            return drummond(drummond_a_[i], (within_ ? drummond_a_ : drummond_b_)[j]);
        }
        return southworth_hawkins_or_jopek(prepared_a_[i], (within_ ? prepared_a_ : prepared_b_)[j], criterion_);
    }

private:
    DCriterion criterion_;
    bool within_;
    std::vector<PreparedOrbit> prepared_a_;
    std::vector<PreparedOrbit> prepared_b_;
    std::vector<DrummondOrbit> drummond_a_;
    std::vector<DrummondOrbit> drummond_b_;
};

void require_orbit_criterion(DCriterion criterion) {
    if (criterion == DCriterion::valsecchi) {
        throw std::invalid_argument("D_N compares encounters, not orbits: use compare_encounters");
    }
}

bool indexable(std::span<const OrbitShape> orbits) {
    return std::all_of(orbits.begin(), orbits.end(), [](const OrbitShape& o) {
        return std::fabs(o.q_au) <= largest_indexed && std::fabs(o.e) <= largest_indexed;
    });
}

void orbits(std::span<const OrbitShape> a, std::span<const OrbitShape> b, bool within, DCriterion criterion,
            const PairSelection& select, const PairSink& sink) {
    require_orbit_criterion(criterion);
    if (use_index(select, b.size()) && indexable(a) && indexable(b)) {
        std::vector<double> points(b.size() * 5);
        for (std::size_t j = 0; j < b.size(); ++j) orbit_coordinates(b[j], criterion, points.data() + 5 * j);
        double k[5];
        bool finite = all_finite(points);
        for (std::size_t i = 0; finite && !within && i < a.size(); ++i) {
            orbit_coordinates(a[i], criterion, k);
            finite = all_finite(k);
        }
        if (finite) {
            const std::span<const BoundCoordinate> kinds = criterion == DCriterion::southworth_hawkins ? sh_coordinates
                                                           : criterion == DCriterion::jopek ? jopek_coordinates
                                                                                            : drummond_coordinates;
            const BoundIndex index(points, kinds);
            std::vector<double>().swap(points);  // freed: the index holds its own copy
            if (criterion == DCriterion::drummond) {
                const std::vector<DrummondOrbit> tree = in_index_order(b, index, drummond_directions);
                compare_indexed(
                    a.size(), index,
                    [&](std::size_t i, double* c) {
                        orbit_coordinates(a[i], criterion, c);
                        return drummond_directions(a[i]);
                    },
                    [&](const DrummondOrbit& x, std::size_t position) { return drummond(x, tree[position]); },
                    select, within, sink);
            } else {
                const std::vector<PreparedOrbit> tree = in_index_order(b, index, prepare);
                compare_indexed(
                    a.size(), index,
                    [&](std::size_t i, double* c) {
                        orbit_coordinates(a[i], criterion, c);
                        return prepare(a[i]);
                    },
                    [&](const PreparedOrbit& x, std::size_t position) {
                        return southworth_hawkins_or_jopek(x, tree[position], criterion);
                    },
                    select, within, sink);
            }
            return;
        }
    }
    compare_every_pair(a.size(), b.size(), OrbitDistance(a, b, within, criterion), select, within, sink);
}

void encounters(std::span<const Encounter> a, std::span<const Encounter> b, bool within,
                const PairSelection& select, const PairSink& sink) {
    if (use_index(select, b.size())) {
        std::vector<double> points(b.size() * 6);
        for (std::size_t j = 0; j < b.size(); ++j) encounter_coordinates(opik_velocity(b[j]), points.data() + 6 * j);
        double k[6];
        bool finite = all_finite(points);
        for (std::size_t i = 0; finite && !within && i < a.size(); ++i) {
            encounter_coordinates(opik_velocity(a[i]), k);
            finite = all_finite(k);
        }
        if (finite) {
            const BoundIndex index(points, valsecchi_coordinates);
            std::vector<double>().swap(points);  // freed: the index holds its own copy
            const std::vector<OpikVelocity> tree = in_index_order(b, index, opik_velocity);
            compare_indexed(
                a.size(), index,
                [&](std::size_t i, double* c) {
                    const OpikVelocity v = opik_velocity(a[i]);
                    encounter_coordinates(v, c);
                    return v;
                },
                [&](const OpikVelocity& x, std::size_t position) { return valsecchi(x, tree[position]); }, select,
                within, sink);
            return;
        }
    }
    std::vector<OpikVelocity> va, vb;
    va.reserve(a.size());
    for (const Encounter& e : a) va.push_back(opik_velocity(e));
    if (!within) {
        vb.reserve(b.size());
        for (const Encounter& e : b) vb.push_back(opik_velocity(e));
    }
    const std::vector<OpikVelocity>& partners = within ? va : vb;
    compare_every_pair(
        va.size(), partners.size(), [&](std::size_t i, std::size_t j) { return valsecchi(va[i], partners[j]); },
        select, within, sink);
}

}  // namespace

void compare_orbits(std::span<const OrbitShape> a, std::span<const OrbitShape> b, DCriterion criterion,
                    const PairSelection& select, const PairSink& sink) {
    orbits(a, b, false, criterion, select, sink);
}

void compare_encounters(std::span<const Encounter> a, std::span<const Encounter> b, const PairSelection& select,
                        const PairSink& sink) {
    encounters(a, b, false, select, sink);
}

void compare_orbits_within(std::span<const OrbitShape> a, DCriterion criterion, const PairSelection& select,
                           const PairSink& sink) {
    orbits(a, a, true, criterion, select, sink);
}

void compare_encounters_within(std::span<const Encounter> a, const PairSelection& select, const PairSink& sink) {
    encounters(a, a, true, select, sink);
}

}  // namespace eqconv
