// The file conversions on paths: eqconv::convert_summary_orbit_file,
// eqconv::convert_wqf_file and eqconv::convert_table_file, run without the
// GIL.  Paths come as bytes (the package passes os.fsencode of what it is
// given), so any name the file system takes is passed on unchanged.
#include "bindings.hpp"
#include "exceptions.hpp"

#include "eqconv/errors.hpp"
#include "eqconv/files.hpp"
#include "eqconv/tables.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace eqconv::python {

namespace {

// A zero byte in a path: refused as open() refuses it (the file system would
// take the name as ending there, another file).
void refuse_zero_bytes(const std::string& input, const std::string& output) {
    if (input.find('\0') != std::string::npos || output.find('\0') != std::string::npos)
        throw py::value_error("embedded null byte");
}

// Between the reads of a conversion: a signal that has arrived (Ctrl+C) is
// handled now, and the exception its handler raises (KeyboardInterrupt)
// ends the conversion, the output left as it was.
void check_signals() {
    const py::gil_scoped_acquire gil;
    if (PyErr_CheckSignals() != 0) throw py::error_already_set();
}

// Runs a conversion of `input`; a refusal of its contents names it.
template <typename Convert>
py::tuple convert_file(const std::string& input, const std::string& output, Convert&& convert) {
    refuse_zero_bytes(input, output);
    try {
        ConversionCounts counts;
        {
            py::gil_scoped_release release;
            counts = convert();
        }
        return py::make_tuple(counts.lines, counts.converted, counts.copied);
    } catch (const BadFieldError& e) {
        raise_error("BadFieldError", e.what(),
                    py::dict(py::arg("filename") = file_name(input), py::arg("line") = e.line(),
                             py::arg("columns") = py::make_tuple(e.first_column(), e.last_column())));
    } catch (const AlreadyConvertedError& e) {
        raise_error("AlreadyConvertedError", e.what(),
                    py::dict(py::arg("filename") = file_name(input), py::arg("line") = e.line()));
    } catch (const TableError& e) {
        raise_error("InputError", e.what(), py::dict(py::arg("filename") = file_name(input)));
    }
}

py::tuple convert_summary_orbit(const std::string& input, const std::string& output, bool lenient) {
    return convert_file(input, output, [&] {
        return convert_summary_orbit_file(input, output, SummaryOrbitOptions{lenient}, check_signals);
    });
}

py::tuple convert_wqf(const std::string& input, const std::string& output, int to, bool force, bool lenient) {
    WqfOptions options;
    if (to == 2000) {
        options.direction = WqfDirection::to_2000;
    } else if (to == 1950) {
        options.direction = WqfDirection::to_1950;
    } else {
        raise_error("InputError", "to = " + std::to_string(to) + ": a WQF data file is converted to 2000 or to 1950",
                    py::dict(py::arg("argument") = "to", py::arg("value") = to));
    }
    options.refuse_marked = !force;
    options.lenient = lenient;
    return convert_file(input, output, [&] { return convert_wqf_file(input, output, options, check_signals); });
}

// Groups of column names, each a tuple of N str.
template <std::size_t N>
std::vector<std::array<std::string, N>> column_groups(const py::list& groups) {
    std::vector<std::array<std::string, N>> out;
    for (const py::handle group : groups) {
        const py::tuple names = py::cast<py::tuple>(group);
        if (names.size() != N) throw py::value_error("convert_table: a group of the wrong size");
        std::array<std::string, N> columns;
        for (std::size_t k = 0; k < N; ++k) columns[k] = py::cast<std::string>(names[k]);
        out.push_back(std::move(columns));
    }
    return out;
}

// The package checks the options' forms; the library refuses what does not
// fit the table (columns, epochs, digits) with a TableError.
py::tuple convert_table(const std::string& input, const std::string& output, const std::string& format,
                            const std::string& from_epoch, const std::string& to_epoch, const py::list& radec,
                            const py::list& ecliptic, const py::list& sollong, const py::list& orbit,
                            const py::list& perihelion, const std::string& date, const std::string& delimiter,
                            int digits, bool force, const py::list& drift, const std::string& per,
                            double to_sollong, bool keep) {
    TableConversion c;
    if (format != "auto") {
        c.reader.format = table_format_named(format);
        if (!c.reader.format) throw py::value_error("convert_table: unknown format " + format);
    }
    if (delimiter.size() > 1) throw py::value_error("convert_table: a delimiter is one byte");
    c.reader.delimiter = delimiter.empty() ? '\0' : delimiter[0];
    c.from = from_epoch;
    c.to = to_epoch;
    c.roles.radec = column_groups<2>(radec);
    c.roles.ecliptic = column_groups<2>(ecliptic);
    for (const std::array<std::string, 1>& one : column_groups<1>(sollong)) c.roles.sollong.push_back(one[0]);
    c.roles.orbit = column_groups<3>(orbit);
    c.roles.perihelion = column_groups<2>(perihelion);
    c.roles.date = date;
    if (digits >= 0) c.digits = digits;
    c.force = force;
    c.keep = keep;
    for (const std::array<std::string, 2>& columns : column_groups<2>(drift))
        c.drift = TableDrift{columns, per == "degree" ? DriftUnit::per_degree : DriftUnit::per_day, to_sollong};
    return convert_file(input, output, [&] { return convert_table_file(input, output, c, check_signals); });
}

}  // namespace

void register_files(py::module_& m) {
    m.def("convert_summary_orbit", &convert_summary_orbit, py::arg("input_path"), py::arg("output_path"),
          py::arg("lenient"));
    m.def("convert_wqf", &convert_wqf, py::arg("input_path"), py::arg("output_path"), py::arg("to"),
          py::arg("force"), py::arg("lenient"));
    m.def("convert_table", &convert_table, py::arg("input_path"), py::arg("output_path"), py::arg("format"),
          py::arg("from_epoch"), py::arg("to_epoch"), py::arg("radec"), py::arg("ecliptic"), py::arg("sollong"),
          py::arg("orbit"), py::arg("perihelion"), py::arg("date"), py::arg("delimiter"), py::arg("digits"),
          py::arg("force"), py::arg("drift"), py::arg("per"), py::arg("to_sollong"), py::arg("keep"));
}

}  // namespace eqconv::python
