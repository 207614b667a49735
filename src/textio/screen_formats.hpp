// Formats shared by every screen of the program, parsed once.
#pragma once

#include "textio/format.hpp"

namespace eqconv::textio::formats {

// A prompt: the text, then no line end, so the cursor waits behind it.
const Format& prompt();
// Reads of a typed record into buffers of 2, 20 and 80 bytes.
const Format& a2();
const Format& a20();
const Format& a80();

}  // namespace eqconv::textio::formats
