/*
 * Sorts a command line into options and operands against a command's option table, and lays out
 * the same table as help text. parse_arguments stores each option under its long name, however it
 * was typed, so has() and value() need only that name. Names, values and operands are views into
 * the arguments and the table, and both must outlive the result.
 */
#include "options.hpp"

#include "eqconv/quoting.hpp"

#include <string>

namespace eqconv::cli {

// An EpochError becomes a UsageError that names the option, so a mistyped epoch counts as a bad
// command line.
Epoch read_epoch(std::string_view text, std::string_view option) {
    try {
        return parse_epoch(text);
    } catch (const EpochError& e) {
        throw UsageError("invalid epoch for '" + std::string(option) + "': " + e.what());
    }
}
namespace {


bool is_digit(char c) { return c >= '0' && c <= '9'; }

// "-5", "-0.25", "-.5": a negative number, not an option.
bool is_negative_number(std::string_view arg) {
    // Only the start is examined: "-5x" is an operand too, left for its reader to judge, while
    // "-." alone is treated as an option.
    return arg.size() >= 2 && arg[0] == '-' && (is_digit(arg[1]) || (arg[1] == '.' && arg.size() > 2));
}

const Option* find_long(std::span<const Option> known, std::string_view name) {
    for (const Option& s : known)
        if (s.name == name) return &s;
    return nullptr;
}

const Option* find_short(std::span<const Option> known, char c) {
    for (const Option& s : known)
        if (s.short_name != 0 && s.short_name == c) return &s;
    return nullptr;
}

}  // namespace

bool ParsedArguments::has(std::string_view name) const {
    for (const ParsedOption& o : options)
        if (o.name == name) return true;
    return false;
}

// The scan runs to the end so that the last occurrence wins. An option given without a value
// yields an empty view, not nullopt.
std::optional<std::string_view> ParsedArguments::value(std::string_view name) const {
    std::optional<std::string_view> found;
    for (const ParsedOption& o : options)
        if (o.name == name) found = o.value;
    return found;
}

std::string options_help(const OptionTable& table) {
    std::string out = "Options:\n";
    std::string names;
    for (const Option& o : table.options) {
        // An option without help text leaves its names here for the next row, which is how two
        // options come to share one.
        if (!names.empty()) names += ", ";
        if (o.short_name != 0) names += std::string("-") + o.short_name + ", ";
        names += "--" + std::string(o.name);
        if (o.takes_value()) names += "=" + std::string(o.value);
        if (o.help.empty()) continue;
        out += "  " + names;
        const std::size_t used = 2 + names.size();
        // With column 25, "  -o, --output=FILE" uses 19 characters and gets 6 blanks; names that
        // reach the column still get one, and the description starts further right.
        out.append(used < table.column ? table.column - used : 1, ' ');
        names.clear();
        std::string_view rest = o.help;
        for (bool first = true;; first = false) {
            const std::size_t end = rest.find('\n');
            if (!first) out.append(table.column, ' ');
            out += rest.substr(0, end);
            out += '\n';
            // Leaves before remove_prefix, since npos + 1 would wrap to 0 and repeat the last line
            // forever.
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
    }
    return out;
}

ParsedArguments parse_arguments(std::span<const std::string_view> args, const OptionTable& table) {
    const std::span<const Option> known = table.options;
    ParsedArguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--") {
            parsed.operands.insert(parsed.operands.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                   args.end());
            break;
        }
        // An empty argument and a lone "-" are operands, as are negative numbers; this test must
        // precede the short options, or "-5" would be looked up as one.
        if (arg.size() < 2 || arg[0] != '-' || is_negative_number(arg)) {
            parsed.operands.push_back(arg);
            continue;
        }
        if (arg[1] == '-') {
            const std::size_t equals = arg.find('=');
            // The two dashes put any "=" at index 2 or later, so equals - 2 cannot wrap;
            // "--digits=3" gives "digits".
            const std::string_view name = arg.substr(2, equals == std::string_view::npos ? arg.npos : equals - 2);
            const Option* option = find_long(known, name);
            if (!option) throw UsageError("unrecognized option " + quoted(arg.substr(0, equals), argument));
            if (equals != std::string_view::npos) {
                if (!option->takes_value())
                    throw UsageError("option " + quoted("--" + std::string(name), argument) + " doesn't allow an argument");
                parsed.options.push_back({option->name, arg.substr(equals + 1)});
            } else if (option->takes_value()) {
                if (i + 1 == args.size())
                    throw UsageError("option " + quoted("--" + std::string(name), argument) + " requires an argument");
                // The next argument is taken whatever it looks like, even "--" or another option,
                // and ++i keeps the outer loop from reading it again.
                parsed.options.push_back({option->name, args[++i]});
            } else {
                parsed.options.push_back({option->name, {}});
            }
            continue;
        }
        // One or more short options after a single "-"; one that takes a
        // value takes the rest of the argument, or the next argument.
        for (std::size_t k = 1; k < arg.size(); ++k) {
            const Option* option = find_short(known, arg[k]);
            if (!option) throw UsageError("invalid option -- " + quoted(arg.substr(k, 1), argument));
            if (!option->takes_value()) {
                parsed.options.push_back({option->name, {}});
                continue;
            }
            if (k + 1 < arg.size()) {
                // The rest is the value as it stands: "-oout" gives "out", and "-o=out" gives
                // "=out".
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
