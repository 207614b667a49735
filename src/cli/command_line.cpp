#include "command_line.hpp"

#include "dcrit_command.hpp"
#include "eqconv/errors.hpp"
#include "file_commands.hpp"
#include "help.hpp"
#include "options.hpp"
#include "platform.hpp"
#include "table_command.hpp"
#include "value_commands.hpp"

#include <cstdio>
#include <new>
#include <string>

namespace eqconv::cli {
namespace {

struct Command {
    std::string_view name;
    int (*run)(std::span<const std::string_view>);
};

constexpr Command commands[] = {
    {"radec", run_radec},
    {"elements", run_elements},
    {"sollong", run_sollong},
    {"sun", run_sun},
    {"drift", run_drift},
    {"wqf", run_wqf},
    {"summary", run_summary},
    {"table", run_table},
    {"dcrit", run_dcrit},
};

// The program's own options, without a command.
int run_program_option(std::string_view arg) {
    if (arg == "--help") {
        print_text(program_help);
        return 0;
    }
    if (arg == "--version") {
        print_text(version_text);
        return 0;
    }
    if (arg.starts_with("--encoding"))
        throw UsageError("option '--encoding' is for the dialogue and comes alone");
    throw UsageError(arg.starts_with("-") ? "unrecognized option '" + std::string(arg) + "'"
                                          : "unknown command '" + std::string(arg) + "'");
}

}  // namespace

int run_command_line(std::span<const std::string_view> args) noexcept {
    use_binary_standard_streams();
    static char out_buffer[1 << 16];
    std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);

    std::string_view command_name;
    // Reports are made without allocating where they can be, so that one is
    // made also when memory has run out.
    char report[4096];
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
    } catch (const UsageError& e) {
        const std::string help = command_name.empty() ? "eqconv --help" : "eqconv " + std::string(command_name) + " --help";
        std::snprintf(report, sizeof report, "eqconv: %s\nTry '%s' for more information.\n", e.what(), help.c_str());
        status = 2;
    } catch (const Error& e) {
        std::snprintf(report, sizeof report, "eqconv: %s\n", e.what());
    } catch (const std::bad_alloc&) {
        std::snprintf(report, sizeof report, "eqconv: out of memory\n");
    } catch (const std::exception& e) {
        std::snprintf(report, sizeof report, "eqconv: internal error: %s\n", e.what());
    } catch (...) {
        std::snprintf(report, sizeof report, "eqconv: internal error\n");
    }
    std::fflush(stdout);
    std::fputs(report, stderr);
    return status;
}

}  // namespace eqconv::cli
