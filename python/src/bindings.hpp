// The parts of the module eqconv._eqconv, each registering its functions.
#pragma once

#include <pybind11/pybind11.h>

namespace eqconv::python {

namespace py = pybind11;

void register_frames(py::module_& m);       // precess, elements, solar_longitude, parse_epoch
void register_sexagesimal(py::module_& m);  // hms_to_degrees, dms_to_degrees, degrees_to_hms, degrees_to_dms
void register_files(py::module_& m);        // convert_summary_orbit, convert_wqf
void register_meteors(py::module_& m);      // solar_longitude_at_*, solar_longitude_time, drift, d_*
void register_files(py::module_& m);        // convert_summary_orbit, convert_wqf, convert_table
void register_columns(py::module_& m);      // row_dates, convert_rows
void register_showers(py::module_& m);      // ShowerTable, associate
void register_pictures(py::module_& m);     // sun_centred, ecliptic_j2000, project, projection_extent

}  // namespace eqconv::python
