/*
 * Shows the menu, takes one two-byte answer, looks it up in the dispatch table and runs the
 * matching mode, whose status becomes the result. run_dialogue wraps this and turns an exception
 * from any step into one report and status 1. Nothing leads back to the menu, so an unknown answer
 * ends the run with status 0 after a pause.
 */
#include "menu.hpp"

#include "explanation.hpp"
#include "file_modes.hpp"
#include "manual.hpp"
#include "pauses.hpp"
#include "screen_texts.hpp"
#include "process/failure_report.hpp"

#include <array>
#include <span>
#include <string_view>

namespace eqconv::dialogue {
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

// Both bytes must match: "1 " and "11" are different modes, and " 1" names none.
constexpr Entry dispatch[] = {
    {"1 ", Mode::ra_dec_to_2000}, {"11", Mode::ra_dec_to_1950}, {"21", Mode::ra_dec_any},
    {"2 ", Mode::elements_to_2000}, {"3 ", Mode::summary_orbit}, {"4 ", Mode::wqf_to_2000},
    {"14", Mode::wqf_to_1950},    {"? ", Mode::explanation},
};

int run_mode(Console& console, const Formats& formats, Mode mode) {
    switch (mode) {
    case Mode::ra_dec_to_2000: run_manual(console, formats, ra_dec_to_2000); return 0;
    case Mode::ra_dec_to_1950: run_manual(console, formats, ra_dec_to_1950); return 0;
    case Mode::ra_dec_any: run_manual(console, formats, ra_dec_any); return 0;
    case Mode::elements_to_2000: run_manual(console, formats, elements_to_2000); return 0;
    case Mode::summary_orbit: return run_summary_orbit_mode(console, formats);
    case Mode::wqf_to_2000: return run_wqf_mode(console, formats, WqfDirection::to_2000);
    case Mode::wqf_to_1950: return run_wqf_mode(console, formats, WqfDirection::to_1950);
    case Mode::explanation: run_explanation(console, formats); return 0;
    }
    return 0;
}

}  // namespace

int run_menu(Console& console, const Formats& formats) {
    for (const texts::text_pair& line : texts::menu_lines) console.list({line.first, line.second});
    std::array<char, 2> answer{' ', ' '};
    console.read(formats.answer, {std::span<char>(answer)});

    for (const Entry& e : dispatch)
        if (std::string_view(answer.data(), answer.size()) == e.answer) return run_mode(console, formats, e.mode);
    closing_pause(console, formats);
    return 0;
}

int run_dialogue(Console& console) noexcept {
    // The report is made without allocating, so that it is made also when
    // memory has run out.
    char report[4096];
    try {
        // Built inside the try, so that a format text that fails to parse is reported like other
        // failures.
        const Formats formats;
        const int status = run_menu(console, formats);
        // Flushed before the status is returned, so that a failure to deliver the last output
        // still gives 1.
        console.flush();
        return status;
    } catch (...) {
        // Filled while the exception is still being handled. The text must end in a zero byte,
        // because console.report receives the array as a C string.
        report_failure(report, "");
    }
    console.report(report);
    return 1;
}

}  // namespace eqconv::dialogue
