// The GMN shower table built into the library: its lines, generated from
// third_party/gmn_shower_table_20230518.txt by cmake/gmn_shower_table.cmake.
#pragma once

#include <span>

namespace eqconv::showers {

// Every line of the file, each with its line feed (the last one has none,
// as in the file).
std::span<const char* const> gmn_table_lines();

}  // namespace eqconv::showers
