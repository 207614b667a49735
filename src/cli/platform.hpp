// What the command line needs from the system for its standard streams.
#pragma once

#include "eqconv/streams.hpp"

#include <cstddef>
#include <string>

namespace eqconv::cli {

// Puts standard input and output in binary mode on Windows, so that bytes
// pass unchanged (no CR added before LF, no end at a 1A byte); nothing
// elsewhere.
void use_binary_standard_streams();

// Standard input read as the system delivers it: a read returns what has
// arrived (a typed line, what a pipe holds) without waiting to fill the
// buffer.  Throws FileError on a read error.
class StandardInput final : public ByteSource {
public:
    std::size_t read(char* buf, std::size_t n) override;
};

// Whether standard output is the regular file `path` (any name of it): a
// conversion that read it while appending to it would never end.  False
// where this cannot be told.
bool is_standard_output(const std::string& path);

}  // namespace eqconv::cli
