// The program's manual page and its shell completions, made from the same
// option tables and help texts as every --help, so that they never differ
// from what the commands take.  The program prints them for the build
// (eqconv --man, eqconv --completion=bash|zsh), which installs them.
#pragma once

#include "help.hpp"

#include <span>
#include <string>
#include <string_view>

namespace eqconv::cli {

struct DocumentedCommand {
    std::string_view name;
    const CommandHelp* help;
};

// The manual page eqconv(1), in roff (man(7) macros): the program's help,
// then each command's usage, options and notes.
std::string manual_page(const CommandHelp& program, std::span<const DocumentedCommand> commands,
                        std::string_view version);

// A completion script for `shell` ("bash" or "zsh"): the commands, then
// each command's options (a value-taking one completed as "--name="),
// file names for operands.  Throws UsageError for another shell.
std::string completion_script(std::string_view shell, const CommandHelp& program,
                              std::span<const DocumentedCommand> commands);

}  // namespace eqconv::cli
