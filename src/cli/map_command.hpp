// The map command: a map of the radiants of tables as an SVG picture
// (eqconv/sky_pictures.hpp), every table brought to one equinox first.
#pragma once

#include "help.hpp"

#include <span>
#include <string_view>

namespace eqconv::cli {

// Takes the arguments after "map" and returns the exit status (0); failures
// are Errors, a bad command line a UsageError.
int run_map(std::span<const std::string_view> args);
// The command's help: its options, as the man page and completions show them.
const CommandHelp& map_command_help();

}  // namespace eqconv::cli
