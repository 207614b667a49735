/*
 * Turns a number into a colour and a colour into the "#rrggbb" text that SVG takes. ramp blends
 * two neighbouring samples of its table, and hex writes such a result digit by digit. Neither
 * keeps any state.
 */
#include "plots/colours.hpp"

#include <algorithm>
#include <cmath>

namespace eqconv::plots {

namespace {

constexpr Rgb viridis[9] = {{68, 1, 84},    {71, 45, 123},  {59, 82, 139},  {44, 114, 142}, {33, 145, 140},
                            {40, 174, 128}, {94, 201, 98},  {173, 220, 48}, {253, 231, 37}};

}  // namespace

Rgb ramp(double t) noexcept {
    // The negated test sends NaN to 0 as well.
    if (!(t > 0.0)) t = 0.0;
    t = std::min(t, 1.0) * 8.0;
    // t = 1 scales to 8; with i held at 7, f is 1 and the last sample comes out exactly. t = 0.3
    // gives 2.4, so i = 2 and f = 0.4.
    const int i = std::min(static_cast<int>(t), 7);
    const double f = t - i;
    const auto mix = [f](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * f));
    };
    return {mix(viridis[i].r, viridis[i + 1].r), mix(viridis[i].g, viridis[i + 1].g), mix(viridis[i].b, viridis[i + 1].b)};
}

std::array<char, 8> hex(Rgb c) noexcept {
    static constexpr char digits[] = "0123456789abcdef";
    return {'#', digits[c.r >> 4], digits[c.r & 15], digits[c.g >> 4], digits[c.g & 15],
            digits[c.b >> 4], digits[c.b & 15], '\0'};
}

}  // namespace eqconv::plots
