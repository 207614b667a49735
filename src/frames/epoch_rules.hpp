// Which pairs of epochs a conversion takes, and the texts of the errors.
#pragma once

#include <eqconv/epoch.hpp>

#include <string>
#include <string_view>

namespace eqconv::frames_detail {

// The tail of every message about a written epoch: how to write one.
inline constexpr std::string_view epoch_forms =
    "write a year such as 1950, B1950, J2000, J2026.95, a date 2026-12-14[T06:30] or JD2461023.5";

// require_same_family: throws EpochError unless both epochs are decimal
// years or neither is.
void require_same_family(const Epoch& from, const Epoch& to);

// require_element_years: throws EpochError if either epoch is a decimal
// year other than 1950 and 2000, the only plain years whose ecliptics the
// element conversion knows.
void require_element_years(const Epoch& from, const Epoch& to);

// same_frame: true when the two epochs name the same frame (the same
// decimal year, both B1950, both J2000, or the same TT instant).
bool same_frame(const Epoch& a, const Epoch& b);

}  // namespace eqconv::frames_detail
