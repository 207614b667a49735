// The answer "? ": three screens of help on the modes and the file layouts.
#pragma once

#include "console/run_state.hpp"
#include "textio/io.hpp"

namespace eqconv {

// Writes the three screens with a pause after the first two and the closing
// pause after the last; the run then ends.
void run_explanation(textio::Io& io, RunState& state);

}  // namespace eqconv
