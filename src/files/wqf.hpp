// The WQF data file: positions between 1950.0 and 2000.0, the direction
// taken from the menu answer ("4 " forward, "14" back).
#pragma once

#include "console/run_state.hpp"
#include "textio/io.hpp"

namespace eqconv {

// Asks for the input and output names, converts the file line by line and
// ends the run.
void run_wqf(textio::Io& io, RunState& state);

}  // namespace eqconv
