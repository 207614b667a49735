#include "options.hpp"

#include "eqconv/quoting.hpp"

#include <string>

namespace eqconv::cli {
namespace {


bool is_digit(char c) { return c >= '0' && c <= '9'; }

// "-5", "-0.25", "-.5": a negative number, not an option.
bool is_negative_number(std::string_view arg) {
    return arg.size() >= 2 && arg[0] == '-' && (is_digit(arg[1]) || (arg[1] == '.' && arg.size() > 2));
}

const KnownOption* find_long(std::span<const KnownOption> known, std::string_view name) {
    for (const KnownOption& s : known)
        if (s.name == name) return &s;
    return nullptr;
}

const KnownOption* find_short(std::span<const KnownOption> known, char c) {
    for (const KnownOption& s : known)
        if (s.short_name != 0 && s.short_name == c) return &s;
    return nullptr;
}

}  // namespace

bool ParsedArguments::has(std::string_view name) const {
    for (const ParsedOption& o : options)
        if (o.name == name) return true;
    return false;
}

std::optional<std::string_view> ParsedArguments::value(std::string_view name) const {
    std::optional<std::string_view> found;
    for (const ParsedOption& o : options)
        if (o.name == name) found = o.value;
    return found;
}

ParsedArguments parse_arguments(std::span<const std::string_view> args, std::span<const KnownOption> known) {
    ParsedArguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--") {
            parsed.operands.insert(parsed.operands.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                   args.end());
            break;
        }
        if (arg.size() < 2 || arg[0] != '-' || is_negative_number(arg)) {
            parsed.operands.push_back(arg);
            continue;
        }
        if (arg[1] == '-') {
            const std::size_t equals = arg.find('=');
            const std::string_view name = arg.substr(2, equals == std::string_view::npos ? arg.npos : equals - 2);
            const KnownOption* option = find_long(known, name);
            if (!option) throw UsageError("unrecognized option " + quoted(arg.substr(0, equals), argument));
            if (equals != std::string_view::npos) {
                if (!option->takes_value)
                    throw UsageError("option " + quoted("--" + std::string(name), argument) + " doesn't allow an argument");
                parsed.options.push_back({option->name, arg.substr(equals + 1)});
            } else if (option->takes_value) {
                if (i + 1 == args.size())
                    throw UsageError("option " + quoted("--" + std::string(name), argument) + " requires an argument");
                parsed.options.push_back({option->name, args[++i]});
            } else {
                parsed.options.push_back({option->name, {}});
            }
            continue;
        }
        // One or more short options after a single "-"; one that takes a
        // value takes the rest of the argument, or the next argument.
        for (std::size_t k = 1; k < arg.size(); ++k) {
            const KnownOption* option = find_short(known, arg[k]);
            if (!option) throw UsageError("invalid option -- " + quoted(arg.substr(k, 1), argument));
            if (!option->takes_value) {
                parsed.options.push_back({option->name, {}});
                continue;
            }
            if (k + 1 < arg.size()) {
                parsed.options.push_back({option->name, arg.substr(k + 1)});
            } else {
                if (i + 1 == args.size())
                    throw UsageError("option requires an argument -- " + quoted(arg.substr(k, 1), argument));
                parsed.options.push_back({option->name, args[++i]});
            }
            break;
        }
    }
    return parsed;
}

}  // namespace eqconv::cli
