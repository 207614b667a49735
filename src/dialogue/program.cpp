#include "program.hpp"

#include "console.hpp"
#include "encoding.hpp"
#include "menu.hpp"
#include "platform.hpp"
#include "process/standard_streams.hpp"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace eqconv::dialogue {
namespace {

constexpr std::string_view option = "--encoding";

int usage_error(const std::string& message) {
    std::fprintf(stderr, "eqconv: %s\nTry 'eqconv --help' for more information.\n", message.c_str());
    return 2;
}

// The program's arguments read as the dialogue's: each encoding named, in
// order, as --encoding=NAME or --encoding NAME; an --encoding last without
// its name gives an empty view.  Nothing when another argument stands
// among them: the program is then the command line.
std::optional<std::vector<std::string_view>> encoding_arguments(std::span<const std::string_view> args) {
    std::vector<std::string_view> names;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == option)
            names.push_back(++i < args.size() ? args[i] : std::string_view());
        else if (args[i].size() > option.size() && args[i].starts_with(option) && args[i][option.size()] == '=')
            names.push_back(args[i].substr(option.size() + 1));
        else
            return std::nullopt;
    }
    return names;
}

}  // namespace

bool asks_for_dialogue(std::span<const std::string_view> args) { return encoding_arguments(args).has_value(); }

int run_program(std::span<const std::string_view> args) {
    std::optional<texts::Encoding> forced;
    for (const std::string_view name : encoding_arguments(args).value_or(std::vector<std::string_view>())) {
        if (name.data() == nullptr) return usage_error("option '--encoding' requires an argument");
        forced = encoding_named(name);
        if (!forced)
            return usage_error("invalid argument '" + std::string(name) +
                               "' for '--encoding'; valid arguments are 'shift_jis' (or sjis, cp932) and 'utf-8'");
    }
    const texts::Encoding encoding = screen_encoding(forced);

    PlatformConsole platform(encoding);
    // Standard output is collected and shown before every read and at the end
    // of the run.
    process::prepare_standard_streams();
    StdioSource in(stdin, "the console", true);
    StdioSink out(stdout, "the console");
    Console console(in, out, encoding);
    return run_dialogue(console);
}

}  // namespace eqconv::dialogue
