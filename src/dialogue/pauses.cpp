#include "pauses.hpp"

#include "screen_texts.hpp"

#include <array>
#include <span>

namespace eqconv::dialogue {
namespace {

void pause(Console& console, const Formats& formats, const texts::Text& prompt) {
    console.write(formats.prompt, {console.bytes(prompt)});
    // What is typed is read into a buffer of 20 bytes and never looked at.
    std::array<char, 20> ignored{};
    console.read(formats.pause, {std::span<char>(ignored)});
}

}  // namespace

void continue_pause(Console& console, const Formats& formats) {
    pause(console, formats, texts::continue_pause_prompt);
}

void closing_pause(Console& console, const Formats& formats) {
    pause(console, formats, texts::closing_pause_prompt);
}

}  // namespace eqconv::dialogue
