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

// The inputs of a turn: the N input arrays of the broadcast, each from the
// same element on, and where the outputs of that first element go.
template <std::size_t N>
using Inputs = std::array<const double*, N>;

// turn_checked: the broadcast `b` turned by turn(inputs, count, first) over
// consecutive runs of checked values, whose outputs start at element
// `first` of each result.  When every argument is an aligned C-contiguous
// array of the broadcast's size, whole(inputs, n) first turns the whole
// arrays without the GIL, testing the ranges as it goes; it returns false at
// a value outside them, and the checking loop then names the value.
// Otherwise, or then, the values are checked one by one and turned in
// blocks of 512 (the library turns a block in lanes of four or eight).
template <std::size_t N, typename Whole, typename Turn>
void turn_checked(const Broadcast<N>& b, const std::array<Check, N>& checks, Whole&& whole, Turn&& turn) {
    Inputs<N> arrays{};
    bool all_contiguous = true;
    for (std::size_t i = 0; i < N; ++i) {
        arrays[i] = contiguous(b.argument(i).values, b.size());
        all_contiguous = all_contiguous && arrays[i] != nullptr;
    }
    if (all_contiguous) {
        const auto n = static_cast<std::size_t>(b.size());
        if (without_gil(b.size(), [&] { return whole(arrays, n); })) return;
    }
    constexpr std::size_t block = 512;
    double given[N][block];
    std::size_t filled = 0;
    const auto flush = [&](py::ssize_t first) {
        Inputs<N> in{};
        for (std::size_t i = 0; i < N; ++i) in[i] = given[i];
        turn(in, filled, static_cast<std::size_t>(first));
        filled = 0;
    };
    convert_all<N>(b, checks, [&](py::ssize_t k, const std::array<double, N>& v) {
        for (std::size_t i = 0; i < N; ++i) given[i][filled] = v[i];
        if (++filled == block) flush(k + 1 - static_cast<py::ssize_t>(block));
    });
    if (filled > 0) flush(b.size() - static_cast<py::ssize_t>(filled));
}

// A `whole` for turn_checked over a turn that does not test ranges: the
// arrays a chunk of 16,384 at a time, each tested with within[i] (from
// checks.hpp's all_within) and then turned, so that the turn reads the
// chunk from the cache the test brought it into.
template <std::size_t N, typename Turn>
auto in_tested_chunks(const std::array<bool (*)(const double*, std::size_t), N>& within, Turn& turn) {
    return [&within, &turn](const Inputs<N>& arrays, std::size_t n) {
        constexpr std::size_t chunk = 16384;
        for (std::size_t first = 0; first < n; first += chunk) {
            const std::size_t count = std::min(chunk, n - first);
            Inputs<N> in{};
            for (std::size_t i = 0; i < N; ++i) {
                if (!within[i](arrays[i] + first, count)) return false;
                in[i] = arrays[i] + first;
            }
            turn(in, count, first);
        }
        return true;
    };
}

std::span<const double> in_span(const double* p, std::size_t n) { return {p, n}; }

PositionTransform::Evaluation evaluation_of(bool exact) {
    return exact ? PositionTransform::Evaluation::exact : PositionTransform::Evaluation::fast;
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
    auto ra_out = outputs[0];
    auto dec_out = outputs[1];
    double* ra_to = ra_out.mutable_data();
    double* dec_to = dec_out.mutable_data();
    const auto evaluation = evaluation_of(exact);
    turn_checked<2>(
        b, {check_ra, check_dec},
        // apply_in_range tests alpha's and delta's ranges as it loads each
        // block.
        [&](const Inputs<2>& in, std::size_t n) {
            return transform.apply_in_range(in_span(in[0], n), in_span(in[1], n), {ra_to, n}, {dec_to, n},
                                            evaluation);
        },
        [&](const Inputs<2>& in, std::size_t n, std::size_t first) {
            transform.apply(in_span(in[0], n), in_span(in[1], n), {ra_to + first, n}, {dec_to + first, n},
                            evaluation);
        });
    if (given) return py::make_tuple(outputs[0], outputs[1]);
    return py::make_tuple(result(outputs[0]), result(outputs[1]));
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
    const auto evaluation = evaluation_of(exact);
    auto turn = [&](const Inputs<3>& in, std::size_t n, std::size_t first) {
        transform.elements(in_span(in[0], n), in_span(in[1], n), in_span(in[2], n), {omega_to + first, n},
                           {node_to + first, n}, {incl_to + first, n}, evaluation);
    };
    const std::array<bool (*)(const double*, std::size_t), 3> within = {
        all_within<omega_range>, all_within<node_range>, all_within<incl_range>};
    turn_checked<3>(b, {check_omega, check_node, check_incl}, in_tested_chunks<3>(within, turn), turn);
    return py::make_tuple(result(omega_out), result(node_out), result(incl_out));
}

py::object solar_longitude(const py::handle& longitude, const std::string& from_epoch, const std::string& to_epoch,
                           bool exact) {
    const EclipticTransform transform(epoch_argument(from_epoch, "from_epoch"),
                                      epoch_argument(to_epoch, "to_epoch"));
    const Broadcast<1> b({as_float64("longitude", longitude)});
    auto out = new_array<double>(b.shape());
    double* to = out.mutable_data();
    const auto evaluation = evaluation_of(exact);
    auto turn = [&](const Inputs<1>& in, std::size_t n, std::size_t first) {
        transform.solar_longitude(in_span(in[0], n), {to + first, n}, evaluation);
    };
    const std::array<bool (*)(const double*, std::size_t), 1> within = {all_within<longitude_range>};
    turn_checked<1>(b, {check_longitude}, in_tested_chunks<1>(within, turn), turn);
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
