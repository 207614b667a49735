// eqconv: equinox conversion of meteor positions and orbits.
//
// Without arguments, or with only the encoding of its screens, the program
// is the interactive dialogue; with a command, --help or --version it is
// the command line.
#include "cli/command_line.hpp"
#include "dialogue/program.hpp"

#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (eqconv::dialogue::asks_for_dialogue(args)) return eqconv::dialogue::run_program(args);
    return eqconv::cli::run_command_line(args);
}
