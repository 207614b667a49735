// Positions, orbital elements and solar longitudes between the frames of two
// epochs: eqconv::PositionTransform and eqconv::EclipticTransform, built once
// per call and applied to every element of the broadcast arguments.
#include "arrays.hpp"
#include "bindings.hpp"
#include "checks.hpp"
#include "exceptions.hpp"
#include "vector_rotation.hpp"

#include "eqconv/epoch.hpp"
#include "eqconv/frames.hpp"

#include <optional>

namespace eqconv::python {

namespace {

// Whether r is the identity matrix exactly (equal epochs).
bool is_identity(const Matrix3& r) {
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k)
            if (r.m[j][k] != identity_matrix.m[j][k]) return false;
    return true;
}

py::tuple precess(const py::handle& ra, const py::handle& dec, const std::string& from_epoch,
                  const std::string& to_epoch, bool exact) {
    const Epoch from = epoch_argument(from_epoch, "from_epoch");
    const PositionTransform transform(from, epoch_argument(to_epoch, "to_epoch"));
    const Broadcast<2> b({as_float64("ra", ra), as_float64("dec", dec)});
    auto ra_out = new_array<double>(b.shape());
    auto dec_out = new_array<double>(b.shape());
    double* ra_to = ra_out.mutable_data();
    double* dec_to = dec_out.mutable_data();
    const std::optional<Matrix3> rotation = transform.rotation();
    if (exact || !rotation || is_identity(*rotation) || !VectorRotation::available()) {
        convert_all<2>(b, {check_ra, check_dec}, [&](py::ssize_t k, const std::array<double, 2>& v) {
            const RaDec r = transform.apply({v[0], v[1]});
            ra_to[k] = r.ra_deg;
            dec_to[k] = r.dec_deg;
        });
        return py::make_tuple(result(ra_out), result(dec_out));
    }
    // Four at a time (vector_rotation.hpp), from blocks of the checked
    // values; the outputs of a block are consecutive.
    const VectorRotation fast(transform, *rotation,
                              from.kind == EpochKind::decimal_year ? VectorRotation::ReadBack::newcomb
                                                                   : VectorRotation::ReadBack::erfa);
    constexpr std::size_t block = 512;
    double block_ra[block];
    double block_dec[block];
    std::size_t filled = 0;
    convert_all<2>(b, {check_ra, check_dec}, [&](py::ssize_t k, const std::array<double, 2>& v) {
        block_ra[filled] = v[0];
        block_dec[filled] = v[1];
        if (++filled == block) {
            const py::ssize_t first = k + 1 - static_cast<py::ssize_t>(block);
            fast.apply(block_ra, block_dec, ra_to + first, dec_to + first, block);
            filled = 0;
        }
    });
    if (filled > 0) {
        const py::ssize_t first = b.size() - static_cast<py::ssize_t>(filled);
        fast.apply(block_ra, block_dec, ra_to + first, dec_to + first, filled);
    }
    return py::make_tuple(result(ra_out), result(dec_out));
}

py::tuple elements(const py::handle& omega, const py::handle& node, const py::handle& incl,
                   const std::string& from_epoch, const std::string& to_epoch) {
    const EclipticTransform transform(epoch_argument(from_epoch, "from_epoch"),
                                      epoch_argument(to_epoch, "to_epoch"));
    const Broadcast<3> b({as_float64("omega", omega), as_float64("node", node), as_float64("incl", incl)});
    auto omega_out = new_array<double>(b.shape());
    auto node_out = new_array<double>(b.shape());
    auto incl_out = new_array<double>(b.shape());
    double* omega_to = omega_out.mutable_data();
    double* node_to = node_out.mutable_data();
    double* incl_to = incl_out.mutable_data();
    convert_all<3>(b, {check_omega, check_node, check_incl}, [&](py::ssize_t k, const std::array<double, 3>& v) {
        const OrbitAngles e = transform.elements({v[0], v[1], v[2]});
        omega_to[k] = e.omega_deg;
        node_to[k] = e.node_deg;
        incl_to[k] = e.incl_deg;
    });
    return py::make_tuple(result(omega_out), result(node_out), result(incl_out));
}

py::object solar_longitude(const py::handle& longitude, const std::string& from_epoch, const std::string& to_epoch) {
    const EclipticTransform transform(epoch_argument(from_epoch, "from_epoch"),
                                      epoch_argument(to_epoch, "to_epoch"));
    const Broadcast<1> b({as_float64("longitude", longitude)});
    auto out = new_array<double>(b.shape());
    double* to = out.mutable_data();
    convert_all<1>(b, {check_longitude}, [&](py::ssize_t k, const std::array<double, 1>& v) {
        to[k] = transform.solar_longitude(v[0]);
    });
    return result(out);
}

const char* kind_name(EpochKind kind) {
    switch (kind) {
    case EpochKind::decimal_year:
        return "decimal_year";
    case EpochKind::b1950:
        return "b1950";
    case EpochKind::j2000:
        return "j2000";
    case EpochKind::mean_of_date:
        return "mean_of_date";
    }
    return "";
}

py::tuple parse_epoch_text(const std::string& text) {
    const Epoch e = epoch_argument(text, "text");
    return py::make_tuple(kind_name(e.kind), e.year, e.tt_jd1, e.tt_jd2, message_text(e.text));
}

}  // namespace

void register_frames(py::module_& m) {
    m.def("precess", &precess, py::arg("ra"), py::arg("dec"), py::arg("from_epoch"), py::arg("to_epoch"),
          py::arg("exact"));
    m.def("elements", &elements, py::arg("omega"), py::arg("node"), py::arg("incl"), py::arg("from_epoch"),
          py::arg("to_epoch"));
    m.def("solar_longitude", &solar_longitude, py::arg("longitude"), py::arg("from_epoch"), py::arg("to_epoch"));
    m.def("parse_epoch", &parse_epoch_text, py::arg("text"));
}

}  // namespace eqconv::python
