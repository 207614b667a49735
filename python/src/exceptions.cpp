// The package's exceptions raised from C++.
#include "exceptions.hpp"

#include "eqconv/epoch.hpp"
#include "eqconv/errors.hpp"

#include <new>
#include <system_error>

namespace eqconv::python {

namespace {

// Sets the Python error to eqconv._errors.<name>(message, **attributes).
// Throws py::error_already_set only when that cannot be done.
void set_error(const char* name, std::string_view message, const py::dict& attributes) {
    // A module already imported comes from sys.modules, so looking it up on each call is cheap.
    // The caller must hold the GIL.
    py::object type = py::module_::import("eqconv._errors").attr(name);
    py::object error = type(message_text(message), **attributes);
    // PyErr_SetObject takes its own references, so the two locals may drop theirs on return.
    PyErr_SetObject(type.ptr(), error.ptr());
}

}  // namespace

py::object file_name(const std::string& path) {
    // Undecodable bytes become lone surrogates, which os.fsencode turns back into the same bytes,
    // so the name can still open the file.
    PyObject* name = PyUnicode_DecodeFSDefaultAndSize(path.data(), static_cast<Py_ssize_t>(path.size()));
    if (name == nullptr) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(name);
}

py::str message_text(std::string_view message) {
    // With backslashreplace a stray byte such as 0xFF becomes the four characters \xff instead of
    // failing the decoding and hiding the message.
    PyObject* text = PyUnicode_DecodeUTF8(message.data(), static_cast<Py_ssize_t>(message.size()), "backslashreplace");
    if (text == nullptr) throw py::error_already_set();
    return py::reinterpret_steal<py::str>(text);
}

void raise_error(const char* name, std::string_view message, const py::dict& attributes) {
    set_error(name, message, attributes);
    // error_already_set captures the Python error current when it is constructed, so set_error has
    // to run first.
    throw py::error_already_set();
}

void raise_bad_element(const char* argument, const std::vector<py::ssize_t>& index, double value, const char* reason) {
    py::tuple where(index.size());
    std::string message = argument;
    // An index {2, 5} gives "[2, 5]" and the tuple (2, 5); an empty one skips the loop and the
    // closing bracket, leaving just the argument's name.
    for (std::size_t d = 0; d < index.size(); ++d) {
        where[d] = py::int_(index[d]);
        message += d == 0 ? "[" : ", ";
        message += std::to_string(index[d]);
    }
    if (!index.empty()) message += "]";
    // Python's repr gives the shortest digits that read back as the same double, where
    // std::to_string would round to six decimals.
    message += " = " + std::string(py::repr(py::float_(value))) + ": " + reason;
    py::dict attributes;
    attributes["argument"] = argument;
    attributes["index"] = where;
    attributes["value"] = value;
    raise_error("InputError", message, attributes);
}

Epoch epoch_argument(const std::string& text, const char* name) {
    try {
        return parse_epoch(text);
    } catch (const EpochError& e) {
        raise_error("EpochError", e.what(), py::dict(py::arg("argument") = name, py::arg("epoch") = text));
    }
}

void register_exception_translation() {
    py::register_exception_translator([](std::exception_ptr thrown) {
        if (!thrown) return;
        try {
            // The first matching handler wins, so the specific types stand before Error, and
            // std::exception comes last.
            std::rethrow_exception(thrown);
        } catch (const py::builtin_exception&) {
            throw;  // pybind11's own (TypeError, ValueError, ...): its translation
        } catch (const EpochError& e) {
            set_error("EpochError", e.what(), py::dict());
        } catch (const BadFieldError& e) {
            // convert_file catches this type and the next itself to add the filename; here only
            // the position is known.
            set_error("BadFieldError", e.what(),
                      py::dict(py::arg("line") = e.line(),
                               py::arg("columns") = py::make_tuple(e.first_column(), e.last_column())));
        } catch (const AlreadyConvertedError& e) {
            set_error("AlreadyConvertedError", e.what(), py::dict(py::arg("line") = e.line()));
        } catch (const FileError& e) {
            py::dict attributes;
            const std::error_code code = e.code();
            // Only these categories' values are passed on as errno; other categories number their
            // errors in their own way.
            if (code && (code.category() == std::generic_category() || code.category() == std::system_category())) {
                attributes["errno"] = code.value();
            }
            if (!e.path().empty()) attributes["filename"] = file_name(e.path());
            set_error("FileError", e.what(), attributes);
        } catch (const Error& e) {
            set_error("Error", e.what(), py::dict());
        } catch (const std::bad_alloc&) {
            // Sets MemoryError without building a message or attributes, which would need memory
            // again.
            PyErr_NoMemory();
        } catch (const std::exception& e) {
            // A fault of the library itself (a std::logic_error): still one of
            // the package's errors, and said to be one.
            set_error("Error", std::string("internal error: ") + e.what(), py::dict());
        }
    });
}

}  // namespace eqconv::python
