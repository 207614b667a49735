// Formats shared by the console screens, parsed once.
#pragma once

#include "textio/format.hpp"

namespace eqconv::formats {

// A prompt: the text, then no line end, so the cursor waits behind it.
const textio::Format& prompt();
// Reads of a typed record into buffers of 2, 20 and 80 bytes.
const textio::Format& a2();
const textio::Format& a20();
const textio::Format& a80();

}  // namespace eqconv::formats
