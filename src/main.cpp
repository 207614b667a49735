// eqconv: equinox conversion of meteor positions and orbits.
#include "console/menu.hpp"
#include "console/platform.hpp"
#include "textio/io.hpp"
#include "textio/stream.hpp"

#include <cstdio>

int main() {
    eqconv::PlatformConsole platform;
    // The console: standard input read a line at a time, standard output
    // collected and flushed before every read and at the end of the run.
    static char out_buffer[1 << 16];
    std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
    eqconv::textio::StdioSource in(stdin, true, "the console");
    eqconv::textio::StdioSink out(stdout, "the console");
    eqconv::textio::Io io(in, out);
    int status = eqconv::run_program(io);
    std::fflush(stdout);
    return status;
}
