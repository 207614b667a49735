// The command line: a subcommand with options and operands, in the manner
// of Unix tools.  Results go to standard output, messages to standard error
// as one line starting "eqconv: ".  Exit status: 0 success, 1 a data or file
// error, 2 a usage error.
#pragma once

#include <span>
#include <string_view>

namespace eqconv::cli {

// Runs the command that `args` (the program's arguments after its name)
// name, or --help or --version.  Returns the exit status; nothing escapes.
int run_command_line(std::span<const std::string_view> args) noexcept;

}  // namespace eqconv::cli
