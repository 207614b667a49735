#include "util/wrtrim.hpp"

#include "textio/format.hpp"
#include "textio/memory.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace eqconv {
namespace {

constexpr int max_length = 80;

using FormatTable = std::array<textio::Format, max_length + 1>;

// The format for a line of L bytes, L = 0 to 80: "()" for an empty line,
// otherwise (A nnn), written as text through a record in memory with
// ('(A',I3,')') and parsed.  All 81 are built together the first time a line
// is written, so a file of a million lines parses 82 formats in all.  The
// table is a function-local static initialised by a lambda, which C++ makes
// safe when two threads get there at once; after that it is only read, so
// writing a line takes no lock.
const textio::Format& format_for(int length) {
    static const FormatTable table = [] {
        FormatTable formats;
        formats[0] = textio::Format::parse("()");
        const textio::Format build = textio::Format::parse("('(A',I3,')')");
        for (int L = 1; L <= max_length; ++L) {
            char text[6];
            textio::write_memory(text, build, {static_cast<std::int32_t>(L)});
            formats[static_cast<std::size_t>(L)] = textio::Format::parse(std::string_view(text, sizeof text));
        }
        return formats;
    }();
    return table[static_cast<std::size_t>(length)];
}

}  // namespace

void WRTRIM(textio::Io& io, std::string_view text, int n, textio::Unit unit) {
    int limit = std::clamp(n, 0, std::min<int>(max_length, static_cast<int>(text.size())));
    int L = limit;
    while (L > 0 && text[static_cast<std::size_t>(L - 1)] == ' ') --L;
    if (L == 0)
        io.write(unit, format_for(0));
    else
        io.write(unit, format_for(L), {text.substr(0, static_cast<std::size_t>(L))});
}

}  // namespace eqconv
