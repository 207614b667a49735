// The texts of --help and --version: plain ASCII English, for any terminal.
#pragma once

#include "options.hpp"

#include <string_view>

namespace eqconv::cli {

extern const std::string_view program_help;
extern const std::string_view program_notes;
extern const std::string_view radec_help;
extern const std::string_view radec_notes;
extern const std::string_view elements_help;
extern const std::string_view elements_notes;
extern const std::string_view sollong_help;
extern const std::string_view sollong_notes;
// The epoch forms, shown by the commands that take epochs between their
// text and their examples.
extern const std::string_view epoch_help;
extern const std::string_view radec_examples;
extern const std::string_view elements_examples;
extern const std::string_view sollong_examples;
extern const std::string_view sun_help;
extern const std::string_view sun_notes;
extern const std::string_view sun_examples;
extern const std::string_view drift_help;
extern const std::string_view drift_notes;
extern const std::string_view wqf_help;
extern const std::string_view wqf_notes;
extern const std::string_view summary_help;
extern const std::string_view summary_notes;
extern const std::string_view table_help;
extern const std::string_view table_notes;
extern const std::string_view table_examples;
extern const std::string_view dcrit_help;
extern const std::string_view dcrit_notes;
extern const std::string_view dcrit_examples;
extern const std::string_view version_text;

// Writes `text` to standard output.  Throws FileError when it cannot.
void print_text(std::string_view text);

// A command as its --help shows it: the text before its options, its
// options (the table the parser reads too), the text after them and, for a
// command that takes epochs, its examples after the epoch forms.
struct CommandHelp {
    std::string_view head;
    OptionTable options;
    std::string_view notes;
    std::string_view examples = {};  // empty: no epoch forms, no examples
    // Plain years: any decimal year (Newcomb's precession), or 1950 and 2000
    // alone.
    bool decimal_years = false;
};

// Prints the --help of `command`.
void print_help(const CommandHelp& command);

// Prints the --help of `command` when `parsed` holds --help; whether it did.
bool help_asked(const ParsedArguments& parsed, const CommandHelp& command);

}  // namespace eqconv::cli
