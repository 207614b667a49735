// The summary orbit file: radiants and orbital elements from 1950.0 to 2000.0.
#pragma once

#include "console/run_state.hpp"
#include "textio/io.hpp"

namespace eqconv {

// Asks for the input and output names, converts the file line by line and
// ends the run.
void run_summary_orbit(textio::Io& io, RunState& state);

}  // namespace eqconv
