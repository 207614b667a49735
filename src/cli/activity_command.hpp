// The activity command: the meteors of tables counted in bins of solar
// longitude on J2000, by shower, as an SVG picture or csv numbers.
#pragma once

#include "help.hpp"

#include <optional>
#include <span>
#include <string_view>

namespace eqconv::cli {

// Takes the arguments after "activity" and returns the exit status (0);
// failures are Errors, a bad command line a UsageError.
int run_activity(std::span<const std::string_view> args);
// The command's help: its options, as the man page and completions show them.
const CommandHelp& activity_command_help();

// --bin: degrees, a number above 0 and at most `most`; `fallback` when the
// option is not given.  Its decimals as written, for numbers written back
// with it (at most 6).
struct BinOption {
    double degrees;
    int decimals;
};
BinOption bin_option(std::optional<std::string_view> text, double most);

}  // namespace eqconv::cli
