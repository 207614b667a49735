// The dcrit command: the D-criteria (eqconv/d_criteria.hpp) between the
// orbits of two tables, or of one table with itself, read as the table
// command reads tables and brought to one equinox first.
#pragma once

#include "help.hpp"

#include <span>
#include <string_view>

namespace eqconv::cli {

// Takes the arguments after "dcrit" and returns the exit status (0);
// failures are Errors, a bad command line or an unknown equinox a
// UsageError.
// The command's help: its options, as the man page and completions show them.
const CommandHelp& dcrit_command_help();
int run_dcrit(std::span<const std::string_view> args);

}  // namespace eqconv::cli
