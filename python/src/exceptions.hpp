// The package's exceptions (eqconv/_errors.py) raised from C++, and the
// translation of the C++ library's exceptions into them.
//
//   eqconv::EpochError            -> eqconv.EpochError
//   eqconv::BadFieldError         -> eqconv.BadFieldError
//   eqconv::AlreadyConvertedError -> eqconv.AlreadyConvertedError
//   eqconv::FileError             -> eqconv.FileError (errno, filename)
//   eqconv::Error, any other      -> eqconv.Error
//   std::bad_alloc                -> MemoryError
// so that nothing reaches Python as a bare RuntimeError.  The functions of
// the module catch the file errors themselves, to name the files as the
// caller gave them.
#pragma once

#include "eqconv/epoch.hpp"

#include <pybind11/pybind11.h>

#include <string>
#include <string_view>
#include <vector>

namespace eqconv::python {

namespace py = pybind11;

// A message of the library as a Python str: UTF-8, with any other byte (of
// a file name, say) shown as \xNN.
py::str message_text(std::string_view message);

// A file name of the library as Python shows file names (os.fsdecode).
py::object file_name(const std::string& path);

// The exception class `name` of the package, eqconv._errors.<name>,
// instantiated with the message and the keyword arguments, raised: sets the
// Python error and throws py::error_already_set.
[[noreturn]] void raise_error(const char* name, std::string_view message, const py::dict& attributes = py::dict());

// eqconv.InputError for a bad element: "dec[3] = 95.0: <reason>", with the
// attributes argument, index (a tuple, () for a number) and value.
[[noreturn]] void raise_bad_element(const char* argument, const std::vector<py::ssize_t>& index, double value,
                                    const char* reason);

// The epoch written in `text`, the argument `name`; eqconv.EpochError
// naming both when it cannot be read.
Epoch epoch_argument(const std::string& text, const char* name);

// Registers the translation of the C++ exceptions listed above.
void register_exception_translation();

}  // namespace eqconv::python
