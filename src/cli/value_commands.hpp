// The commands that convert values: radec (positions), elements (orbital
// elements), sollong (solar longitudes), sun (the Sun's longitude at
// instants) and drift (radiants along their drift), from their operands or,
// without operands, line by line from standard input to standard output, in
// constant memory; and sun --longitude, the instants of a solar longitude.
#pragma once

#include "help.hpp"

#include "eqconv/drift.hpp"
#include "options.hpp"

#include <span>
#include <string_view>

namespace eqconv::cli {

// Each takes the arguments after its name and returns the exit status (0);
// a value that does not read is an Error, a bad option a UsageError.
// The command's help: its options, as the man page and completions show them.
const CommandHelp& radec_command_help();
const CommandHelp& elements_command_help();
const CommandHelp& sollong_command_help();
const CommandHelp& sun_command_help();
const CommandHelp& drift_command_help();
int run_radec(std::span<const std::string_view> args);
int run_elements(std::span<const std::string_view> args);
int run_sollong(std::span<const std::string_view> args);
int run_sun(std::span<const std::string_view> args);
int run_drift(std::span<const std::string_view> args);

// The options of a drift, shared by drift and table: --per (required: day
// or degree), and a required solar longitude option `name` from 0 to 360
// degrees.  UsageError when missing or invalid.
DriftUnit drift_unit_option(const ParsedArguments& parsed);
double sollong_option(const ParsedArguments& parsed, std::string_view name, std::string_view example);

}  // namespace eqconv::cli
