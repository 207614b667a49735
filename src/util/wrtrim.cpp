#include "util/wrtrim.hpp"

#include "textio/format.hpp"
#include "textio/memory.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace eqconv {
namespace {

constexpr int max_length = 80;

// The format (A nnn) for a line of L bytes, written as text through a record
// in memory with ('(A',I3,')').  Each of the 81 possible formats is parsed
// the first time it is needed and kept, so a file of a million lines parses
// at most 81 formats.
const textio::Format& format_for(int length) {
    static std::array<std::optional<textio::Format>, max_length + 1> cache;
    auto& slot = cache[static_cast<std::size_t>(length)];
    if (!slot) {
        if (length == 0) {
            slot = textio::Format::parse("()");
        } else {
            static const textio::Format build = textio::Format::parse("('(A',I3,')')");
            char text[6];
            textio::write_memory(text, build, {static_cast<std::int32_t>(length)});
            slot = textio::Format::parse(std::string_view(text, sizeof text));
        }
    }
    return *slot;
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
