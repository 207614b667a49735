/*
 * Switches the code pages of an attached Windows console for the lifetime of one object and puts
 * them back in its destructor; elsewhere the object does nothing.
 */
#include "platform.hpp"

#ifdef _WIN32
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace eqconv::dialogue {

#ifdef _WIN32
namespace {
constexpr unsigned shift_jis = 932;
constexpr unsigned utf8 = 65001;

// GetConsoleMode fails for a handle redirected to a file or pipe, so such a stream is left alone.
bool is_console(DWORD which) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}
}  // namespace

PlatformConsole::PlatformConsole(texts::Encoding encoding) {
    const unsigned code_page = encoding == texts::Encoding::utf8 ? utf8 : shift_jis;
    if (is_console(STD_OUTPUT_HANDLE)) {
        output_cp_ = GetConsoleOutputCP();
        SetConsoleOutputCP(code_page);
    }
    if (is_console(STD_INPUT_HANDLE)) {
        input_cp_ = GetConsoleCP();
        SetConsoleCP(code_page);
    }
}

PlatformConsole::~PlatformConsole() {
    // A saved 0 means there is no earlier code page to restore, as with a redirected stream.
    if (output_cp_) SetConsoleOutputCP(output_cp_);
    if (input_cp_) SetConsoleCP(input_cp_);
}
#else
PlatformConsole::PlatformConsole(texts::Encoding) {}
PlatformConsole::~PlatformConsole() = default;
#endif

}  // namespace eqconv::dialogue
