// Radiants in sun-centred ecliptic coordinates (eqconv/sun_centred.hpp) and
// the map projections of the pictures (eqconv/projections.hpp), over
// broadcast arguments: what eqconv.plot draws with, so that its maps agree
// with the program's SVG maps point for point.
#include "arrays.hpp"
#include "bindings.hpp"
#include "checks.hpp"
#include "exceptions.hpp"

#include "eqconv/epoch.hpp"
#include "eqconv/frames.hpp"
#include "eqconv/projections.hpp"
#include "eqconv/sun_centred.hpp"

#include <optional>
#include <string>

namespace eqconv::python {

namespace {

// Computes the coordinates that maps of radiants are drawn from: sun-centred directions,
// directions on the ecliptic of J2000, and points on a projection plane. Each array function
// resolves its epoch or projection name once, broadcasts its arguments, and lets convert_all check
// the values and fill two outputs at index k. A `radec` flag tells two of them whether the input
// pair is equatorial or ecliptic, which changes both the conversion and the names used in errors.
const char* any_latitude(double x) { return within(x, -90.0, 90.0, "a latitude must lie within -90 to 90 degrees"); }
// Used for map longitudes, which may therefore lie outside 0 to 360 degrees, for example -30.
const char* any_finite(double x) { return std::isfinite(x) ? nullptr : not_finite; }

// Parses the epoch and reports a refusal as EpochError under the name "epoch". Both functions that
// take an epoch use it, so they accept the same ones.
Epoch epoch_argument(const std::string& text) {
    try {
        const Epoch e = parse_epoch(text);
        // Built only to let its constructor refuse an epoch that parses but cannot serve as a
        // frame. Inside the try block that refusal gets the argument's name.
        SunCentredFrame check(e);
        return e;
    } catch (const EpochError& e) {
        raise_error("EpochError", e.what(), py::dict(py::arg("argument") = "epoch", py::arg("epoch") = text));
    }
}

py::tuple sun_centred(const py::handle& sollong, const py::handle& lon, const py::handle& lat, bool radec,
                      const std::string& epoch) {
    const SunCentredFrame frame(epoch_argument(epoch));
    // The names follow the flag so that an error speaks of "ra" when the caller passed right
    // ascensions. The checks below do not depend on it: the first coordinate and the second have
    // the same limits in both cases.
    const Broadcast<3> b({as_float64("sollong", sollong), as_float64(radec ? "ra" : "lon", lon),
                          as_float64(radec ? "dec" : "lat", lat)});
    auto out_lon = new_array<double>(b.shape());
    auto out_lat = new_array<double>(b.shape());
    double* lo = out_lon.mutable_data();
    double* la = out_lat.mutable_data();
    convert_all<3>(b, {check_longitude, check_ecliptic_longitude, any_latitude},
                   [&](py::ssize_t k, const std::array<double, 3>& v) {
                       // The solar longitude comes first in the broadcast but last in both calls,
                       // hence v[1], v[2] and then v[0].
                       const SunCentredDirection d = radec ? frame.from_equatorial(RaDec{v[1], v[2]}, v[0])
                                                           : frame.from_ecliptic({v[1], v[2]}, v[0]);
                       lo[k] = d.lon_deg;
                       la[k] = d.lat_deg;
                   });
    return py::make_tuple(result(out_lon), result(out_lat));
}

// A radiant on the ecliptic and equinox of J2000, from an ecliptic one or
// alpha, delta on `epoch`.
py::tuple ecliptic_j2000(const py::handle& lon, const py::handle& lat, bool radec, const std::string& epoch) {
    const Epoch from = epoch_argument(epoch);
    // The target is written to suit the source: an epoch of kind decimal_year is paired with
    // "2000", which is plain text of that same form, and every other kind with "J2000".
    const Epoch j2000 = parse_epoch(from.kind == EpochKind::decimal_year ? "2000" : "J2000");
    // Exactly one of these two is filled, according to `radec`. The lambda below tests the same
    // flag before it dereferences one, and the two tests must stay in step.
    std::optional<PositionTransform> position;
    std::optional<EclipticTransform> ecliptic;
    if (radec) position.emplace(from, j2000);
    else ecliptic.emplace(from, j2000);
    const EquatorToEcliptic to_ecliptic(parse_epoch("J2000"));
    const Broadcast<2> b({as_float64(radec ? "ra" : "lon", lon), as_float64(radec ? "dec" : "lat", lat)});
    auto out_lon = new_array<double>(b.shape());
    auto out_lat = new_array<double>(b.shape());
    double* lo = out_lon.mutable_data();
    double* la = out_lat.mutable_data();
    convert_all<2>(b, {check_ecliptic_longitude, any_latitude}, [&](py::ssize_t k, const std::array<double, 2>& v) {
        // An equatorial input takes two steps in a fixed order: first to the equator of J2000,
        // then to the ecliptic. The second step is built for J2000, so it would be wrong for a
        // position still on the source epoch. An ecliptic input is turned directly.
        const EclipticDirection d = radec ? to_ecliptic.apply(position->apply(RaDec{v[0], v[1]}))
                                          : ecliptic->direction({v[0], v[1]});
        lo[k] = d.lon_deg;
        la[k] = d.lat_deg;
    });
    return py::make_tuple(result(out_lon), result(out_lat));
}

// Projects points onto the plane of a named map. `centre` is one number for the whole call, not
// broadcast, so that all points land on the same map.
py::tuple project_points(const std::string& name, double centre, const py::handle& lon, const py::handle& lat) {
    const std::optional<Projection> p = projection_named(name);
    // Tested before the arrays are converted, so a wrong name is reported ahead of wrong values,
    // and `*p` in the lambda has a value.
    if (!p)
        raise_error("InputError", "projection: expected 'sinusoidal', 'hammer' or 'plate-carree', got '" + name + "'",
                    py::dict(py::arg("argument") = "projection"));
    const Broadcast<2> b({as_float64("lon", lon), as_float64("lat", lat)});
    auto x = new_array<double>(b.shape());
    auto y = new_array<double>(b.shape());
    double* xs = x.mutable_data();
    double* ys = y.mutable_data();
    convert_all<2>(b, {any_finite, any_latitude}, [&](py::ssize_t k, const std::array<double, 2>& v) {
        const PlanePoint q = project(*p, v[0], v[1], centre);
        xs[k] = q.x;
        ys[k] = q.y;
    });
    return py::make_tuple(result(x), result(y));
}

// Returns two plain numbers for the projection as a whole. A drawing can size its axes from them
// without projecting any point.
py::tuple extent(const std::string& name) {
    const std::optional<Projection> p = projection_named(name);
    if (!p) raise_error("InputError", "projection: unknown '" + name + "'", py::dict(py::arg("argument") = "projection"));
    const PlanePoint e = projection_extent(*p);
    return py::make_tuple(e.x, e.y);
}

}  // namespace

// Two Python names differ from the C++ functions behind them: "project" calls project_points and
// "projection_extent" calls extent. No argument has a default.
void register_pictures(py::module_& m) {
    m.def("sun_centred", &sun_centred, py::arg("sollong"), py::arg("lon"), py::arg("lat"), py::arg("radec"),
          py::arg("epoch"));
    m.def("ecliptic_j2000", &ecliptic_j2000, py::arg("lon"), py::arg("lat"), py::arg("radec"), py::arg("epoch"));
    m.def("project", &project_points, py::arg("projection"), py::arg("centre"), py::arg("lon"), py::arg("lat"));
    m.def("projection_extent", &extent, py::arg("projection"));
}

}  // namespace eqconv::python
