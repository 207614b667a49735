// Records in memory: a byte range of a text buffer read or written as exactly
// one record of exactly its own length.
#pragma once

#include "textio/format.hpp"
#include "textio/items.hpp"

#include <initializer_list>
#include <span>
#include <string_view>

namespace eqconv::textio {

// Blanks the whole range, then writes the formatted bytes from its first
// byte; bytes of the range the format does not reach stay blanks and bytes
// outside it are never touched.  Output longer than the range: FormatError.
void write_memory(std::span<char> range, const Format& format, std::initializer_list<OutItem> items);

// Reads the items from the range as one record; a field that would extend
// beyond it is a FormatError, a rejected number a FieldError.
void read_memory(std::string_view range, const Format& format, std::initializer_list<InItem> items);

// The same read with a status variable: 0 on success, a positive number on an
// error (the items not yet read keep their values); nothing is reported.
void read_memory(std::string_view range, const Format& format, std::initializer_list<InItem> items,
                 int& status);

}  // namespace eqconv::textio
