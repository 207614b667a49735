// The manual modes: prompt, read a typed line, convert the numbers on it,
// print the result, until a line holds no number.
#pragma once

#include "console/run_state.hpp"
#include "textio/io.hpp"

#include <array>
#include <string_view>

namespace eqconv {

// One manual mode: its prompt, how the typed values become the converted
// values (`convert` fills `out` from `typed`), and how many results to print
// as F8.3 fields.
struct ManualMode {
    std::string_view prompt;
    void (*convert)(const std::array<double, 6>& typed, std::array<double, 3>& out);
    int results;
};

extern const ManualMode mode_ra_dec_to_2000;    // "1 "
extern const ManualMode mode_ra_dec_to_1950;    // "11"
extern const ManualMode mode_ra_dec_any;        // "21"
extern const ManualMode mode_elements_to_2000;  // "2 "

// Runs the loop until a typed line holds no number; the run then ends.
void run_manual(textio::Io& io, RunState& state, const ManualMode& mode);

}  // namespace eqconv
