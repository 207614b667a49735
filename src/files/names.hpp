// File names as reports show them.
#pragma once

#include <string>
#include <string_view>

namespace eqconv::files {

// A file name with each control character (a line feed, an escape) shown
// as \n, \t, \r or \xHH, so that a name cannot break a report's line or
// drive the terminal.  Other bytes are kept.
std::string escaped_name(std::string_view name);

// The same in double quotes.
std::string quoted_name(std::string_view name);

}  // namespace eqconv::files
