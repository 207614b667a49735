// The console as the platform provides it.  On Windows, standard input and
// output are switched to binary mode, so that no byte is added or taken away
// (no CR before every LF, no end at a 1A byte), and a console window is
// switched for the run to the code page of the screens' encoding: 932 for
// Shift-JIS, so that the texts show as Japanese, or 65001 for UTF-8.
// Elsewhere the bytes already pass unchanged and nothing is done.
#pragma once

#include "eqconv/texts.hpp"

namespace eqconv::dialogue {

class PlatformConsole {
public:
    explicit PlatformConsole(texts::Encoding encoding);
    ~PlatformConsole();  // restores the code pages found at the start
    PlatformConsole(const PlatformConsole&) = delete;
    PlatformConsole& operator=(const PlatformConsole&) = delete;

private:
#ifdef _WIN32
    unsigned input_cp_ = 0;
    unsigned output_cp_ = 0;
#endif
};

}  // namespace eqconv::dialogue
