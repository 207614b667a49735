// The dialogue: the menu, one answer, exactly one mode.
#pragma once

#include "console.hpp"
#include "formats.hpp"

namespace eqconv::dialogue {

// Shows the menu, reads the two-byte answer and runs the mode it names, or
// the closing pause when it names none.  Every mode ends the run.  Returns
// the exit status of the mode (0, or 1 after a refusal); failures propagate
// as exceptions.
int run_menu(Console& console, const Formats& formats);

// The whole dialogue on the given console: the menu and its mode, every
// file complete at the end.  Returns the exit status: 0, or 1 after a
// refusal or a failure, which is reported on the console as one line
// starting "eqconv: ".  Nothing escapes.
int run_dialogue(Console& console) noexcept;

}  // namespace eqconv::dialogue
