// The arguments of a command in the GNU manner: long options (--digits 3,
// --digits=3), short ones (-o out, -oout), options before or after the
// operands, "--" to end the options, "-" as an operand.
#pragma once

#include <eqconv/epoch.hpp>
#include <eqconv/errors.hpp>

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace eqconv::cli {

// A command line the program does not take.  what() is the message shown
// after "eqconv: "; the exit status is 2.
class UsageError : public Error {
public:
    using Error::Error;
};

// read_epoch: the epoch written as `text` for `option` ("--from"), parsed
// once and passed on as it is.  Throws UsageError, with the reason and the
// forms that are accepted.
Epoch read_epoch(std::string_view text, std::string_view option);

// An option of a command, written once: the parser reads its names and
// --help shows its row from the same entry.
struct Option {
    std::string_view name;        // the long name, without "--"
    char short_name = 0;          // 0: none
    std::string_view value = {};  // its value as --help names it ("EPOCH"); empty: it takes none
    // Its description in --help, lines separated by "\n"; each line after
    // the first starts at the description column, with blanks of its own
    // for an indent.  Empty: the option shares the row of the next one
    // ("--ra=RA, --dec=DEC").
    std::string_view help = {};
    constexpr bool takes_value() const { return !value.empty(); }
};

// The options of a command, in the order --help shows them, and the column
// (from 0) at which --help starts their descriptions.
struct OptionTable {
    std::span<const Option> options;
    std::size_t column;
};

inline constexpr Option help_option{"help", 0, {}, "display this help and exit"};

// "Options:" and a row for each option of `table`:
//   "  -o, --output=FILE      write to FILE ..."
std::string options_help(const OptionTable& table);

struct ParsedOption {
    std::string_view name;   // its long name
    std::string_view value;  // empty for an option without value
};

struct ParsedArguments {
    std::vector<ParsedOption> options;  // in the order given
    std::vector<std::string_view> operands;

    bool has(std::string_view name) const;
    // The value of the last occurrence of option `name`: a later one
    // overrides an earlier one.
    std::optional<std::string_view> value(std::string_view name) const;
};

// Sorts `args` into options and operands.
//   --name, --name=VALUE, --name VALUE     (long names whole, not shortened)
//   -x, -xVALUE, -x VALUE
//   --                                     every argument after it is an operand
//   -  and  -5, -0.25, -.5                 operands: standard input, and
//                                          numbers (no option is a digit)
// Throws UsageError for an unknown option, an option without its value, and
// a value given to an option that takes none.
ParsedArguments parse_arguments(std::span<const std::string_view> args, const OptionTable& table);

}  // namespace eqconv::cli
