// Arguments that are numbers or NumPy arrays of numbers, their broadcast
// (NumPy's rules), and the loop over the broadcast that the functions of the
// module run without holding the GIL.
//
// An argument is taken as an array of float64 without copying when it is one
// already, whatever its strides (a slice, a transposed or a read-only array,
// a broadcast view); any other array of integers or floating-point numbers,
// a Python number or a list is converted to a new float64 array first.
// Booleans, complex numbers, strings and objects are refused (TypeError):
// converting them would read a string as a number or drop an imaginary part
// without a word.
#pragma once

#include "exceptions.hpp"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace eqconv::python {

namespace py = pybind11;

// One argument: its name, as reports show it, and its values.
struct Argument {
    const char* name;
    py::array values;  // float64, any strides
};

// as_float64: the value of the argument `name` as an array of float64,
// converted only when it is not one.  Raises TypeError (naming the argument)
// for a value that is not numbers.
Argument as_float64(const char* name, const py::handle& value);

// broadcast_shape: the shape of the broadcast of `shapes`, NumPy's rules:
// shapes aligned at their last dimension, each dimension equal or 1.
// Raises eqconv.InputError naming the shapes when they do not broadcast.
std::vector<py::ssize_t> broadcast_shape(const std::vector<const Argument*>& arguments);

// The number of elements of the broadcast `shape` of `arguments`.  Raises
// eqconv.InputError naming the shapes when it does not fit in an index.
py::ssize_t element_count(const std::vector<py::ssize_t>& shape, const std::vector<const Argument*>& arguments);

// The index, in the argument's own shape, of the element that lands at flat
// position k (C order) of the broadcast `shape`.
std::vector<py::ssize_t> index_in(const py::array& values, const std::vector<py::ssize_t>& shape, py::ssize_t k);

// The broadcast of N arguments.
template <std::size_t N>
class Broadcast {
public:
    explicit Broadcast(std::array<Argument, N> arguments) : arguments_(std::move(arguments)) {
        std::vector<const Argument*> all;
        for (const Argument& a : arguments_) all.push_back(&a);
        shape_ = broadcast_shape(all);
        size_ = element_count(shape_, all);
        const std::size_t nd = shape_.size();
        for (std::size_t i = 0; i < N; ++i) {
            const py::array& a = arguments_[i].values;
            data_[i] = static_cast<const char*>(a.data());
            strides_[i].assign(nd, 0);
            const std::size_t own = static_cast<std::size_t>(a.ndim());
            for (std::size_t d = 0; d < own; ++d) {
                // A dimension of 1 is repeated along the broadcast: stride 0.
                if (a.shape(d) != 1) strides_[i][nd - own + d] = a.strides(d);
            }
        }
    }

    const std::vector<py::ssize_t>& shape() const { return shape_; }
    py::ssize_t size() const { return size_; }
    const Argument& argument(std::size_t i) const { return arguments_[i]; }

    // for_each: calls visit(k, values) for every element of the broadcast in
    // C order, k its flat position and values[i] that element of argument i,
    // until visit returns false.  Returns the k where it did, or -1.  Touches
    // no Python object: it may run without the GIL.
    template <typename Visit>
    py::ssize_t for_each(Visit&& visit) const {
        if (size_ == 0) return -1;
        std::array<double, N> values{};
        const std::size_t nd = shape_.size();
        if (nd == 0) {
            for (std::size_t i = 0; i < N; ++i) values[i] = load(data_[i]);
            return visit(py::ssize_t{0}, values) ? -1 : 0;
        }
        std::array<const char*, N> row = data_;
        std::vector<py::ssize_t> counter(nd, 0);
        const py::ssize_t inner = shape_[nd - 1];
        py::ssize_t k = 0;
        for (;;) {
            for (py::ssize_t j = 0; j < inner; ++j, ++k) {
                for (std::size_t i = 0; i < N; ++i) values[i] = load(row[i] + j * strides_[i][nd - 1]);
                if (!visit(k, values)) return k;
            }
            // The next row: an odometer over the outer dimensions.
            std::size_t d = nd - 1;
            for (;;) {
                if (d == 0) return -1;
                --d;
                for (std::size_t i = 0; i < N; ++i) row[i] += strides_[i][d];
                if (++counter[d] < shape_[d]) break;
                for (std::size_t i = 0; i < N; ++i) row[i] -= strides_[i][d] * shape_[d];
                counter[d] = 0;
            }
        }
    }

