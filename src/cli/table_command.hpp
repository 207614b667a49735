// The table command: the columns of csv files, GMN trajectory summaries,
// IAU MDC shower lists and UFOOrbit files converted between the frames of
// two epochs (eqconv/tables.hpp), with the file handling of wqf and summary.
#pragma once

#include <span>
#include <string_view>

namespace eqconv::cli {

// Takes the arguments after "table" and returns the exit status (0);
// failures are Errors, a bad command line a UsageError.
int run_table(std::span<const std::string_view> args);

}  // namespace eqconv::cli
