// Shower association (eqconv/showers.hpp) over broadcast arguments: a
// reference table loaded once, and the row of it each meteor belongs to.
#include "arrays.hpp"
#include "bindings.hpp"
#include "checks.hpp"
#include "exceptions.hpp"

#include "eqconv/showers.hpp"

#include <pybind11/stl.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace eqconv::python {

namespace {

// A value of a meteor: NaN stands for a missing one (the meteor is then
// sporadic); anything else must lie in its range.
template <const ValueRange& range>
const char* missing_or_within(double x) {
    // NaN is let through before the range is looked at; an infinity still goes to the range check.
    return std::isnan(x) ? nullptr : within<range>(x);
}
const char* missing_or_positive(double x) {
    if (std::isnan(x)) return nullptr;
    // The largest finite double as upper limit keeps infinity out while it admits any finite
    // speed, 0 included.
    return within(x, 0.0, std::numeric_limits<double>::max(), "must be a finite number >= 0");
}

// The row of `table` each meteor belongs to, -1 for a sporadic.
py::object associate(const ShowerTable& table, const py::handle& sollong, const py::handle& lon,
                     const py::handle& lat, const py::handle& vg, bool radec, const std::string& epoch,
                     const std::string& sollong_epoch, std::optional<double> sol_window,
                     std::optional<double> radius, double disp_factor, double vg_percent) {
    // A window or radius given as None arrives as an empty optional and stays empty in the
    // criteria.
    ShowerCriteria criteria;
    criteria.sol_window_deg = sol_window;
    criteria.radius_deg = radius;
    criteria.disp_factor = disp_factor;
    criteria.vg_percent = vg_percent;
    // An optional lets the object be built inside the try block and still be used after it. The
    // code below dereferences it without a test, and the frame likewise, so raise_error must not
    // return.
    std::optional<ShowerAssociation> association;
    try {
        // Criteria and epochs are dealt with before the arrays are read, so an error in them is
        // reported ahead of one in the meteors' values.
        association.emplace(table, criteria);
    } catch (const ShowerError& e) {
        raise_error("InputError", e.what());
    }
    std::optional<MeteorFrame> frame;
    try {
        frame.emplace(epoch_argument(epoch, "epoch"), radec, epoch_argument(sollong_epoch, "sollong_epoch"));
    } catch (const EpochError& e) {
        raise_error("EpochError", e.what(), py::dict(py::arg("argument") = "epoch", py::arg("epoch") = epoch));
    }
    const Broadcast<4> b({as_float64("sollong", sollong), as_float64("lon", lon), as_float64("lat", lat),
                          as_float64("vg", vg)});
    auto out = new_array<std::int64_t>(b.shape());
    std::int64_t* o = out.mutable_data();
    // With radec the arguments lon and lat hold right ascension and declination, and are checked
    // against those ranges. The choice is the same for all meteors, so it is made once, outside
    // the loop.
    const Check first = radec ? missing_or_within<alpha_range> : missing_or_within<ecliptic_longitude_range>;
    const Check second = radec ? missing_or_within<delta_range> : missing_or_within<ecliptic_latitude_range>;
    convert_all<4>(b, {missing_or_within<longitude_range>, first, second, missing_or_positive},
                   [&](py::ssize_t k, const std::array<double, 4>& v) {
                       // The frame is applied first and the match is made on what it returns.
                       // Missing values pass the checks as NaN and so reach both calls.
                       o[k] = association->match(frame->apply(v[0], v[1], v[2], v[3]));
                   });
    return result(out);
}

}  // namespace

void register_showers(py::module_& m) {
    // No constructor is bound, so Python gets a table from gmn or read_file. The class is
    // registered before associate so that pybind11 can show its Python name in that function's
    // signature.
    py::class_<ShowerTable>(m, "ShowerTable")
        .def_static("gmn", &ShowerTable::gmn)
        .def_static("read_file", &ShowerTable::read_file, py::arg("path"))
        .def_property_readonly("name", &ShowerTable::name)
        .def_property_readonly("kind",
                               [](const ShowerTable& t) {
                                   switch (t.kind()) {
                                       case ShowerReferenceKind::gmn: return "gmn";
                                       case ShowerReferenceKind::established: return "established";
                                       case ShowerReferenceKind::mdc: return "mdc";
                                   }
                                   // Reached for a value that no case names; the lambda has to
                                   // return a string on that path too.
                                   return "gmn";
                               })
        .def_property_readonly("iau_no",
                               [](const ShowerTable& t) {
                                   // A new array on each access, so changing it in Python leaves
                                   // the table alone. Entry k belongs to row k, which lets a
                                   // result of associate index it: 2 picks iau_no[2]. The -1 of a
                                   // sporadic has to be masked first, since NumPy takes it as the
                                   // last entry.
                                   py::array_t<std::int64_t> a(static_cast<py::ssize_t>(t.rows().size()));
                                   for (std::size_t k = 0; k < t.rows().size(); ++k)
                                       a.mutable_data()[k] = t.rows()[k].iau_no;
                                   return a;
                               })
        .def_property_readonly("code",
                               [](const ShowerTable& t) {
                                   // In the same row order as iau_no. The conversions of
                                   // pybind11/stl.h turn the vector into a Python list of strings.
                                   std::vector<std::string> codes;
                                   codes.reserve(t.rows().size());
                                   for (const ShowerRow& r : t.rows()) codes.push_back(r.code);
                                   return codes;
                               })
        .def("__len__", [](const ShowerTable& t) { return t.rows().size(); });
    // The optional parameters have no default either: the caller passes None for sol_window or
    // radius explicitly.
    m.def("associate", &associate, py::arg("table"), py::arg("sollong"), py::arg("lon"), py::arg("lat"), py::arg("vg"),
          py::arg("radec"), py::arg("epoch"), py::arg("sollong_epoch"), py::arg("sol_window"), py::arg("radius"),
          py::arg("disp_factor"), py::arg("vg_percent"));
}

}  // namespace eqconv::python
