// Positions, orbital elements and solar longitudes between the frames of two
// epochs: eqconv::PositionTransform and eqconv::EclipticTransform, built once
// per call and applied to every element of the broadcast arguments.
#include "arrays.hpp"
#include "bindings.hpp"
#include "checks.hpp"
#include "exceptions.hpp"

#include "eqconv/epoch.hpp"
#include "eqconv/frames.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace eqconv::python {

namespace {

// The values of `a` as one aligned C-contiguous run of n doubles, or
// nullptr when they are not (strided, broadcast, unaligned).
const double* contiguous(const py::array& a, py::ssize_t n) {
    if (a.size() != n || (a.flags() & py::array::c_style) == 0) return nullptr;
    const void* p = a.data();
    return reinterpret_cast<std::uintptr_t>(p) % alignof(double) == 0 ? static_cast<const double*>(p) : nullptr;
}

// The arrays `out` names for the results of a broadcast of `shape`: two
// writeable C-contiguous float64 arrays of that shape that share no memory
// with the arguments (so that a refused value leaves them as they were).
// TypeError or ValueError otherwise, as NumPy's functions raise for `out`.
std::array<py::array_t<double>, 2> output_arrays(const py::object& out, const std::vector<py::ssize_t>& shape,
                                                 const std::array<py::handle, 2>& arguments) {
    if (!py::isinstance<py::tuple>(out) || py::len(out) != 2)
        throw py::type_error("out must be a tuple of two NumPy arrays");
    const py::object may_share_memory = py::module_::import("numpy").attr("may_share_memory");
    std::array<py::array_t<double>, 2> arrays;
    for (std::size_t i = 0; i < 2; ++i) {
        const py::handle given = out[py::int_(i)];
        if (!py::isinstance<py::array>(given)) throw py::type_error("out must be a tuple of two NumPy arrays");
        const auto a = py::reinterpret_borrow<py::array>(given);
        if (!a.dtype().is(py::dtype::of<double>())) throw py::value_error("out: the arrays must be of float64");
        if (!(a.flags() & py::array::c_style) || !a.writeable())
            throw py::value_error("out: the arrays must be writeable and C-contiguous");
        if (std::vector<py::ssize_t>(a.shape(), a.shape() + a.ndim()) != shape)
            throw py::value_error("out: the arrays must have the broadcast shape of the arguments");
        for (const py::handle argument : arguments) {
            if (py::isinstance<py::array>(argument) && may_share_memory(a, argument).cast<bool>())
                throw py::value_error("out: the arrays must not share memory with the arguments");
        }
        arrays[i] = py::reinterpret_borrow<py::array_t<double>>(given);
    }
    if (may_share_memory(arrays[0], arrays[1]).cast<bool>())
        throw py::value_error("out: the two arrays must not share memory");
    return arrays;
}

py::tuple precess(const py::handle& ra, const py::handle& dec, const std::string& from_epoch,
                  const std::string& to_epoch, bool exact, const py::object& out) {
    const Epoch from = epoch_argument(from_epoch, "from_epoch");
    const PositionTransform transform(from, epoch_argument(to_epoch, "to_epoch"));
    const Broadcast<2> b({as_float64("ra", ra), as_float64("dec", dec)});
    const bool given = !out.is_none();
    const auto outputs = given ? output_arrays(out, b.shape(), {b.argument(0).values, b.argument(1).values})
                               : std::array<py::array_t<double>, 2>{new_array<double>(b.shape()),
                                                                    new_array<double>(b.shape())};
    const auto finished = [&] {
        if (given) return py::make_tuple(outputs[0], outputs[1]);
        return py::make_tuple(result(outputs[0]), result(outputs[1]));
    };
    auto ra_out = outputs[0];
    auto dec_out = outputs[1];
    double* ra_to = ra_out.mutable_data();
    double* dec_to = dec_out.mutable_data();
    const auto evaluation = exact ? PositionTransform::Evaluation::exact : PositionTransform::Evaluation::fast;
    // Two aligned C-contiguous arrays of the broadcast's size, every value
    // taken: the whole arrays, turned by apply_in_range, which tests the
    // ranges as it loads each block.  Otherwise (or when a value is
    // refused, which the loop below then names) in blocks of the checked
    // values.
    const double* whole_ra = contiguous(b.argument(0).values, b.size());
    const double* whole_dec = contiguous(b.argument(1).values, b.size());
    if (whole_ra != nullptr && whole_dec != nullptr) {
        const auto n = static_cast<std::size_t>(b.size());
        const bool done = without_gil(b.size(), [&] {
            return transform.apply_in_range(std::span<const double>(whole_ra, n), std::span<const double>(whole_dec, n),
                                            std::span<double>(ra_to, n), std::span<double>(dec_to, n), evaluation);
        });
        if (done) return finished();
    }
    // In blocks of the checked values (PositionTransform turns a block
    // in lanes of four or eight); the outputs of a block are consecutive.
    constexpr std::size_t block = 512;
    double block_ra[block];
    double block_dec[block];
    std::size_t filled = 0;
    const auto turn = [&](py::ssize_t first) {
        transform.apply(std::span<const double>(block_ra, filled), std::span<const double>(block_dec, filled),
                        std::span<double>(ra_to + first, filled), std::span<double>(dec_to + first, filled),
                        evaluation);
        filled = 0;
    };
    convert_all<2>(b, {check_ra, check_dec}, [&](py::ssize_t k, const std::array<double, 2>& v) {
        block_ra[filled] = v[0];
        block_dec[filled] = v[1];
        if (++filled == block) turn(k + 1 - static_cast<py::ssize_t>(block));
    });
    if (filled > 0) turn(b.size() - static_cast<py::ssize_t>(filled));
    return finished();
}

py::tuple elements(const py::handle& omega, const py::handle& node, const py::handle& incl,
                   const std::string& from_epoch, const std::string& to_epoch, bool exact) {
    const EclipticTransform transform(epoch_argument(from_epoch, "from_epoch"),
                                      epoch_argument(to_epoch, "to_epoch"));
    const Broadcast<3> b({as_float64("omega", omega), as_float64("node", node), as_float64("incl", incl)});
    auto omega_out = new_array<double>(b.shape());
    auto node_out = new_array<double>(b.shape());
    auto incl_out = new_array<double>(b.shape());
    double* omega_to = omega_out.mutable_data();
    double* node_to = node_out.mutable_data();
    double* incl_to = incl_out.mutable_data();
    const auto finished = [&] { return py::make_tuple(result(omega_out), result(node_out), result(incl_out)); };
    const auto evaluation = exact ? PositionTransform::Evaluation::exact : PositionTransform::Evaluation::fast;
    // As precess: three aligned C-contiguous arrays checked and turned a
    // chunk at a time; otherwise (or to name a refused value) in blocks of
    // the checked values.
    const double* whole_omega = contiguous(b.argument(0).values, b.size());
    const double* whole_node = contiguous(b.argument(1).values, b.size());
    const double* whole_incl = contiguous(b.argument(2).values, b.size());
    if (whole_omega != nullptr && whole_node != nullptr && whole_incl != nullptr) {
        const auto n = static_cast<std::size_t>(b.size());
        const bool done = without_gil(b.size(), [&] {
            constexpr std::size_t chunk = 16384;
            for (std::size_t first = 0; first < n; first += chunk) {
                const std::size_t count = std::min(chunk, n - first);
                if (!all_within<omega_range>(whole_omega + first, count) ||
                    !all_within<node_range>(whole_node + first, count) ||
                    !all_within<incl_range>(whole_incl + first, count))
                    return false;
                transform.elements(std::span<const double>(whole_omega + first, count),
                                   std::span<const double>(whole_node + first, count),
                                   std::span<const double>(whole_incl + first, count),
                                   std::span<double>(omega_to + first, count),
                                   std::span<double>(node_to + first, count),
                                   std::span<double>(incl_to + first, count), evaluation);
            }
            return true;
        });
        if (done) return finished();
    }
    constexpr std::size_t block = 512;
    double block_omega[block];
    double block_node[block];
    double block_incl[block];
    std::size_t filled = 0;
    const auto turn = [&](py::ssize_t first) {
        transform.elements(std::span<const double>(block_omega, filled), std::span<const double>(block_node, filled),
                           std::span<const double>(block_incl, filled), std::span<double>(omega_to + first, filled),
                           std::span<double>(node_to + first, filled), std::span<double>(incl_to + first, filled),
                           evaluation);
        filled = 0;
    };
    convert_all<3>(b, {check_omega, check_node, check_incl}, [&](py::ssize_t k, const std::array<double, 3>& v) {
        block_omega[filled] = v[0];
        block_node[filled] = v[1];
        block_incl[filled] = v[2];
        if (++filled == block) turn(k + 1 - static_cast<py::ssize_t>(block));
    });
    if (filled > 0) turn(b.size() - static_cast<py::ssize_t>(filled));
    return finished();
}

py::object solar_longitude(const py::handle& longitude, const std::string& from_epoch, const std::string& to_epoch,
                           bool exact) {
    const EclipticTransform transform(epoch_argument(from_epoch, "from_epoch"),
                                      epoch_argument(to_epoch, "to_epoch"));
    const Broadcast<1> b({as_float64("longitude", longitude)});
    auto out = new_array<double>(b.shape());
    double* to = out.mutable_data();
    const auto evaluation = exact ? PositionTransform::Evaluation::exact : PositionTransform::Evaluation::fast;
    // As precess: an aligned C-contiguous array checked and turned a chunk
    // at a time; otherwise (or to name a refused value) in blocks of the
    // checked values.
    const double* whole = contiguous(b.argument(0).values, b.size());
    if (whole != nullptr) {
        const auto n = static_cast<std::size_t>(b.size());
        const bool done = without_gil(b.size(), [&] {
            constexpr std::size_t chunk = 16384;
            for (std::size_t first = 0; first < n; first += chunk) {
                const std::size_t count = std::min(chunk, n - first);
                if (!all_within<longitude_range>(whole + first, count)) return false;
                transform.solar_longitude(std::span<const double>(whole + first, count),
                                          std::span<double>(to + first, count), evaluation);
            }
            return true;
        });
        if (done) return result(out);
    }
    constexpr std::size_t block = 512;
    double given[block];
    std::size_t filled = 0;
    const auto turn = [&](py::ssize_t first) {
        transform.solar_longitude(std::span<const double>(given, filled), std::span<double>(to + first, filled),
                                  evaluation);
        filled = 0;
    };
    convert_all<1>(b, {check_longitude}, [&](py::ssize_t k, const std::array<double, 1>& v) {
        given[filled] = v[0];
        if (++filled == block) turn(k + 1 - static_cast<py::ssize_t>(block));
    });
    if (filled > 0) turn(b.size() - static_cast<py::ssize_t>(filled));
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
          py::arg("exact"), py::arg("out"));
    m.def("elements", &elements, py::arg("omega"), py::arg("node"), py::arg("incl"), py::arg("from_epoch"),
          py::arg("to_epoch"), py::arg("exact"));
    m.def("solar_longitude", &solar_longitude, py::arg("longitude"), py::arg("from_epoch"), py::arg("to_epoch"),
          py::arg("exact"));
    m.def("parse_epoch", &parse_epoch_text, py::arg("text"));
}

}  // namespace eqconv::python
