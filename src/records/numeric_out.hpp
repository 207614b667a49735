// Iw and Fw.d on output.
#pragma once

#include <cstdint>
#include <string>

namespace eqconv::records {

// Iw: the value right-justified in w bytes, "-" before a negative value;
// w asterisks when it does not fit.  Appends exactly w bytes.
void put_integer(std::string& out, std::int32_t value, int w);

// Fw.d: the value rounded to d decimals, half away from zero, decided on the
// exact stored double; never "-0.0"; the leading "0" of a magnitude below one
// is dropped only when that makes the text fit; w asterisks when it does not
// fit; "nan"/"inf" with the sign of the value.  Appends exactly w bytes.
// w and d are at most a record's length (1024), as in any format; a larger d
// whose text would be longer than that gives asterisks too.
void put_fixed(std::string& out, double value, int w, int d);

}  // namespace eqconv::records
