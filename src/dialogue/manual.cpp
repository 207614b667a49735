/*
 * Runs the manual modes from one loop driven by a ManualMode entry. Each round turns a typed line
 * into up to six numbers, hands them to the entry's convert function and prints two or three of
 * the values it returns. Small adapter functions give the different conversions that common
 * signature.
 */
#include "manual.hpp"

#include "eqconv/elements.hpp"
#include "eqconv/precession.hpp"
#include "number_reader.hpp"
#include "screen_texts.hpp"

#include <span>

namespace eqconv::dialogue {
namespace {

// Numbers are looked for in the first 40 columns of the typed line.
constexpr int column_limit = 40;

// The third value is filler for the shared signature; the modes that use this function print two.
std::array<double, 3> precessed(double from, double to, double alpha, double delta) {
    const RaDec p = newcomb_precess(from, to, {alpha, delta});
    return {p.ra_deg, p.dec_deg, 0.0};
}

std::array<double, 3> to_2000(const std::array<double, 6>& v) { return precessed(1950.0, 2000.0, v[0], v[1]); }
std::array<double, 3> to_1950(const std::array<double, 6>& v) { return precessed(2000.0, 1950.0, v[0], v[1]); }
// The typed line holds the epoch to convert from, the epoch to convert to, alpha, delta.
std::array<double, 3> any(const std::array<double, 6>& v) { return precessed(v[0], v[1], v[2], v[3]); }

std::array<double, 3> elements(const std::array<double, 6>& v) {
    const OrbitAngles e = elements_1950_to_2000({v[0], v[1], v[2]});
    return {e.omega_deg, e.node_deg, e.incl_deg};
}

}  // namespace

// A const object at namespace scope has internal linkage by default; the extern declarations in
// the header make these usable from other files.
const ManualMode ra_dec_to_2000{&texts::prompt_ra_dec, to_2000, 2};
const ManualMode ra_dec_to_1950{&texts::prompt_ra_dec, to_1950, 2};
const ManualMode ra_dec_any{&texts::prompt_epochs_ra_dec, any, 2};
const ManualMode elements_to_2000{&texts::prompt_elements, elements, 3};

void run_manual(Console& console, const Formats& formats, const ManualMode& mode) {
    std::array<char, 80> typed{};
    for (;;) {
        console.write(formats.prompt, {console.bytes(*mode.prompt)});
        console.read(formats.typed_line, {std::span<char>(typed)});
        const TypedNumbers numbers = read_typed_numbers(std::string_view(typed.data(), typed.size()), column_limit);
        // Zero means that no token was counted, not that none converted: "abc" counts as one and
        // leaves values[0] at 0.0, so a result is still printed. A missing second number is
        // likewise taken as 0.0.
        if (numbers.count == 0) return;
        const std::array<double, 3> out = mode.convert(numbers.values);
        if (mode.results == 3)
            console.write(formats.three_results, {out[0], out[1], out[2]});
        else
            console.write(formats.two_results, {out[0], out[1]});
    }
}

}  // namespace eqconv::dialogue
