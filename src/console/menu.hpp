// The run: the menu, one answer, exactly one mode.
#pragma once

#include "textio/io.hpp"

namespace eqconv {

// Shows the menu, reads the two-byte answer and runs the mode it names, or
// the closing pause when it names none.  Every mode ends the run; an I/O
// error propagates as textio::IoError.
void run_menu(textio::Io& io);

// The whole program on the given console: the menu and its mode, then the end
// of the run with every file complete.  Returns the exit status: 0, or 1 after
// an I/O error, which is reported on the console.
int run_program(textio::Io& io);

}  // namespace eqconv
