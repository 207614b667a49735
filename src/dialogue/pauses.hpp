// The two pauses: show a prompt, wait for a typed line, ignore what it holds.
#pragma once

#include "console.hpp"
#include "formats.hpp"

namespace eqconv::dialogue {

// " Enterで続き :" between the explanation screens.
void continue_pause(Console& console, const Formats& formats);

// " Enterで終わり :" before the end of the run, after an answer that names no
// mode and after the explanation screens.
void closing_pause(Console& console, const Formats& formats);

}  // namespace eqconv::dialogue
