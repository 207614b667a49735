/*
 * Shows the menu, reads one two-byte answer and runs the mode that the dispatch table pairs with
 * it. A single RunState lives for the whole run and is handed to whichever mode is chosen.
 * run_program wraps this and turns an IoError into a message and exit status 1.
 */
#include "console/menu.hpp"

#include "console/explanation.hpp"
#include "textio/screen_formats.hpp"
#include "console/manual.hpp"
#include "console/pauses.hpp"
#include "console/run_state.hpp"
#include "console/texts.hpp"
#include "files/summary_orbit.hpp"
#include "files/wqf.hpp"

#include <string_view>

namespace eqconv {
namespace {

enum class Mode {
    ra_dec_to_2000,
    ra_dec_to_1950,
    ra_dec_any,
    elements_to_2000,
    summary_orbit,
    wqf_to_2000,
    wqf_to_1950,
    explanation,
};

struct Entry {
    std::string_view answer;  // two bytes; a one-character answer ends in a blank
    Mode mode;
};

constexpr Entry dispatch[] = {
    {"1 ", Mode::ra_dec_to_2000}, {"11", Mode::ra_dec_to_1950}, {"21", Mode::ra_dec_any},
    {"2 ", Mode::elements_to_2000}, {"3 ", Mode::summary_orbit}, {"4 ", Mode::wqf_to_2000},
    {"14", Mode::wqf_to_1950},    {"? ", Mode::explanation},
};

}  // namespace

void run_menu(textio::Io& io) {
    RunState state;
    for (const texts::text_pair& line : texts::menu_lines) io.list({line.first, line.second});
    io.read(textio::Unit::console, textio::formats::a2(), {std::span<char>(state.answer)});

    // Both bytes are compared, so "1 " and "11" stay distinct, while a blank followed by 1 matches
    // no entry.
    const std::string_view answer(state.answer.data(), state.answer.size());
    for (const Entry& e : dispatch) {
        if (answer != e.answer) continue;
        switch (e.mode) {
        case Mode::ra_dec_to_2000: return run_manual(io, state, mode_ra_dec_to_2000);
        case Mode::ra_dec_to_1950: return run_manual(io, state, mode_ra_dec_to_1950);
        case Mode::ra_dec_any: return run_manual(io, state, mode_ra_dec_any);
        case Mode::elements_to_2000: return run_manual(io, state, mode_elements_to_2000);
        case Mode::summary_orbit: return run_summary_orbit(io, state);
        // Both answers make the same call; only state.answer, "4 " or "14", still tells them
        // apart.
        case Mode::wqf_to_2000:
        case Mode::wqf_to_1950: return run_wqf(io, state);
        case Mode::explanation: return run_explanation(io, state);
        }
    }
    // Reached only when no entry matched, since every case above returns.
    closing_pause(io, state);
}

int run_program(textio::Io& io) {
    try {
        run_menu(io);
        // Inside the try, so a failure while finishing also yields status 1.
        io.finish();
        return 0;
    } catch (const textio::IoError& e) {
        io.report(std::string("eqconv: ") + e.what());
        // Finishing is tried again after the report; a second IoError is reported too instead of
        // leaving the handler.
        try {
            io.finish();
        } catch (const textio::IoError& again) {
            io.report(std::string("eqconv: ") + again.what());
        }
        return 1;
    }
}

}  // namespace eqconv