    // The element of argument i at flat position k of the broadcast.
    double value(std::size_t i, py::ssize_t k) const {
        const py::array& a = arguments_[i].values;
        const std::vector<py::ssize_t> index = index_in(a, shape_, k);
        const char* p = data_[i];
        for (std::size_t d = 0; d < index.size(); ++d) p += index[d] * a.strides(d);
        return load(p);
    }

private:
    // NumPy arrays may be unaligned (made from a buffer at any offset).
    static double load(const char* p) {
        double x;
        std::memcpy(&x, p, sizeof x);
        return x;
    }

    std::array<Argument, N> arguments_;
    std::array<const char*, N> data_{};
    std::array<std::vector<py::ssize_t>, N> strides_;
    std::vector<py::ssize_t> shape_;
    py::ssize_t size_ = 0;
};

// A new C-ordered array of T in the broadcast's shape.
template <typename T>
py::array_t<T> new_array(const std::vector<py::ssize_t>& shape) {
    return py::array_t<T>(shape);
}

// What a function returns for one of its results: a Python float or int
// when the broadcast has no dimension (every argument a number or a 0-d
// array), as NumPy's functions do, the array otherwise.
template <typename T>
py::object result(py::array_t<T> values) {
    if (values.ndim() != 0) return values;
    if constexpr (std::is_floating_point_v<T>) {
        return py::float_(static_cast<double>(*values.data()));
    } else {
        return py::int_(static_cast<long long>(*values.data()));
    }
}

// Runs `loop` without the GIL when there are enough elements for the
// release to be worth its cost; a single number keeps it.
template <typename Loop>
auto without_gil(py::ssize_t size, Loop&& loop) {
    if (size < 64) return loop();
    py::gil_scoped_release release;
    return loop();
}

// A check of one value: nullptr when it is taken, the reason otherwise.
using Check = const char* (*)(double);

// What a conversion says of values it refuses together (none of them out
// of range alone): the reason and the argument it names.
struct Refusal {
    const char* reason = nullptr;
    std::size_t argument = 0;
};

// convert_all: runs convert(k, values) over the broadcast, without the GIL
// when it is long, after checking each value with checks[i]; convert
// returns nothing, or a Refusal.  Raises eqconv.InputError naming the first
// value refused (the outputs written up to there are not returned).
template <std::size_t N, typename Convert>
void convert_all(const Broadcast<N>& b, const std::array<Check, N>& checks, Convert&& convert) {
    Refusal refusal;
    const py::ssize_t at = without_gil(b.size(), [&] {
        return b.for_each([&](py::ssize_t k, const std::array<double, N>& values) {
            for (std::size_t i = 0; i < N; ++i) {
                refusal.reason = checks[i](values[i]);
                if (refusal.reason != nullptr) {
                    refusal.argument = i;
                    return false;
                }
            }
            if constexpr (std::is_void_v<decltype(convert(k, values))>) {
                convert(k, values);
            } else {
                refusal = convert(k, values);
                if (refusal.reason != nullptr) return false;
            }
            return true;
        });
    });
    if (at >= 0) {
        const Argument& a = b.argument(refusal.argument);
        raise_bad_element(a.name, index_in(a.values, b.shape(), at), b.value(refusal.argument, at), refusal.reason);
    }
}

}  // namespace eqconv::python
