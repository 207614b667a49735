// The table command: the columns of csv files, GMN trajectory summaries,
// IAU MDC shower lists and UFOOrbit files converted between the frames of
// two epochs (eqconv/tables.hpp), with the file handling of wqf and summary.
#pragma once

#include "help.hpp"

#include "eqconv/tables.hpp"
#include "options.hpp"

#include <span>
#include <string>
#include <string_view>

namespace eqconv::cli {

// Takes the arguments after "table" and returns the exit status (0);
// failures are Errors, a bad command line a UsageError.
// The command's help: its options, as the man page and completions show them.
const CommandHelp& table_command_help();
int run_table(std::span<const std::string_view> args);

// What the commands that read tables (table, dcrit) take alike, each in
// its command's table of options: --format, --delimiter and the columns of
// positions, solar longitudes and orbits (--radec, --ecliptic, --sollong,
// --orbit; each column by header name or number).  The two options that
// --help describes the same way for both:
inline constexpr Option delimiter_choice_option{"delimiter", 0, "C", "csv: , ; | or tab (default: detected)"};
inline constexpr Option max_record_option{"max-record", 0, "BYTES", "the longest record read, in bytes, with an\n"
                                                                   "  optional K, M or G (times 1024 each; default 64M)"};
inline constexpr Option orbit_columns_option{"orbit", 0, "PERI,NODE,INCL", "argument of perihelion, node, inclination"};

// The reader's options and the roles named among `parsed`.  Throw
// UsageError for a format, delimiter or list of columns not taken.
TableReaderOptions table_reader_options(const ParsedArguments& parsed);
TableRoles table_roles(const ParsedArguments& parsed);
// One column named by option `option` ("sollong"); UsageError when empty
// or a list.
std::string column_option(std::string_view value, std::string_view option);
// --digits: 0 to 15 decimals.
int digits_option(std::string_view text);

}  // namespace eqconv::cli
