// The table command: the columns of csv files, GMN trajectory summaries,
// IAU MDC shower lists and UFOOrbit files converted between the frames of
// two epochs (eqconv/tables.hpp), with the file handling of wqf and summary.
#pragma once

#include "help.hpp"

#include "eqconv/tables.hpp"
#include "options.hpp"

#include <optional>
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
// Whether two epochs name the same frame.
bool same_epoch(const Epoch& a, const Epoch& b);
// The equinox of the table `reader` reads: `given` (read by the option
// `option`, "--from"), checked against the one the file records from an
// earlier conversion (a contradiction refused), else the one it records,
// else J2000 for gmn and mdc.  UsageError where none is known or the table
// is on each row's own date, which a comparison or a picture cannot take.
Epoch table_epoch(const TableReader& reader, const std::optional<std::string_view>& given, std::string_view option);
// The column `named` (by name or number; TableError when the table lacks
// it), else the one called `own_name` when the table has it, else none.
std::optional<std::size_t> column_or_own(const TableReader& reader, const std::optional<std::string>& named,
                                         std::string_view own_name);
// A BadFieldError at field `column` of the current row: "SOURCE:LINE:COLUMN: why".
[[noreturn]] void bad_value(const TableReader& reader, std::size_t column, const std::string& why);
// "SOURCE has no column of WHAT: name it with 'OPTION'".
std::string missing_column(const TableReader& reader, std::string_view what, std::string_view option);
// --digits: 0 to 15 decimals.
int digits_option(std::string_view text);

}  // namespace eqconv::cli
