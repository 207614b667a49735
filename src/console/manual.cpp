/*
 * Runs the typed-line conversions: run_manual owns the prompt, read and print loop, and the
 * ManualMode it is given supplies the prompt text, the converter and the result count. A converter
 * copies what it needs from the six typed values into out, and the precession routine then works
 * on out in place, leaving the typed values untouched.
 */
#include "console/manual.hpp"

#include "textio/screen_formats.hpp"
#include "console/texts.hpp"
#include "equinox/elements.hpp"
#include "equinox/precession.hpp"
#include "util/rdnums.hpp"

namespace eqconv {
namespace {

// Numbers are looked for in the first 40 columns of the typed line.
constexpr int column_limit = 40;

void ra_dec_to_2000(const std::array<double, 6>& v, std::array<double, 3>& out) {
    out = {v[0], v[1], 0.0};
    PRECRD(1950.0, 2000.0, out[0], out[1]);
}

void ra_dec_to_1950(const std::array<double, 6>& v, std::array<double, 3>& out) {
    out = {v[0], v[1], 0.0};
    PRECRD(2000.0, 1950.0, out[0], out[1]);
}

// The typed line holds the epoch to convert from, the epoch to convert to, α, δ.
void ra_dec_any(const std::array<double, 6>& v, std::array<double, 3>& out) {
    out = {v[2], v[3], 0.0};
    PRECRD(v[0], v[1], out[0], out[1]);
}

void elements_to_2000(const std::array<double, 6>& v, std::array<double, 3>& out) {
    out = {v[0], v[1], v[2]};
    ELM2000(out[0], out[1], out[2]);
}

}  // namespace

// The last member selects the output format: 3 prints all of out, any other value only the first
// two.
const ManualMode mode_ra_dec_to_2000{texts::prompt_ra_dec, ra_dec_to_2000, 2};
const ManualMode mode_ra_dec_to_1950{texts::prompt_ra_dec, ra_dec_to_1950, 2};
const ManualMode mode_ra_dec_any{texts::prompt_epochs_ra_dec, ra_dec_any, 2};
const ManualMode mode_elements_to_2000{texts::prompt_elements, elements_to_2000, 3};

void run_manual(textio::Io& io, RunState& state, const ManualMode& mode) {
    static const textio::Format two = textio::Format::parse("(2F8.3)");
    static const textio::Format three = textio::Format::parse("(3F8.3)");
    for (;;) {
        io.write(textio::Unit::console, textio::formats::prompt(), {mode.prompt});
        io.read(textio::Unit::console, textio::formats::a80(), {std::span<char>(state.keyboard)});
        int count = 0;
        // Cleared on each pass, so no number from the previous line carries over into this one.
        std::array<double, 6> values{};
        RDNUMS(std::string_view(state.keyboard.data(), state.keyboard.size()), column_limit, count, values);
        if (count == 0) return;
        std::array<double, 3> out{};
        mode.convert(values, out);
        if (mode.results == 3)
            io.write(textio::Unit::console, three, {out[0], out[1], out[2]});
        else
            io.write(textio::Unit::console, two, {out[0], out[1]});
    }
}

}  // namespace eqconv
