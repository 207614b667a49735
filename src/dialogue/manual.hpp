// The manual modes: prompt, read a typed line, convert the numbers on it,
// print the result, until a line holds no number.
#pragma once

#include "console.hpp"
#include "formats.hpp"

#include <array>

namespace eqconv::dialogue {

// One manual mode: its prompt, how the typed values become the converted
// values, and how many results are printed as F8.3 fields.
struct ManualMode {
    const texts::Text* prompt;
    std::array<double, 3> (*convert)(const std::array<double, 6>& typed);
    int results;
};

extern const ManualMode ra_dec_to_2000;    // "1 "
extern const ManualMode ra_dec_to_1950;    // "11"
extern const ManualMode ra_dec_any;        // "21"
extern const ManualMode elements_to_2000;  // "2 "

// Runs the loop until a typed line holds no number; the run then ends.
void run_manual(Console& console, const Formats& formats, const ManualMode& mode);

}  // namespace eqconv::dialogue
