// The answer "? ": three screens of help on the modes and the file layouts.
#pragma once

#include "console.hpp"
#include "formats.hpp"

namespace eqconv::dialogue {

// Writes the three screens with a pause after the first two and the closing
// pause after the last; the run then ends.
void run_explanation(Console& console, const Formats& formats);

}  // namespace eqconv::dialogue
