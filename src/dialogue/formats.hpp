// Every format the dialogue writes or reads its records with, parsed once
// when the run starts, before anything is shown or read.  A fault in one of
// these texts is a fault of the program: a test parses them all.
#pragma once

#include "eqconv/formatted_records.hpp"

#include <array>
#include <string_view>

namespace eqconv::dialogue {

struct Formats {
    // A prompt: the text, then no line end, so the cursor waits behind it.
    static constexpr std::string_view prompt_text = "(A,$)";
    // Typed records read into buffers of 2, 20 and 80 bytes: the menu
    // answer, a pause, a line of a manual mode.
    static constexpr std::string_view answer_text = "(A2)";
    static constexpr std::string_view pause_text = "(A20)";
    static constexpr std::string_view typed_line_text = "(A80)";
    // Results of the manual modes.
    static constexpr std::string_view two_results_text = "(2F8.3)";
    static constexpr std::string_view three_results_text = "(3F8.3)";
    // A blank and 78 hyphens; the header rule ends in the date stamp instead,
    // both 79 bytes so that nothing wraps on an 80-column console.
    static constexpr std::string_view rule_text = "(1X,78('-'))";
    static constexpr std::string_view header_rule_text = "(1X,62('-'),A)";

    static constexpr std::array all_texts{prompt_text,      answer_text,        pause_text, typed_line_text,
                                          two_results_text, three_results_text, rule_text,  header_rule_text};

    records::Format prompt = records::Format::parse(prompt_text);
    records::Format answer = records::Format::parse(answer_text);
    records::Format pause = records::Format::parse(pause_text);
    records::Format typed_line = records::Format::parse(typed_line_text);
    records::Format two_results = records::Format::parse(two_results_text);
    records::Format three_results = records::Format::parse(three_results_text);
    records::Format rule = records::Format::parse(rule_text);
    records::Format header_rule = records::Format::parse(header_rule_text);
};

}  // namespace eqconv::dialogue
