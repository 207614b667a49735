// The arguments of a command in the GNU manner: long options (--digits 3,
// --digits=3), short ones (-o out, -oout), options before or after the
// operands, "--" to end the options, "-" as an operand.
#pragma once

#include <eqconv/errors.hpp>

#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace eqconv::cli {

// A command line the program does not take.  what() is the message shown
// after "eqconv: "; the exit status is 2.
class UsageError : public Error {
public:
    using Error::Error;
};

struct KnownOption {
    std::string_view name;  // the long name, without "--"
    char short_name = 0;    // 0: none
    bool takes_value = false;
};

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
ParsedArguments parse_arguments(std::span<const std::string_view> args, std::span<const KnownOption> known);

}  // namespace eqconv::cli
