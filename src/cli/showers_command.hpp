// The showers command: the rows of tables (csv, GMN trajectory summaries,
// IAU MDC shower lists, UFOOrbit) associated with meteor showers on J2000
// (eqconv/showers.hpp), their IAU number and code columns filled, with the
// file handling of the table command.
#pragma once

#include "help.hpp"

#include <span>
#include <string_view>

namespace eqconv::cli {

// Takes the arguments after "showers" and returns the exit status (0);
// failures are Errors, a bad command line a UsageError.
int run_showers(std::span<const std::string_view> args);
// Its --help, for the manual page and the completions.
const CommandHelp& showers_command_help();

}  // namespace eqconv::cli
