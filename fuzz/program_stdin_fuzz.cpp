// The whole program driven by arbitrary bytes on standard input.
//
// The run takes place in a private working directory that holds two sample
// input files, wqf.dat and orbit.dat, and an empty directory sub, so that
// typed names can reach the file modes.  An input with a line that starts
// with "/" or with ".." anywhere is skipped: every typed name then stays
// inside that directory, and nothing outside it is read, created or removed.
//
// Properties: the run ends (the input is finite), with status 0 or 1;
// nothing escapes; after status 1 the last console line is the error report,
// or the refusal of a summary orbit file converted before.
#include "dialogue/console.hpp"
#include "dialogue/menu.hpp"
#include "dialogue/screen_texts.hpp"
#include "fuzz_support.hpp"
#include "eqconv/streams.hpp"
#include "eqconv/lines.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

// The sample lines of the explanation screens, as files in both layouts.
constexpr std::string_view wqf_file =
    "       1  2  3.45    - 1  2  3.4  0\r\n"
    "      12 30 45.00    -05 15 45.0  1\r\n"
    "      23 59 59.99    +89 59 59.9\n";
constexpr std::string_view orbit_file =
    "  ID     DATE     UT   Co.Rad(1950) SD  VG    a    e     q     \x83\xd6    \x83\xb6     i\r\n"
    "XVNP11 19921230 180111 192.4  14.8 2.3 58.0 1.04 0.119 0.921 246.3 278.7 143.4\r\n";

void put(const char* name, std::string_view bytes) {
    std::ofstream f(name, std::ios::binary);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view typed(reinterpret_cast<const char*>(data), size);
    if (typed.find("..") != std::string_view::npos || typed.starts_with('/') ||
        typed.find("\n/") != std::string_view::npos)
        return 0;

    eqconv::fuzz::Scratch::get().run([&] {
        put("wqf.dat", wqf_file);
        put("orbit.dat", orbit_file);
        std::filesystem::create_directory("sub");
        eqconv::StringSource in{std::string(typed)};
        eqconv::StringSink out;
        int status = -1;
        {
            eqconv::dialogue::Console console(in, out, eqconv::texts::Encoding::shift_jis);
            status = eqconv::dialogue::run_dialogue(console);
        }
        FUZZ_CHECK(status == 0 || status == 1);
        const std::string& shown = out.bytes();
        if (status == 1) {
            FUZZ_CHECK(shown.size() >= 2 && shown.compare(shown.size() - 2, 2, "\r\n") == 0);
            const std::size_t begin = shown.rfind("\r\n", shown.size() - 3);
            const std::size_t from = begin == std::string::npos ? 0 : begin + 2;
            FUZZ_CHECK(shown.compare(from, 8, "eqconv: ") == 0 ||
                       shown.compare(from, std::string::npos,
                                     std::string(eqconv::texts::message_already_2000.cp932) + "\r\n") == 0);
        }
    });
    return 0;
}
