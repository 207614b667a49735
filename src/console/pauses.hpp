// The two pauses: show a prompt, wait for a typed line, ignore what it holds.
#pragma once

#include "console/run_state.hpp"
#include "textio/io.hpp"

namespace eqconv {

// " Enterで続き :" between the explanation screens.
void continue_pause(textio::Io& io, RunState& state);

// " Enterで終わり :" before the end of the run, after an answer that names no
// mode and after the explanation screens.
void closing_pause(textio::Io& io, RunState& state);

}  // namespace eqconv
