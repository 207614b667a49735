/*
 * Both pauses run through one helper that differs only in the prompt it is given.
 */
#include "console/pauses.hpp"

#include "textio/screen_formats.hpp"
#include "console/texts.hpp"

namespace eqconv {
namespace {

void pause(textio::Io& io, RunState& state, std::string_view prompt) {
    io.write(textio::Unit::console, textio::formats::prompt(), {prompt});
    // The typed text replaces any file name held in state, so finish using that name before
    // pausing.
    io.read(textio::Unit::console, textio::formats::a20(), {std::span<char>(state.file_name)});
}

}  // namespace

void continue_pause(textio::Io& io, RunState& state) { pause(io, state, texts::continue_pause_prompt); }

void closing_pause(textio::Io& io, RunState& state) { pause(io, state, texts::closing_pause_prompt); }

}  // namespace eqconv
