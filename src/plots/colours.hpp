// The colours of the pictures: a perceptually uniform ramp for values
// (velocities, densities) and ten distinct colours for showers.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace eqconv::plots {

struct Rgb {
    std::uint8_t r, g, b;
};

// The ramp at t in [0, 1] (clamped): linear between nine samples of
// matplotlib's "viridis" (van der Walt and Smith, 2015), dark violet to
// yellow.
Rgb ramp(double t) noexcept;

// "#rrggbb".
std::array<char, 8> hex(Rgb c) noexcept;

// The showers ranked first to tenth (the "tab10" colours of Tableau and
// matplotlib, its grey left out for the sporadics), the others, the
// sporadics.
inline constexpr std::string_view shower_colours[10] = {"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd",
                                                         "#8c564b", "#e377c2", "#17becf", "#bcbd22", "#393b79"};
inline constexpr std::string_view other_showers_colour = "#6b6b6b";
inline constexpr std::string_view sporadic_colour = "#b4b4b4";

}  // namespace eqconv::plots
