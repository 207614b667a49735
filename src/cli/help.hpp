// The texts of --help and --version: plain ASCII English, for any terminal.
#pragma once

#include <string_view>

namespace eqconv::cli {

extern const std::string_view program_help;
extern const std::string_view radec_help;
extern const std::string_view elements_help;
extern const std::string_view sollong_help;
// The epoch forms, shown by the commands that take epochs between their
// text and their examples.
extern const std::string_view epoch_help;
extern const std::string_view radec_examples;
extern const std::string_view elements_examples;
extern const std::string_view sollong_examples;
extern const std::string_view sun_help;
extern const std::string_view sun_examples;
extern const std::string_view drift_help;
extern const std::string_view wqf_help;
extern const std::string_view summary_help;
extern const std::string_view table_help;
extern const std::string_view table_examples;
extern const std::string_view dcrit_help;
extern const std::string_view dcrit_examples;
extern const std::string_view version_text;

// Writes `text` to standard output.  Throws FileError when it cannot.
void print_text(std::string_view text);

}  // namespace eqconv::cli
