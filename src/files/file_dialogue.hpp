// The dialogue and the opening of the two files of a file mode.
#pragma once

#include "textio/io.hpp"

#include <string_view>

namespace eqconv {

// Prompts for the input name and opens it as unit 1 (it must exist), then
// prompts for the output name and replaces or creates it as unit 2.
//
// Each name is the whole typed record with leading and trailing blanks
// removed; a record that is empty or starts with a blank ends the run, and
// the function returns false (after the input name: nothing opened; after the
// output name: the input open, no output file touched).
//
// An output name that names the input file (the same name, another spelling
// of its path, a symbolic link to it or a hard link of it) is refused with an
// IoError before anything is deleted or created, so the input survives.  A
// missing input, an output that cannot be created and a name the layer
// cannot pass on whole (a zero byte in it, or a record cut at its limit) are
// IoErrors as well.
bool open_file_pair(textio::Io& io, std::string_view input_prompt, std::string_view output_prompt);

}  // namespace eqconv
