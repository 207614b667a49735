// The dialogue as the program starts it: the one option it takes (the
// encoding of its screens), the console set up for the platform, the run.
#pragma once

#include <span>
#include <string_view>

namespace eqconv::dialogue {

// Whether the program's arguments (after its name) ask for the dialogue:
// none at all, or only --encoding=NAME (also written --encoding NAME).
bool asks_for_dialogue(std::span<const std::string_view> args);

// Runs the dialogue on standard input and output with the screens in the
// encoding that `args` name or, without one, in the encoding that
// screen_encoding chooses.  Returns the exit status: that of the dialogue
// (0, or 1 after a refusal or a failure), or 2 for an encoding it does not
// know, reported on standard error.
int run_program(std::span<const std::string_view> args);

}  // namespace eqconv::dialogue
