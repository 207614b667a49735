// The columns of a table converted row by row between the frames of two
// epochs, in the roles the package's convert_columns names them: equatorial
// positions (PositionTransform), ecliptic directions, solar longitudes and
// orbits (EclipticTransform), and the longitude and latitude of perihelion
// recomputed from the row's first converted orbit.  Either epoch may be the mean equator
// and equinox of each row's own date, read before from the table's date
// column (row_dates).
//
// The package checks what needs the columns' names (that a pair is missing
// whole or present whole); here every value is checked against its range,
// and a failure is returned, not raised, as (row, group, member, reason)
// for the package to name the row and the column.
#include "arrays.hpp"
#include "bindings.hpp"
#include "checks.hpp"
#include "exceptions.hpp"

#include "eqconv/epoch.hpp"
#include "eqconv/frames.hpp"
#include "eqconv/instant.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace eqconv::python {

namespace {

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

enum class Role { radec, ecliptic, sollong, orbit, perihelion };

// The columns of one role: `in` and `out` hold one pointer per member, to
// the values of every row.
struct Group {
    Role role = Role::radec;
    std::vector<const double*> in;
    std::vector<double*> out;
    std::vector<Check> checks;
};

// What a row refused: the row, the group and member (-1 for the date), why.
struct Failure {
    py::ssize_t row = -1;
    int group = -1;
    int member = -1;
    std::string reason;
};

py::object failure_object(const Failure& f) {
    if (f.row < 0) return py::none();
    return py::make_tuple(f.row, f.group, f.member, message_text(f.reason));
}

TimeScale time_scale(const std::string& text) {
    if (text == "utc") return TimeScale::utc;
    if (text == "tt") return TimeScale::tt;
    raise_error("InputError", "scale = '" + text + "': a time scale is 'utc' or 'tt'",
                py::dict(py::arg("argument") = "scale"));
}

// The values of a column: a one-dimensional array of n float64 (the
// package passes contiguous ones), kept alive in `kept`.
const double* column_data(const py::handle& column, py::ssize_t n, std::vector<py::array>& kept) {
    auto a = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(column);
    if (!a || a.ndim() != 1 || a.shape(0) != n) throw py::value_error("convert_rows: a column is not `rows` numbers");
    kept.push_back(a);
    return a.data();
}

// The proleptic Gregorian date of a count of days from 1970-01-01 (H.
// Hinnant's civil_from_days).
void civil_from_days(std::int64_t days, std::int64_t& year, int& month, int& day) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

// A NumPy datetime64[ns] (nanoseconds from 1970-01-01T00:00, no leap
// seconds) as the text parse_instant reads, to the nanosecond.
std::string datetime64_text(std::int64_t ns) {
    constexpr std::int64_t ns_per_day = 86'400'000'000'000;
    std::int64_t days = ns / ns_per_day;
    std::int64_t rest = ns % ns_per_day;
    if (rest < 0) {
        rest += ns_per_day;
        --days;
    }
    std::int64_t year = 0;
    int month = 0;
    int day = 0;
    civil_from_days(days, year, month, day);
    const std::int64_t seconds = rest / 1'000'000'000;
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02lld:%02lld:%02lld.%09lld", static_cast<long long>(year),
                  month, day, static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                  static_cast<long long>(seconds % 60), static_cast<long long>(rest % 1'000'000'000));
    return text;
}

// A number of a date column read as a Julian date from 2000000 on, as a
// modified Julian date below 1000000 (as the table command reads them).
Instant instant_of_number(double x, TimeScale scale) {
    if (x >= 2e6) return instant_from_julian_date(x, 0.0, scale);
    if (x < 1e6) return instant_from_modified_julian_date(x, scale);
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", x);
    throw EpochError(std::string("date ") + text +
                     " is neither a Julian date (from 2000000) nor a modified one (below 1000000): say which with "
                     "date_form='jd' or 'mjd'");
}

// row_dates: each row's date as an instant in TT, from a column of numbers
// ("auto": Julian or modified Julian dates by their size, "jd", "mjd"),
// NumPy datetime64[ns] as int64 ("datetime64", NaT for a missing one), or
// texts that parse_instant reads ("text", a list of str or None); only the
// rows where `needed` is true are read.  Returns (tt1, tt2, failure): NaN for
// a date missing or not read, failure (row, -1, -1, reason) for the first
// date refused.
py::tuple row_dates(const py::object& values, const std::string& form_name, const std::string& scale_text,
                    const py::array_t<bool, py::array::c_style | py::array::forcecast>& needed) {
    enum class Form { text, datetime64, number, julian, modified_julian };
    const TimeScale scale = time_scale(scale_text);
    Form form = Form::text;
    py::list items;
    py::array numbers;
    py::ssize_t n = 0;
    if (form_name == "text") {
        items = py::cast<py::list>(values);
        n = static_cast<py::ssize_t>(items.size());
    } else if (form_name == "datetime64") {
        form = Form::datetime64;
        numbers = py::cast<py::array_t<std::int64_t, py::array::c_style>>(values);
        n = numbers.shape(0);
    } else if (form_name == "auto" || form_name == "jd" || form_name == "mjd") {
        form = form_name == "auto" ? Form::number : form_name == "jd" ? Form::julian : Form::modified_julian;
        numbers = py::cast<py::array_t<double, py::array::c_style>>(values);
        n = numbers.shape(0);
    } else {
        throw py::value_error("row_dates: unknown form " + form_name);
    }
    if (needed.ndim() != 1 || needed.shape(0) != n) throw py::value_error("row_dates: `needed` is not one per row");
    const bool* read = needed.data();
    // The texts read, with the GIL, before the loop without it.
    std::vector<std::string> texts;
    std::vector<char> present;
    if (form == Form::text) {
        texts.resize(items.size());
        present.assign(items.size(), 0);
        for (std::size_t k = 0; k < items.size(); ++k) {
            const py::handle item = items[k];
            if (item.is_none() || !read[k]) continue;
            if (!py::isinstance<py::str>(item)) {
                const std::string type = py::str(item.get_type().attr("__name__"));
                return py::make_tuple(py::none(), py::none(),
                                      failure_object({static_cast<py::ssize_t>(k), -1, -1,
                                                      "a date must be a text such as 2018-12-10T01:06:56.588, "
                                                      "JD2458462.5 or MJD58462, not a " + type}));
            }
            // A str that is not Unicode text (a lone surrogate, as
            // os.fsdecode makes of undecodable bytes) has no UTF-8.
            Py_ssize_t size = 0;
            const char* utf8 = PyUnicode_AsUTF8AndSize(item.ptr(), &size);
            if (utf8 == nullptr) {
                PyErr_Clear();
                return py::make_tuple(py::none(), py::none(),
                                      failure_object({static_cast<py::ssize_t>(k), -1, -1,
                                                      "a date must be a text such as 2018-12-10T01:06:56.588, "
                                                      "JD2458462.5 or MJD58462, not one holding a lone surrogate "
                                                      "(undecodable bytes)"}));
            }
            texts[k].assign(utf8, static_cast<std::size_t>(size));
            present[k] = 1;
        }
    }
    py::array_t<double> tt1(n);
    py::array_t<double> tt2(n);
    double* t1 = tt1.mutable_data();
    double* t2 = tt2.mutable_data();
    const auto* ns_values = static_cast<const std::int64_t*>(form == Form::datetime64 ? numbers.data() : nullptr);
    const auto* number_values = static_cast<const double*>(
        form != Form::text && form != Form::datetime64 ? numbers.data() : nullptr);
    Failure failure;
    without_gil(n, [&] {
        for (py::ssize_t k = 0; k < n; ++k) {
            t1[k] = not_a_number;
            t2[k] = not_a_number;
            if (!read[k]) continue;
            try {
                Instant t;
                switch (form) {
                case Form::text:
                    if (!present[static_cast<std::size_t>(k)]) continue;
                    t = parse_instant(texts[static_cast<std::size_t>(k)], scale);
                    break;
                case Form::datetime64:
                    if (ns_values[k] == std::numeric_limits<std::int64_t>::min()) continue;  // NaT
                    t = parse_instant(datetime64_text(ns_values[k]), scale);
                    break;
                case Form::number:
                case Form::julian:
                case Form::modified_julian: {
                    const double x = number_values[k];
                    if (std::isnan(x)) continue;
                    t = form == Form::julian            ? instant_from_julian_date(x, 0.0, scale)
                        : form == Form::modified_julian ? instant_from_modified_julian_date(x, scale)
                                                        : instant_of_number(x, scale);
                    break;
                }
                }
                t1[k] = t.tt_jd1;
                t2[k] = t.tt_jd2;
            } catch (const EpochError& e) {
                failure = {k, -1, -1, e.what()};
                return;
            }
        }
    });
    if (failure.row >= 0) return py::make_tuple(py::none(), py::none(), failure_object(failure));
    return py::make_tuple(tt1, tt2, py::none());
}

// The transforms one row is converted with.
struct Transforms {
    std::optional<PositionTransform> position;
    std::optional<EclipticTransform> ecliptic;

    void build(const Epoch& from, const Epoch& to, bool positions, bool ecliptics) {
        if (positions) position.emplace(from, to);
        if (ecliptics) ecliptic.emplace(from, to);
    }
};

// The transforms of the dates met last, by date: a few thousand of them, in
// slots chosen by the date's bits, so that the rows of a date share its
// transforms wherever they stand in the table, in bounded memory.
class TransformCache {
public:
    // from, to: the fixed epoch, or nullptr for the row's date.
    TransformCache(const Epoch* from, const Epoch* to, bool positions, bool ecliptics)
        : from_(from), to_(to), positions_(positions), ecliptics_(ecliptics), slots_(slot_count) {}

    // The transforms of the mean equinox of tt1 + tt2 (TT); throws
    // EpochError where one cannot be built.
    const Transforms& at(double tt1, double tt2) {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        std::memcpy(&a, &tt1, sizeof a);
        std::memcpy(&b, &tt2, sizeof b);
        std::uint64_t h = a * 0x9E3779B97F4A7C15u ^ b * 0xC2B2AE3D27D4EB4Fu;
        h ^= h >> 29;
        Slot& slot = slots_[h % slot_count];
        if (!(slot.tt1 == tt1 && slot.tt2 == tt2)) {
            const Epoch date = mean_equinox_of({tt1, tt2}, "date");
            slot.tt1 = not_a_number;  // empty until built
            slot.transforms.build(from_ != nullptr ? *from_ : date, to_ != nullptr ? *to_ : date, positions_,
                                  ecliptics_);
            slot.tt1 = tt1;
            slot.tt2 = tt2;
        }
        return slot.transforms;
    }

private:
    static constexpr std::size_t slot_count = 4096;
    struct Slot {
        double tt1 = not_a_number;  // never equal: empty
        double tt2 = not_a_number;
        Transforms transforms;
    };
    const Epoch* from_;
    const Epoch* to_;
    bool positions_;
    bool ecliptics_;
    std::vector<Slot> slots_;
};

// Row r of every group; a group whose first member is missing is missing
// whole (the package has made sure of it) and stays so.
void convert_row(const std::vector<Group>& groups, const Transforms& t, std::size_t r) {
    for (const Group& g : groups) {
        if (g.role == Role::perihelion) continue;
        if (std::isnan(g.in[0][r])) {
            for (double* out : g.out) out[r] = not_a_number;
            continue;
        }
        switch (g.role) {
        case Role::radec: {
            const RaDec p = t.position->apply({g.in[0][r], g.in[1][r]});
            g.out[0][r] = p.ra_deg;
            g.out[1][r] = p.dec_deg;
            break;
        }
        case Role::ecliptic: {
            const EclipticDirection d = t.ecliptic->direction({g.in[0][r], g.in[1][r]});
            g.out[0][r] = d.lon_deg;
            g.out[1][r] = d.lat_deg;
            break;
        }
        case Role::sollong:
            g.out[0][r] = t.ecliptic->solar_longitude(g.in[0][r]);
            break;
        case Role::orbit: {
            const OrbitAngles e = t.ecliptic->elements({g.in[0][r], g.in[1][r], g.in[2][r]});
            g.out[0][r] = e.omega_deg;
            g.out[1][r] = e.node_deg;
            g.out[2][r] = e.incl_deg;
            break;
        }
        case Role::perihelion:
            break;
        }
    }
    // After the orbits, from the first of them the row has.
    const Group* orbit = nullptr;
    for (const Group& g : groups) {
        if (g.role == Role::orbit && !std::isnan(g.out[0][r])) {
            orbit = &g;
            break;
        }
    }
    for (const Group& g : groups) {
        if (g.role != Role::perihelion) continue;
        if (std::isnan(g.in[0][r]) || orbit == nullptr) {
            for (double* out : g.out) out[r] = not_a_number;
            continue;
        }
        const PerihelionDirection p = perihelion_direction({orbit->out[0][r], orbit->out[1][r], orbit->out[2][r]});
        g.out[0][r] = p.lon_deg;
        g.out[1][r] = p.lat_deg;
    }
}

bool row_has_values(const std::vector<Group>& groups, std::size_t r) {
    for (const Group& g : groups) {
        for (const double* in : g.in) {
            if (!std::isnan(in[r])) return true;
        }
    }
    return false;
}

// convert_rows: the groups (role, [columns]) converted from
// `from_epoch` to `to_epoch`, either of which may be "date": the mean
// equinox of each row's instant tt1 + tt2 (TT; NaN where missing).  Returns
// ([[converted column, ...] for each group], failure).
py::tuple convert_rows(const py::list& group_list, const std::string& from_epoch, const std::string& to_epoch,
                       const py::object& tt1, const py::object& tt2, py::ssize_t n) {
    const bool from_date = from_epoch == "date";
    const bool to_date = to_epoch == "date";
    const bool dated = from_date || to_date;
    std::vector<py::array> kept;
    const double* date1 = dated ? column_data(tt1, n, kept) : nullptr;
    const double* date2 = dated ? column_data(tt2, n, kept) : nullptr;
    const Epoch from = from_date ? Epoch{} : epoch_argument(from_epoch, "frm");
    const Epoch to = to_date ? Epoch{} : epoch_argument(to_epoch, "to");

    std::vector<Group> groups;
    py::list results;
    bool positions = false;
    bool ecliptics = false;
    for (const py::handle item : group_list) {
        const py::tuple group = py::cast<py::tuple>(item);
        const std::string role = py::cast<std::string>(group[0]);
        const py::list columns = py::cast<py::list>(group[1]);
        Group g;
        if (role == "radec") {
            g.role = Role::radec;
            g.checks = {check_ra, check_dec};
            positions = true;
        } else if (role == "ecliptic") {
            g.role = Role::ecliptic;
            g.checks = {check_ecliptic_longitude, check_ecliptic_latitude};
            ecliptics = true;
        } else if (role == "sollong") {
            g.role = Role::sollong;
            g.checks = {check_longitude};
            ecliptics = true;
        } else if (role == "orbit") {
            g.role = Role::orbit;
            g.checks = {check_omega, check_node, check_incl};
            ecliptics = true;
        } else if (role == "perihelion") {
            g.role = Role::perihelion;
            g.checks = {nullptr, nullptr};  // recomputed, never read
        } else {
            throw py::value_error("convert_rows: unknown role " + role);
        }
        if (columns.size() != g.checks.size()) throw py::value_error("convert_rows: wrong number of columns");
        py::list converted;
        for (const py::handle column : columns) {
            g.in.push_back(column_data(column, n, kept));
            py::array_t<double> out(n);
            g.out.push_back(out.mutable_data());
            converted.append(out);
        }
        results.append(converted);
        groups.push_back(std::move(g));
    }

    Failure failure;
    Transforms fixed;
    if (!dated) fixed.build(from, to, positions, ecliptics);
    std::optional<TransformCache> per_date;
    if (dated) per_date.emplace(from_date ? nullptr : &from, to_date ? nullptr : &to, positions, ecliptics);
    without_gil(n, [&] {
        for (py::ssize_t row = 0; row < n; ++row) {
            const auto r = static_cast<std::size_t>(row);
            for (std::size_t gi = 0; gi < groups.size(); ++gi) {
                const Group& g = groups[gi];
                for (std::size_t m = 0; m < g.in.size(); ++m) {
                    const double x = g.in[m][r];
                    const char* reason = g.checks[m] == nullptr || std::isnan(x) ? nullptr : g.checks[m](x);
                    if (reason != nullptr) {
                        failure = {row, static_cast<int>(gi), static_cast<int>(m), reason};
                        return;
                    }
                }
            }
            if (!dated) {
                convert_row(groups, fixed, r);
                continue;
            }
            if (!row_has_values(groups, r)) {
                for (const Group& g : groups) {
                    for (double* out : g.out) out[r] = not_a_number;
                }
                continue;
            }
            if (std::isnan(date1[r]) || std::isnan(date2[r])) {
                failure = {row, -1, -1, "the date is missing, and the row has values to convert"};
                return;
            }
            try {
                convert_row(groups, per_date->at(date1[r], date2[r]), r);
            } catch (const EpochError& e) {
                failure = {row, -1, -1, e.what()};
                return;
            }
        }
    });
    return py::make_tuple(results, failure_object(failure));
}

}  // namespace

void register_columns(py::module_& m) {
    m.def("row_dates", &row_dates, py::arg("values"), py::arg("form"), py::arg("scale"), py::arg("needed"));
    m.def("convert_rows", &convert_rows, py::arg("groups"), py::arg("from_epoch"), py::arg("to_epoch"),
          py::arg("tt1"), py::arg("tt2"), py::arg("rows"));
}

}  // namespace eqconv::python
