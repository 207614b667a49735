// eqconv: equinox conversion of meteor positions and orbits.
#include "dialogue/console.hpp"
#include "dialogue/menu.hpp"
#include "dialogue/platform.hpp"

#include <cstdio>

int main() {
    eqconv::dialogue::PlatformConsole platform;
    // Standard output is collected and shown before every read and at the end
    // of the run.
    static char out_buffer[1 << 16];
    std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
    eqconv::StdioSource in(stdin, "the console", true);
    eqconv::StdioSink out(stdout, "the console");
    eqconv::dialogue::Console console(in, out, eqconv::texts::Encoding::shift_jis);
    return eqconv::dialogue::run_dialogue(console);
}
