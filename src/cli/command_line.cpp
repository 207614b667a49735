/*
 * Chooses what a command line asks for, runs it and turns any failure into a report on standard
 * error and an exit status. The first argument is looked up in one table of commands; if it is not
 * there, it is tried as an option of the program itself. The same table feeds the manual page and
 * the completions. Commands signal failure by throwing, and the exceptions end in
 * run_command_line.
 */
#include "command_line.hpp"

#include "dcrit_command.hpp"
#include "eqconv/errors.hpp"
#include "eqconv/quoting.hpp"
#include "eqconv/version.hpp"
#include "file_commands.hpp"
#include "help.hpp"
#include "options.hpp"
#include "process/failure_report.hpp"
#include "program_documents.hpp"
#include "process/standard_streams.hpp"
#include "table_command.hpp"
#include "value_commands.hpp"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace eqconv::cli {
namespace {

// The help is reached through a function, so the table can be a constant without needing the help
// objects themselves.
struct Command {
    std::string_view name;
    int (*run)(std::span<const std::string_view>);
    const CommandHelp& (*help)();
};

// A new row here is enough for a command to be run and documented, since both the lookup and the
// documents walk this table, the documents in its order.
constexpr Command commands[] = {
    {"radec", run_radec, radec_command_help},
    {"elements", run_elements, elements_command_help},
    {"sollong", run_sollong, sollong_command_help},
    {"sun", run_sun, sun_command_help},
    {"drift", run_drift, drift_command_help},
    {"wqf", run_wqf, wqf_command_help},
    {"summary", run_summary, summary_command_help},
    {"table", run_table, table_command_help},
    {"dcrit", run_dcrit, dcrit_command_help},
};

constexpr Option program_option_list[] = {
    Option{"encoding", 0, "ENCODING", "write the dialogue's screens in ENCODING: shift_jis\n"
                                      "  (also sjis, cp932, windows-31j) or utf-8 (in any\n"
                                      "  case; default: utf-8 when standard output is a\n"
                                      "  terminal whose locale is UTF-8, shift_jis otherwise;\n"
                                      "  on Windows always shift_jis, code page 932)"},
    help_option,
    Option{"version", 0, {}, "output version information and exit"},
};
const CommandHelp program_command{program_help, {program_option_list, 23}, program_notes};

// The program's own options, without a command.
int run_program_option(std::string_view arg) {
    if (arg == "--help") {
        print_help(program_command);
        return 0;
    }
    if (arg == "--version") {
        print_text(version_text);
        return 0;
    }
    // Not in --help: the build makes the manual page and the completions
    // with them.
    constexpr std::string_view completion = "--completion=";
    if (arg == "--man" || arg.starts_with(completion)) {
        std::vector<DocumentedCommand> documented;
        // Only the address is kept, so help() must return an object that outlives this call, not a
        // temporary.
        for (const Command& c : commands) documented.push_back({c.name, &c.help()});
        print_text(arg == "--man" ? manual_page(program_command, documented, EQCONV_VERSION)
                                  : completion_script(arg.substr(completion.size()), program_command, documented));
        return 0;
    }
    // Caught by its beginning, so "--encoding=utf-8" gets this message too and not the one for an
    // unrecognized option.
    if (arg.starts_with("--encoding"))
        throw UsageError("option '--encoding' is for the dialogue and comes alone");
    // An empty argument, which also stands for no arguments at all, has no leading dash and is
    // reported as an unknown command.
    throw UsageError(arg.starts_with("-") ? "unrecognized option " + quoted(arg, argument)
                                          : "unknown command " + quoted(arg, argument));
}

}  // namespace

int run_command_line(std::span<const std::string_view> args) noexcept {
    // Outside the try block: an exception from here would end the program at the noexcept.
    process::prepare_standard_streams();

    // Declared before the try block so that the handler can name the command. It is set before the
    // command runs, or the hint could not point to that command's help.
    std::string_view command_name;
    // Reports are made without allocating where they can be, so that one is
    // made also when memory has run out.
    char report[4096];
    // The status of any failure other than a usage error, which sets 2. A run that succeeds
    // returns from inside the try block and never gets to the reporting below.
    int status = 1;
    try {
        if (!args.empty()) {
            for (const Command& c : commands)
                if (args[0] == c.name) {
                    command_name = c.name;
                    return c.run(args.subspan(1));
                }
        }
        return run_program_option(args.empty() ? std::string_view() : args[0]);
    } catch (const UsageError&) {
        report_failure(report, "\n");
        const std::size_t used = std::strlen(report);
        // Appended after the report, within what is left of the buffer. A failure in radec ends
        // with "Try 'eqconv radec --help'", one without a command with "Try 'eqconv --help'". The
        // length is passed because a string_view need not end in a null character.
        std::snprintf(report + used, sizeof report - used, "Try 'eqconv%s%.*s --help' for more information.\n",
                      command_name.empty() ? "" : " ", static_cast<int>(command_name.size()), command_name.data());
        status = 2;
    } catch (...) {
        report_failure(report, "\n");
    }
    // Flushed first, so that output already made comes before the report where both streams go to
    // the same place.
    std::fflush(stdout);
    std::fputs(report, stderr);
    return status;
}

}  // namespace eqconv::cli
