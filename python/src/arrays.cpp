// Arguments as float64 arrays and their broadcast.
#include "arrays.hpp"

#include "exceptions.hpp"

#include <algorithm>

namespace eqconv::python {

// Turns Python arguments into float64 arrays and works out how their shapes line up in a
// broadcast. Values pass through as_float64 first; the Broadcast constructor then hands the
// resulting arguments to broadcast_shape and its shape to element_count. index_in goes the other
// way, from a flat position back to one argument's own index, for reading a single element and for
// reporting a refused one. The type checks and the error texts use Python objects, so they need
// the GIL.
Argument as_float64(const char* name, const py::handle& value) {
    // The masked elements of a masked array and the missing values of a
    // pandas nullable column hold no numbers: refused, never converted.
    if (py::hasattr(value, "mask") && py::hasattr(value, "filled") &&
        py::isinstance(value, py::module_::import("numpy").attr("ma").attr("MaskedArray")))
        throw py::type_error(std::string(name) +
                             ": a masked array is not taken, for its masked elements hold no numbers: convert "
                             "its valid elements (a.compressed(), or a.filled() with valid values and the mask "
                             "put back on the result)");
    if (py::hasattr(value, "dtype") && py::hasattr(value.attr("dtype"), "na_value") &&
        py::hasattr(value, "to_numpy"))
        throw py::type_error(std::string(name) + ": a column of the nullable type " +
                             std::string(py::str(value.attr("dtype"))) +
                             " is not taken, for its missing values hold no numbers: drop them and pass "
                             ".to_numpy(dtype=float)");
    // As NumPy reads the value, to see what it holds before converting.
    py::array any = py::array::ensure(value);
    std::string what = py::str(value.get_type().attr("__name__"));
    // ensure gives a null array, with the Python error cleared, when NumPy cannot read the value;
    // that case falls through to the TypeError below, which names the Python type.
    if (any) {
        const char kind = any.dtype().kind();
        if (kind == 'f' || kind == 'i' || kind == 'u') {
            // The same array when it is float64 already; a converted copy otherwise.
            auto values = py::array_t<double, py::array::forcecast>::ensure(any);
            if (!values) throw py::error_already_set();
            return {name, std::move(values)};
        }
        // Only a real array is described by its dtype; a list of strings keeps the name "list",
        // which is what the caller passed.
        if (py::isinstance<py::array>(value)) what = "an array of " + std::string(py::str(any.dtype()));
    }
    throw py::type_error(std::string(name) + ": expected a number or an array of numbers, got " + what);
}

namespace {

// " x has shape (2,), y has shape (3,)", for reports.
std::string shapes_of(const std::vector<const Argument*>& arguments) {
    std::string shapes;
    const char* separator = " ";
    for (const Argument* b : arguments) {
        shapes += separator;
        shapes += b->name;
        shapes += " has shape ";
        shapes += py::repr(b->values.attr("shape"));
        separator = ", ";
    }
    return shapes;
}

}  // namespace

std::vector<py::ssize_t> broadcast_shape(const std::vector<const Argument*>& arguments) {
    std::size_t nd = 0;
    for (const Argument* a : arguments) nd = std::max(nd, static_cast<std::size_t>(a->values.ndim()));
    // Starting from 1 lets the first argument with another length set the dimension, and leaves an
    // empty shape when every argument is a scalar.
    std::vector<py::ssize_t> shape(nd, 1);
    for (const Argument* a : arguments) {
        const std::size_t own = static_cast<std::size_t>(a->values.ndim());
        for (std::size_t d = 0; d < own; ++d) {
            const py::ssize_t n = a->values.shape(d);
            // Right alignment: (2, 1) with (3,) puts the 3 in the last dimension and gives (2, 3).
            // A length of 0 replaces a 1 but clashes with 2 or more.
            py::ssize_t& m = shape[nd - own + d];
            if (n == m || n == 1) continue;
            if (m == 1) {
                m = n;
                continue;
            }
            raise_error("InputError", "the arguments cannot be broadcast together:" + shapes_of(arguments));
        }
    }
    return shape;
}

py::ssize_t element_count(const std::vector<py::ssize_t>& shape, const std::vector<const Argument*>& arguments) {
    // The empty product is 1, so a broadcast of scalars has one element; a dimension of 0 gives 0.
    py::ssize_t count = 1;
    for (const py::ssize_t n : shape)
        if (__builtin_mul_overflow(count, n, &count))
            raise_error("InputError", "the broadcast of the arguments has too many elements:" + shapes_of(arguments));
    return count;
}

std::vector<py::ssize_t> index_in(const py::array& values, const std::vector<py::ssize_t>& shape, py::ssize_t k) {
    const std::size_t nd = shape.size();
    std::vector<py::ssize_t> full(nd);
    // Peels off the last dimension first, as C order needs: k = 4 in (2, 3) gives (1, 1). No
    // dimension may be 0 here, since it is a divisor.
    for (std::size_t d = nd; d-- > 0;) {
        full[d] = k % shape[d];
        k /= shape[d];
    }
    const std::size_t own = static_cast<std::size_t>(values.ndim());
    std::vector<py::ssize_t> index(own);
    // Repeated dimensions stay at 0: for that k, an argument of shape (2, 1) gets (1, 0) and one
    // of shape (3,) gets (1).
    for (std::size_t d = 0; d < own; ++d) index[d] = values.shape(d) == 1 ? 0 : full[nd - own + d];
    return index;
}

}  // namespace eqconv::python
