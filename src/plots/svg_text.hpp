// Text of the SVG documents: numbers written with std::to_chars (never
// through a locale) and text escaped for XML.
#pragma once

#include <string>
#include <string_view>

namespace eqconv::plots {

// `value` with `decimals` decimals (0 to 6), fixed notation; -0 as 0.
void append_number(std::string& out, double value, int decimals);
// `text` with & < > " escaped, bytes below 0x20 (but tab and line feed)
// left out.
void append_escaped(std::string& out, std::string_view text);

}  // namespace eqconv::plots
