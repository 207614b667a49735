// The Sun and the comparisons of meteor work: solar longitudes at instants
// and the instants of a solar longitude (eqconv/sun.hpp), a radiant moved
// along its drift (eqconv/drift.hpp), and the D-criteria between orbits
// (eqconv/d_criteria.hpp), over broadcast arguments.
#include "arrays.hpp"
#include "bindings.hpp"
#include "checks.hpp"
#include "exceptions.hpp"

#include "eqconv/d_criteria.hpp"
#include "eqconv/drift.hpp"
#include "eqconv/epoch.hpp"
#include "eqconv/frames.hpp"
#include "eqconv/instant.hpp"
#include "eqconv/orbit_groups.hpp"
#include "eqconv/sun.hpp"

#include <pybind11/stl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <limits>
#include <string>
#include <vector>

namespace eqconv::python {

namespace {

// Binds solar longitudes, radiant drift and the D-criteria to Python in two styles. The
// element-wise functions turn text options into enums or epochs, broadcast the numeric arguments,
// allocate outputs of the broadcast shape, and let convert_all check the values and call a lambda
// that writes its results at the same index k. The table functions first copy Python columns into
// checked C++ rows, then compare them with the interpreter lock released, and take the lock back
// before they build arrays. Refused text or values become the package's exceptions through
// raise_error, with the argument's name attached where it is known.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The check for values that have no natural range, such as drift rates and the second part of a
// Julian date. Like the other checks it returns null to accept and the reason as text to refuse.
const char* any_finite(double x) { return std::isfinite(x) ? nullptr : not_finite; }
constexpr auto check_longitude = within<longitude_range>;
// Because fractions are refused here, solar_longitude_time can cast the year to int without
// changing it: 2024.0 passes and becomes 2024, while 2024.5 never reaches the cast.
const char* check_year(double x) {
    return whole_within(x, -4799.0, 9998.0, "a year must be a whole number from -4799 to 9998");
}
constexpr auto check_ra = within<alpha_range>;
constexpr auto check_dec = within<delta_range>;
constexpr auto check_q = within<perihelion_distance_range>;
constexpr auto check_e = within<eccentricity_range>;
constexpr auto check_vg = within<geocentric_velocity_range>;
// Shared by the argument of perihelion, the node and a radiant's ecliptic longitude, so a change
// to angle_range moves the limits of both the orbit and the encounter functions.
constexpr auto check_angle = within<angle_range>;
constexpr auto check_incl = within<incl_range>;
constexpr auto check_latitude = within<latitude_range>;

// The match is exact and case-sensitive, so "UTC" is refused. Callers run this before they touch
// any array, so a wrong scale is reported ahead of a wrong value.
TimeScale scale_argument(const std::string& scale) {
    if (scale == "utc") return TimeScale::utc;
    if (scale == "tt") return TimeScale::tt;
    raise_error("InputError", "scale: expected 'utc' or 'tt', got '" + scale + "'",
                py::dict(py::arg("argument") = "scale"));
}

// Parses an epoch and proves that the Sun's longitude can be referred to it. Either step may throw
// EpochError, and both are reported under `name`, which should be the keyword the Python caller
// used.
Epoch ecliptic_argument(const std::string& text, const char* name) {
    try {
        const Epoch e = parse_epoch(text);
        // Built only for the exception its constructor may throw: text that parses can still name
        // an epoch that SolarLongitude refuses. Without this line such an epoch would fail later,
        // outside this try block, and the error would lack the argument's name.
        SolarLongitude check(e);
        return e;
    } catch (const EpochError& e) {
        raise_error("EpochError", e.what(), py::dict(py::arg("argument") = name, py::arg("epoch") = text));
    }
}

// The Sun's longitude at instants given as text, one a string.
py::array solar_longitude_at_text(const std::vector<std::string>& times, const std::string& scale,
                                  const std::string& to) {
    const TimeScale s = scale_argument(scale);
    // Built once, before the loop, so that the work tied to the epoch is not repeated for each
    // instant.
    const SolarLongitude sun(ecliptic_argument(to, "to"));
    py::array_t<double> out(static_cast<py::ssize_t>(times.size()));
    double* o = out.mutable_data();
    // This loop keeps the interpreter lock, unlike the comparisons of tables below, so the handler
    // can build its Python dict directly. The first refused string ends the call and the partly
    // filled array is dropped. An empty list gives an empty array.
    for (std::size_t k = 0; k < times.size(); ++k) {
        try {
            o[k] = sun.at(parse_instant(times[k], s));
        } catch (const EpochError& e) {
            // A string refused at k = 2 is reported as "times[2]: " followed by the reason, with
            // the same zero-based index in the dict for callers that want it as a number.
            raise_error("InputError", std::string("times[") + std::to_string(k) + "]: " + e.what(),
                        py::dict(py::arg("argument") = "times", py::arg("index") = k));
        }
    }
    return out;
}

// The same for two-part Julian dates in `scale`.
py::object solar_longitude_at_jd(const py::handle& jd1, const py::handle& jd2, const std::string& scale,
                                 const std::string& to) {
    const TimeScale s = scale_argument(scale);
    const SolarLongitude sun(ecliptic_argument(to, "to"));
    const Broadcast<2> b({as_float64("jd1", jd1), as_float64("jd2", jd2)});
    auto out = new_array<double>(b.shape());
    double* o = out.mutable_data();
    // instant_from_julian_date refuses years ERFA does not take: checked
    // here as dates between -4799 and 9999.
    const auto check_jd = [](double x) {
        return within(x, -31000.0, 5373484.0, "a Julian date must lie between the years -4799 and 9999");
    };
    // The two parts stay separate up to instant_from_julian_date because adding them first would
    // lose precision. Near 2,451,545 neighbouring doubles are 2^-31 day apart, about 40
    // microseconds, whereas a small second part carries a far finer fraction of the day.
    convert_all<2>(b, {check_jd, any_finite}, [&](py::ssize_t k, const std::array<double, 2>& v) {
        o[k] = sun.at(instant_from_julian_date(v[0], v[1], s));
    });
    return result(out);
}

// The instants of a solar longitude, as two-part Julian dates in `scale`;
// NaN where the year holds no such occurrence.
py::tuple solar_longitude_time(const py::handle& longitude, const py::handle& year, const std::string& from,
                               const std::string& scale, int occurrence) {
    const TimeScale s = scale_argument(scale);
    // The name given is the Python keyword from_epoch, not the C++ parameter `from`, so that the
    // error points at what the caller wrote.
    const Epoch ecliptic = ecliptic_argument(from, "from_epoch");
    const Broadcast<2> b({as_float64("longitude", longitude), as_float64("year", year)});
    auto jd1 = new_array<double>(b.shape());
    auto jd2 = new_array<double>(b.shape());
    double* o1 = jd1.mutable_data();
    double* o2 = jd2.mutable_data();
    // One longitude and year can have several instants or none, since the Sun's circuit and the
    // calendar year differ in length. `occurrence` picks one of them, counted from 0, and is the
    // same for every element of the broadcast. If one instant is found, occurrence 0 returns it
    // and occurrence 1 gives NaN.
    convert_all<2>(b, {check_longitude, check_year}, [&](py::ssize_t k, const std::array<double, 2>& v) {
        const std::vector<Instant> found = solar_longitude_times(v[0], static_cast<int>(v[1]), ecliptic, s);
        if (occurrence < static_cast<int>(found.size())) {
            // Fills both parts through its last two arguments, in the scale `s` that was also used
            // for the search, so that the year searched and the dates returned are in one time
            // scale.
            julian_date_in(found[static_cast<std::size_t>(occurrence)], s, o1[k], o2[k]);
        } else {
            // Both parts are set, since new arrays are not to be relied on to hold any particular
            // value. An absent occurrence is a normal result here and not an error, so the other
            // elements are still computed.
            o1[k] = nan;
            o2[k] = nan;
        }
    });
    return py::make_tuple(result(jd1), result(jd2));
}

// Moves each radiant from one solar longitude to another. The six numeric arguments broadcast
// together, so one drift rate can serve a whole array of radiants, but `per` is a single choice
// for the call.
py::tuple drift(const py::handle& ra, const py::handle& dec, const py::handle& dra, const py::handle& ddec,
                const std::string& per, const py::handle& from_sollong, const py::handle& to_sollong) {
    // Stands for "day", which is why the tests below change it only for "degree" and refuse any
    // text that is neither.
    DriftUnit unit = DriftUnit::per_day;
    if (per == "degree") {
        unit = DriftUnit::per_degree;
    } else if (per != "day") {
        raise_error("InputError", "per: expected 'day' or 'degree', got '" + per + "'",
                    py::dict(py::arg("argument") = "per"));
    }
    const Broadcast<6> b({as_float64("ra", ra), as_float64("dec", dec), as_float64("dra", dra),
                          as_float64("ddec", ddec), as_float64("from_sollong", from_sollong),
                          as_float64("to_sollong", to_sollong)});
    auto ra_out = new_array<double>(b.shape());
    auto dec_out = new_array<double>(b.shape());
    double* r = ra_out.mutable_data();
    double* d = dec_out.mutable_data();
    // The checks are matched to the arguments by position. The two rates in places 2 and 3 need
    // only be finite, since a drift may have either sign.
    convert_all<6>(b, {check_ra, check_dec, any_finite, any_finite, check_longitude, check_longitude},
                   [&](py::ssize_t k, const std::array<double, 6>& v) {
                       const RaDec p = drift_radiant({v[0], v[1]}, v[2], v[3], unit, v[4], v[5]);
                       r[k] = p.ra_deg;
                       d[k] = p.dec_deg;
                   });
    return py::make_tuple(result(ra_out), result(dec_out));
}

// Turns the short name into the enum. The choice matters beyond the formula: in read_tables "n"
// selects tables of four encounter columns, and the other three names select tables of five orbit
// columns.
DCriterion criterion_argument(const std::string& name) {
    if (name == "sh") return DCriterion::southworth_hawkins;
    if (name == "d") return DCriterion::drummond;
    if (name == "h") return DCriterion::jopek;
    if (name == "n") return DCriterion::valsecchi;
    raise_error("InputError", "criterion: expected 'sh', 'd', 'h' or 'n', got '" + name + "'",
                py::dict(py::arg("argument") = "criterion"));
}

// D between the broadcast orbits of a (q, e, omega, node, incl) and of b.
py::object d_orbits(const std::vector<py::object>& a, const std::vector<py::object>& b, const std::string& name) {
    const DCriterion c = criterion_argument(name);
    // The columns are taken by position, so a and b must each hold five entries in the order q, e,
    // omega, node, incl. All ten broadcast together, which lets one orbit be compared with an
    // array of orbits.
    const Broadcast<10> w({as_float64("a.q", a[0]), as_float64("a.e", a[1]), as_float64("a.omega", a[2]),
                           as_float64("a.node", a[3]), as_float64("a.incl", a[4]), as_float64("b.q", b[0]),
                           as_float64("b.e", b[1]), as_float64("b.omega", b[2]), as_float64("b.node", b[3]),
                           as_float64("b.incl", b[4])});
    auto out = new_array<double>(w.shape());
    double* o = out.mutable_data();
    const Check shape_checks[5] = {check_q, check_e, check_angle, check_angle, check_incl};
    std::array<Check, 10> checks{};
    // The five checks repeat for the second orbit. Argument 7 is b.omega, and 7 % 5 = 2 gives
    // check_angle, the same check as a.omega at place 2. This holds only while both orbits list
    // their columns in the same order.
    for (std::size_t i = 0; i < 10; ++i) checks[i] = shape_checks[i % 5];
    convert_all<10>(w, checks, [&](py::ssize_t k, const std::array<double, 10>& v) {
        // The first five values form the orbit from a and the last five the orbit from b, in the
        // order of the Broadcast above.
        o[k] = d_criterion(c, {v[0], v[1], v[2], v[3], v[4]}, {v[5], v[6], v[7], v[8], v[9]});
    });
    return result(out);
}

// D_N between the broadcast encounters of a (radiant_lon, radiant_lat, vg,
// sollong) and of b.
py::object d_encounters(const std::vector<py::object>& a, const std::vector<py::object>& b) {
    // As in d_orbits the columns are taken by position, four from each side, and the two
    // encounters occupy places 0 to 3 and 4 to 7.
    const Broadcast<8> w({as_float64("a.radiant_lon", a[0]), as_float64("a.radiant_lat", a[1]),
                          as_float64("a.vg", a[2]), as_float64("a.sollong", a[3]),
                          as_float64("b.radiant_lon", b[0]), as_float64("b.radiant_lat", b[1]),
                          as_float64("b.vg", b[2]), as_float64("b.sollong", b[3])});
    auto out = new_array<double>(w.shape());
    double* o = out.mutable_data();
    const Check encounter_checks[4] = {check_angle, check_latitude, check_vg, check_longitude};
    std::array<Check, 8> checks{};
    // For example argument 6 is b.vg, and 6 % 4 = 2 gives check_vg.
    for (std::size_t i = 0; i < 8; ++i) checks[i] = encounter_checks[i % 4];
    convert_all<8>(w, checks, [&](py::ssize_t k, const std::array<double, 8>& v) {
        o[k] = d_valsecchi({v[0], v[1], v[2], v[3]}, {v[4], v[5], v[6], v[7]});
    });
    return result(out);
}

// The ecliptic longitude and latitude of positions on the equator of the
// same epoch.
py::tuple radiant_ecliptic(const py::handle& ra, const py::handle& dec, const std::string& epoch) {
    // Passing the epoch through ecliptic_argument first means that one SolarLongitude refuses is
    // reported here too, under the name "epoch".
    const EquatorToEcliptic to_ecliptic(ecliptic_argument(epoch, "epoch"));
    const Broadcast<2> b({as_float64("ra", ra), as_float64("dec", dec)});
    auto lon = new_array<double>(b.shape());
    auto lat = new_array<double>(b.shape());
    double* lo = lon.mutable_data();
    double* la = lat.mutable_data();
    convert_all<2>(b, {check_ra, check_dec}, [&](py::ssize_t k, const std::array<double, 2>& v) {
        const EclipticDirection e = to_ecliptic.apply({v[0], v[1]});
        lo[k] = e.lon_deg;
        la[k] = e.lat_deg;
    });
    return py::make_tuple(result(lon), result(lat));
}

// The rows of a table of N columns (1-D arrays of one length), each value
// checked; InputError naming the column and row of the first refused.
template <typename Row, std::size_t N>
std::vector<Row> table_rows(const std::vector<py::object>& columns, const char* const (&names)[N],
                            const Check (&checks)[N], const char* table) {
    // Holds the converted columns for the whole call. A conversion may create a new array, and the
    // data pointers read below stay valid only while this vector owns it.
    std::vector<py::array_t<double, py::array::c_style | py::array::forcecast>> arrays;
    for (std::size_t c = 0; c < N; ++c) {
        arrays.push_back(py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(columns[c]));
        // The order of the tests matters: ensure gives an empty handle when conversion fails, so
        // that is tested before ndim, and ndim before shape(0). For the first column the length is
        // compared with itself and passes, which makes it the length the others must match.
        if (!arrays.back() || arrays.back().ndim() != 1 || arrays.back().shape(0) != arrays[0].shape(0)) {
            raise_error("InputError", std::string(table) + "." + names[c] +
                                          ": expected a 1-D array of numbers as long as the table's other columns");
        }
    }
    // Zero is allowed: columns of no elements give an empty vector of rows.
    const std::size_t n = static_cast<std::size_t>(arrays[0].shape(0));
    std::vector<Row> rows(n);
    // Rows are the outer loop, so the refused value reported is the one in the lowest row, then
    // the leftmost column. With bad values in q at row 7 and incl at row 3, the error names
    // incl[3].
    for (std::size_t k = 0; k < n; ++k) {
        double v[N];
        for (std::size_t c = 0; c < N; ++c) {
            v[c] = arrays[c].data()[k];
            if (const char* why = checks[c](v[c])) {
                raise_error("InputError", std::string(table) + "." + names[c] + "[" + std::to_string(k) + "]: " + why,
                            py::dict(py::arg("argument") = std::string(table) + "." + names[c], py::arg("index") = k));
            }
        }
        // Decided at compile time, because Row has five fields for orbits and four for encounters
        // and the branch not taken would not fit it. A table of another width needs a branch of
        // its own.
        if constexpr (N == 5) {
            rows[k] = {v[0], v[1], v[2], v[3], v[4]};
        } else {
            rows[k] = {v[0], v[1], v[2], v[3]};
        }
    }
    return rows;
}

// A sink that gathers the pairs and, between blocks of rows, lets Python
// handle a signal (Ctrl+C): its exception stops the comparison.  Called
// with the interpreter released.
PairSink gathering(std::vector<OrbitPair>* pairs) {
    // The sink keeps the bare pointer, so the vector must outlive it. A null pointer turns the
    // gathering off and leaves just the signal check, as d_groups uses it.
    return [pairs](std::span<const OrbitPair> p) {
        if (pairs) pairs->insert(pairs->end(), p.begin(), p.end());
        // Taken after the pairs are stored, so that the lock is held only for the check, which may
        // run Python signal handlers. If a handler raises, the C++ exception unwinds through the
        // comparison and its Python error reaches the caller.
        const py::gil_scoped_acquire hold;
        if (PyErr_CheckSignals() != 0) throw py::error_already_set();
    };
}

// The rows of the tables a (and b) of `criterion`, checked.
struct Tables {
    // Only the vectors of the chosen criterion are filled. An empty b vector can mean either no
    // second table or one without rows, so callers must test the optional argument and not the
    // vector's size.
    std::vector<Encounter> encounters_a, encounters_b;
    std::vector<OrbitShape> orbits_a, orbits_b;
};

// Works on Python objects throughout, so it must run while the interpreter lock is held. The
// column names and checks here fix the order in which callers pass the columns.
Tables read_tables(const std::vector<py::object>& a, const std::optional<std::vector<py::object>>& b, DCriterion c) {
    Tables t;
    if (c == DCriterion::valsecchi) {
        static constexpr const char* names[4] = {"radiant_lon", "radiant_lat", "vg", "sollong"};
        static constexpr Check checks[4] = {check_angle, check_latitude, check_vg, check_longitude};
        t.encounters_a = table_rows<Encounter>(a, names, checks, "a");
        if (b) t.encounters_b = table_rows<Encounter>(*b, names, checks, "b");
    } else {
        static constexpr const char* names[5] = {"q", "e", "omega", "node", "incl"};
        static constexpr Check checks[5] = {check_q, check_e, check_angle, check_angle, check_incl};
        t.orbits_a = table_rows<OrbitShape>(a, names, checks, "a");
        if (b) t.orbits_b = table_rows<OrbitShape>(*b, names, checks, "b");
    }
    return t;
}

// The selected pairs of two tables, or of one table with itself (b None),
// as three arrays: row in a, row in b, D.
py::tuple d_pairs(const std::vector<py::object>& a, const std::optional<std::vector<py::object>>& b,
                  const std::string& name, double below, std::size_t nearest) {
    const DCriterion c = criterion_argument(name);
    PairSelection select;
    select.below = below;
    select.nearest = nearest;
    std::vector<OrbitPair> pairs;
    // Finished before the lock is released: from here on the comparison reads plain C++ rows and
    // touches no Python object except through the sink.
    const Tables t = read_tables(a, b, c);
    {
        // The inner braces bound the release. At their end, or when the sink throws, the lock is
        // taken back, which the arrays created below require.
        const py::gil_scoped_release release;
        const PairSink sink = gathering(&pairs);
        if (c == DCriterion::valsecchi) {
            // The presence of b decides, so a second table with no rows is still treated as a
            // comparison of two tables and does not fall back to comparing a with itself.
            if (b) compare_encounters(t.encounters_a, t.encounters_b, select, sink);
            else compare_encounters_within(t.encounters_a, select, sink);
        } else {
            if (b) compare_orbits(t.orbits_a, t.orbits_b, c, select, sink);
            else compare_orbits_within(t.orbits_a, c, select, sink);
        }
    }
    // The arrays can be made only now, since the number of selected pairs is unknown until the
    // comparison ends.
    const auto n = static_cast<py::ssize_t>(pairs.size());
    py::array_t<std::int64_t> i(n);
    py::array_t<std::int64_t> j(n);
    py::array_t<double> d(n);
    for (py::ssize_t k = 0; k < n; ++k) {
        const OrbitPair& p = pairs[static_cast<std::size_t>(k)];
        i.mutable_data()[k] = static_cast<std::int64_t>(p.a);
        j.mutable_data()[k] = static_cast<std::int64_t>(p.b);
        d.mutable_data()[k] = p.d;
    }
    return py::make_tuple(i, j, d);
}

// The group of each row of one table (-1: none), by single linkage or
// DBSCAN's rule (eqconv/orbit_groups.hpp).
py::array_t<std::int64_t> d_groups(const std::vector<py::object>& a, const std::string& name, double below,
                                   std::size_t min_members) {
    const DCriterion c = criterion_argument(name);
    // Only the threshold is set, so `nearest` keeps the default that PairSelection gives it.
    PairSelection select;
    select.below = below;
    const Tables t = read_tables(a, std::nullopt, c);
    std::vector<std::int64_t> labels;
    {
        const py::gil_scoped_release release;
        // Taken from the table that read_tables filled; the other is empty. The count is passed on
        // its own because rows without any pair do not appear among the pairs and still need a
        // label.
        const std::size_t n = c == DCriterion::valsecchi ? t.encounters_a.size() : t.orbits_a.size();
        // group_labels supplies the sink and this callback runs the comparison into it. The pairs
        // are used as they arrive and not collected here, so memory does not grow with their
        // number as it does in d_pairs.
        labels = group_labels(n, min_members, [&](const PairSink& groups) {
            const PairSink gather = gathering(nullptr);
            // Each block goes to the grouping first, then to the signal check, so Ctrl+C can also
            // stop a long grouping.
            const PairSink sink = [&](std::span<const OrbitPair> p) {
                groups(p);
                gather(p);
            };
            if (c == DCriterion::valsecchi) compare_encounters_within(t.encounters_a, select, sink);
            else compare_orbits_within(t.orbits_a, c, select, sink);
        });
    }
    py::array_t<std::int64_t> out(static_cast<py::ssize_t>(labels.size()));
    std::copy(labels.begin(), labels.end(), out.mutable_data());
    return out;
}

}  // namespace

// None of the arguments has a default, so the Python side must pass every one, with None for b in
// d_pairs when a table is compared with itself. The keyword names are part of the interface and
// are repeated in error messages.
void register_meteors(py::module_& m) {
    m.def("radiant_ecliptic", &radiant_ecliptic, py::arg("ra"), py::arg("dec"), py::arg("epoch"));
    m.def("d_pairs", &d_pairs, py::arg("a"), py::arg("b"), py::arg("criterion"), py::arg("below"),
          py::arg("nearest"));
    m.def("d_groups", &d_groups, py::arg("a"), py::arg("criterion"), py::arg("below"), py::arg("min_members"));
    m.def("solar_longitude_at_text", &solar_longitude_at_text, py::arg("times"), py::arg("scale"), py::arg("to"));
    m.def("solar_longitude_at_jd", &solar_longitude_at_jd, py::arg("jd1"), py::arg("jd2"), py::arg("scale"),
          py::arg("to"));
    m.def("solar_longitude_time", &solar_longitude_time, py::arg("longitude"), py::arg("year"), py::arg("from_epoch"),
          py::arg("scale"), py::arg("occurrence"));
    m.def("drift", &drift, py::arg("ra"), py::arg("dec"), py::arg("dra"), py::arg("ddec"), py::arg("per"),
          py::arg("from_sollong"), py::arg("to_sollong"));
    m.def("d_orbits", &d_orbits, py::arg("a"), py::arg("b"), py::arg("criterion"));
    m.def("d_encounters", &d_encounters, py::arg("a"), py::arg("b"));
}

}  // namespace eqconv::python
