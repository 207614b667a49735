// Lines of the input file of a file mode and the fields read from them.
#pragma once

#include "textio/format.hpp"
#include "textio/io.hpp"
#include "textio/items.hpp"

#include <array>
#include <initializer_list>

namespace eqconv {

// The line buffer of the file modes: the first 78 bytes of a line.
using LineBuffer = std::array<char, 78>;

// Reads the next line of unit 1 into `line` with A78: a shorter line filled
// with blanks, the rest of a longer one dropped.  False at end of file.
bool next_line(textio::Io& io, LineBuffer& line);

// Reads `items` with `format` from columns first..last (1-based, inclusive)
// of the line just read, as one record in memory.  A field that is not a
// number ends the run with an IoError that names the input file, the line and
// the columns of the field in the line, and shows the field's bytes.
void read_line_fields(textio::Io& io, const LineBuffer& line, int first, int last,
                      const textio::Format& format, std::initializer_list<textio::InItem> items);

}  // namespace eqconv
