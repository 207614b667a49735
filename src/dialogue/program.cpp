#include "program.hpp"

#include "console.hpp"
#include "encoding.hpp"
#include "menu.hpp"
#include "platform.hpp"

#include <cstdio>
#include <optional>
#include <string>

namespace eqconv::dialogue {
namespace {

constexpr std::string_view option = "--encoding";

int usage_error(const std::string& message) {
    std::fprintf(stderr, "eqconv: %s\nTry 'eqconv --help' for more information.\n", message.c_str());
    return 2;
}

}  // namespace

bool asks_for_dialogue(std::span<const std::string_view> args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == option)
            ++i;  // its value follows
        else if (!args[i].starts_with(std::string(option) + "="))
            return false;
    }
    return true;
}

int run_program(std::span<const std::string_view> args) {
    std::optional<texts::Encoding> forced;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view name;
        if (args[i] == option) {
            if (++i == args.size()) return usage_error("option '--encoding' requires an argument");
            name = args[i];
        } else {
            name = args[i].substr(option.size() + 1);
        }
        forced = encoding_named(name);
        if (!forced)
            return usage_error("invalid argument '" + std::string(name) +
                               "' for '--encoding'; valid arguments are 'shift_jis' (or sjis, cp932) and 'utf-8'");
    }
    const texts::Encoding encoding = screen_encoding(forced);

    PlatformConsole platform(encoding);
    // Standard output is collected and shown before every read and at the end
    // of the run.
    static char out_buffer[1 << 16];
    std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
    StdioSource in(stdin, "the console", true);
    StdioSink out(stdout, "the console");
    Console console(in, out, encoding);
    return run_dialogue(console);
}

}  // namespace eqconv::dialogue
