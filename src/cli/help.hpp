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
extern const std::string_view version_text;

// Writes `text` to standard output.  Throws FileError when it cannot.
void print_text(std::string_view text);

// A command's --help: the text before its options (`head`), its options'
// rows, and the text after them (`notes`).
void print_help(std::string_view head, const OptionTable& options, std::string_view notes);

}  // namespace eqconv::cli
