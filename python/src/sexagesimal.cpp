// Hours, degrees, minutes and seconds to and from degrees, element by
// element: eqconv::hms_to_degrees, dms_to_degrees, degrees_to_hms and
// degrees_to_dms with the checks of whole numbers and ranges around them.
//
// Declinations: the library puts the sign of a negative angle on its first
// non-zero part, which an integer degree part cannot carry for an angle
// between -1 and 0.  Here the sign is a part of its own instead: degrees_to_dms
// returns non-negative parts and a sign of 1 or -1, and dms_to_degrees takes
// one, as a WQF data file keeps the sign in its own column.
#include "arrays.hpp"
#include "bindings.hpp"
#include "checks.hpp"

#include "eqconv/sexagesimal.hpp"

#include <cstdint>

namespace eqconv::python {

namespace {

// The checks in this group return null for an accepted number and the message of the refusal
// otherwise. 24 itself is let through here although it is only good with zero minutes and seconds;
// one number alone cannot show that, so hms_to_degrees tests the three together.
const char* check_hours(double x) { return whole_within(x, 0.0, 24.0, "hours must be a whole number from 0 to 24"); }
const char* check_minutes(double x) {
    return whole_within(x, 0.0, 59.0, "minutes must be a whole number from 0 to 59");
}
const char* check_seconds(double x) {
    // NaN and the infinities would fail the comparison below as well; testing them first gives
    // them the message for non-finite numbers instead of the one about the range.
    if (!std::isfinite(x)) return not_finite;
    return x >= 0.0 && x < 60.0 ? nullptr : "seconds must lie within 0 to 60, 60 excluded";
}
// Negative parts are accepted here and in the two checks after it, so that an angle may carry its
// sign on a part, with a sign argument of 1.
const char* check_degrees_part(double x) {
    return whole_within(x, -360.0, 360.0, "degrees must be a whole number from -360 to 360");
}
const char* check_signed_minutes(double x) {
    return whole_within(x, -59.0, 59.0, "minutes must be a whole number from -59 to 59");
}
const char* check_signed_seconds(double x) {
    if (!std::isfinite(x)) return not_finite;
    return x > -60.0 && x < 60.0 ? nullptr : "seconds must lie within -60 to 60, both excluded";
}
// Exact comparison: 0, NaN and fractions such as 0.5 are refused, so later code may test the sign
// with < 0 alone.
const char* check_sign(double x) { return x == 1.0 || x == -1.0 ? nullptr : "a sign must be 1 or -1"; }
constexpr auto check_angle = within<signed_angle_range>;

py::object hms_to_degrees(const py::handle& hours, const py::handle& minutes, const py::handle& seconds) {
    const Broadcast<3> b({as_float64("hours", hours), as_float64("minutes", minutes), as_float64("seconds", seconds)});
    auto out = new_array<double>(b.shape());
    double* to = out.mutable_data();
    convert_all<3>(b, {check_hours, check_minutes, check_seconds}, [&](py::ssize_t k, const std::array<double, 3>& v) {
        // 24 0 0 passes, 24 0 0.5 is refused. The 0 in the refusal is the place of the hours among
        // the arguments, as 3 is that of the sign in dms_to_degrees.
        if (v[0] == 24.0 && (v[1] != 0.0 || v[2] != 0.0)) {
            return Refusal{"24 hours take no minutes or seconds", 0};
        }
        // The casts drop no fraction because hours and minutes were checked to be whole. The
        // qualified name is needed: a plain hms_to_degrees would find this wrapper, which hides
        // the library's function.
        to[k] = eqconv::hms_to_degrees(static_cast<std::int32_t>(v[0]), static_cast<std::int32_t>(v[1]), v[2]);
        return Refusal{};
    });
    return result(out);
}

py::object dms_to_degrees(const py::handle& degrees, const py::handle& minutes, const py::handle& seconds,
                          const py::handle& sign) {
    const Broadcast<4> b({as_float64("degrees", degrees), as_float64("minutes", minutes),
                          as_float64("seconds", seconds), as_float64("sign", sign)});
    auto out = new_array<double>(b.shape());
    double* to = out.mutable_data();
    convert_all<4>(b, {check_degrees_part, check_signed_minutes, check_signed_seconds, check_sign},
                   [&](py::ssize_t k, const std::array<double, 4>& v) {
                       // A negative zero is not below 0, so a part of -0.0 does not count as
                       // negative.
                       const bool negative_part = v[0] < 0.0 || v[1] < 0.0 || v[2] < 0.0;
                       // Without this refusal -5 degrees with a sign of -1 would be negated twice
                       // and come out positive. A negative part with a sign of 1 goes on to the
                       // library as it is.
                       if (v[3] < 0.0 && negative_part) {
                           return Refusal{"the sign is given twice, here and on a negative part", 3};
                       }
                       const double x = eqconv::dms_to_degrees(static_cast<std::int32_t>(v[0]),
                                                               static_cast<std::int32_t>(v[1]), v[2]);
                       // With a sign of -1 no part is negative at this point, so the negation sets
                       // the sign: 0 degrees, 30 minutes, 0 seconds and -1 give x = 0.5 and the
                       // result -0.5.
                       to[k] = v[3] < 0.0 ? -x : x;
                       return Refusal{};
                   });
    return result(out);
}

py::tuple degrees_to_hms(const py::handle& angle) {
    const Broadcast<1> b({as_float64("angle", angle)});
    // One array for each part, all of the broadcast shape, so that index k means the same angle in
    // each of them.
    auto hours = new_array<std::int64_t>(b.shape());
    auto minutes = new_array<std::int64_t>(b.shape());
    auto seconds = new_array<double>(b.shape());
    std::int64_t* h = hours.mutable_data();
    std::int64_t* m = minutes.mutable_data();
    double* s = seconds.mutable_data();
    convert_all<1>(b, {check_ra}, [&](py::ssize_t k, const std::array<double, 1>& v) {
        const Sexagesimal p = eqconv::degrees_to_hms(v[0]);
        h[k] = p.whole;
        m[k] = p.minutes;
        s[k] = p.seconds;
    });
    return py::make_tuple(result(hours), result(minutes), result(seconds));
}

py::tuple degrees_to_dms(const py::handle& angle) {
    const Broadcast<1> b({as_float64("angle", angle)});
    auto degrees = new_array<std::int64_t>(b.shape());
    auto minutes = new_array<std::int64_t>(b.shape());
    auto seconds = new_array<double>(b.shape());
    auto signs = new_array<std::int64_t>(b.shape());
    std::int64_t* d = degrees.mutable_data();
    std::int64_t* m = minutes.mutable_data();
    double* s = seconds.mutable_data();
    std::int64_t* sign = signs.mutable_data();
    convert_all<1>(b, {check_angle}, [&](py::ssize_t k, const std::array<double, 1>& v) {
        // The library sees the magnitude only, which keeps its sign off the parts: -0.5 is split
        // as 0.5 into 0, 30 and 0, and the sign is written separately as -1.
        const Sexagesimal p = eqconv::degrees_to_dms(std::fabs(v[0]));
        d[k] = p.whole;
        m[k] = p.minutes;
        s[k] = p.seconds;
        // Taken from the angle before fabs. Both 0.0 and -0.0 give 1.
        sign[k] = v[0] < 0.0 ? -1 : 1;
    });
    return py::make_tuple(result(degrees), result(minutes), result(seconds), result(signs));
}

}  // namespace

// The argument names are part of the Python interface, since callers may pass them as keywords,
// and their order must follow the C++ parameters. None has a default, so the sign must be given as
// well.
void register_sexagesimal(py::module_& m) {
    m.def("hms_to_degrees", &hms_to_degrees, py::arg("hours"), py::arg("minutes"), py::arg("seconds"));
    m.def("dms_to_degrees", &dms_to_degrees, py::arg("degrees"), py::arg("minutes"), py::arg("seconds"),
          py::arg("sign"));
    m.def("degrees_to_hms", &degrees_to_hms, py::arg("angle"));
    m.def("degrees_to_dms", &degrees_to_dms, py::arg("angle"));
}

}  // namespace eqconv::python
