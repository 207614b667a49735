// eqconv._eqconv: the C++ engine for the Python package eqconv, whose
// modules (eqconv/*.py) document, check and re-export what is here.
//
// Every function takes numbers or NumPy arrays, broadcasts them, and loops
// over them in C++ without the GIL; errors are the package's exceptions
// (eqconv/_errors.py), which must be imported before this module.
#include "bindings.hpp"
#include "exceptions.hpp"

#include "eqconv/version.hpp"

PYBIND11_MODULE(_eqconv, m) {
    m.doc() = "The C++ engine of the package eqconv; use the package, not this module.";
    m.attr("__version__") = eqconv::version;
    eqconv::python::register_exception_translation();
    eqconv::python::register_frames(m);
    eqconv::python::register_sexagesimal(m);
    eqconv::python::register_files(m);
    eqconv::python::register_meteors(m);
    eqconv::python::register_columns(m);
    eqconv::python::register_showers(m);
    eqconv::python::register_pictures(m);
}
