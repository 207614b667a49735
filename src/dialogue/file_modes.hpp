// The file modes of the dialogue: two names asked for, then one file
// converted into another.
#pragma once

#include "console.hpp"
#include "eqconv/files.hpp"
#include "formats.hpp"

namespace eqconv::dialogue {

// "3 ": the summary orbit file, 1950.0 to 2000.0.  Returns the exit status:
// 0, or 1 when the input was refused as converted before (the refusal is
// shown in Japanese and is the run's only report).
int run_summary_orbit_mode(Console& console, const Formats& formats);

// "4 " and "14": the WQF data file, in `direction`.  Returns 0.
int run_wqf_mode(Console& console, const Formats& formats, WqfDirection direction);

}  // namespace eqconv::dialogue
