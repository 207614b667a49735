// The commands that convert whole files: wqf (WQF data files, either way)
// and summary (summary orbit files, 1950.0 to 2000.0), with the dialogue's
// converters, so that the output bytes are those of the dialogue's files.
//
// Outputs are all or nothing: each file output is written to a temporary
// file beside its target, sealed when its input has converted, and the
// targets are replaced only when every input of the run has converted.  A
// failure, a refusal or an interruption (SIGINT, SIGTERM, SIGHUP) leaves
// every target as it was and no temporary file behind.  Standard output, a
// character device or a FIFO is written as the lines come.  The renames at
// the end are held from signals and fail only as a rename within a folder
// can (a folder made read-only meanwhile); the targets renamed before such a
// failure keep their new contents, and the report names the one that failed.
#pragma once

#include "help.hpp"

#include "eqconv/files.hpp"
#include "eqconv/streams.hpp"
#include "options.hpp"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace eqconv::cli {

// Each takes the arguments after its name and returns the exit status (0);
// failures are Errors (FileError, BadFieldError, a refusal), a bad command
// line a UsageError.
// The command's help: its options, as the man page and completions show them.
const CommandHelp& wqf_command_help();
const CommandHelp& summary_command_help();
int run_wqf(std::span<const std::string_view> args);
int run_summary(std::span<const std::string_view> args);

// The file handling of those commands for another one: the inputs (the
// operands, '-' or none for standard input) and outputs (-o, -d) of
// `parsed`, each input converted by `convert(in, out, description, name)`
// (`description` names the input in reports as "input file \"x\"" or
// "standard input"; `name` in front of LINE:COLUMN: the operand, or
// "standard input"), all outputs or none; the counts each returns reported
// on standard error unless `quiet`.
// The options of the file commands that write outputs.
inline constexpr Option output_option{"output", 'o', "FILE", "write to FILE ('-': standard output); one IN only"};
inline constexpr Option directory_option{"directory", 'd', "DIR", "write each IN to DIR under its own name"};

using StreamConversion = std::function<ConversionCounts(ByteSource& in, ByteSink& out, const std::string& description,
                                                        const std::string& name)>;
void convert_files(const ParsedArguments& parsed, const StreamConversion& convert, bool quiet);

}  // namespace eqconv::cli
