// The console as the platform provides it.  On Windows, standard input and
// output are switched to binary mode, so that no byte is added or taken away
// (no CR before every LF, no end at a 1A byte), and a console window is
// switched to code page 932 for the run, so that the Shift-JIS texts show as
// Japanese.  Elsewhere the bytes already pass unchanged and nothing is done.
#pragma once

namespace eqconv::dialogue {

class PlatformConsole {
public:
    PlatformConsole();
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
