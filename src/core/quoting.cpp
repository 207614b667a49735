// A text the user gave, as a report shows it.
#include "eqconv/quoting.hpp"

namespace eqconv {

// A mark of '\0' means no surrounding marks. Marks and ellipsis come on top of how.shown, which
// counts input bytes before escaping.
std::string quoted(std::string_view text, const Quoting& how) {
    static constexpr char lower[] = "0123456789abcdef";
    static constexpr char upper[] = "0123456789ABCDEF";
    const char* hex = how.upper_hex ? upper : lower;
    std::string out;
    out.reserve(text.size() + 2);
    if (how.mark != '\0') out += how.mark;
    for (std::size_t k = 0; k < text.size() && k < how.shown; ++k) {
        const char c = text[k];
        const auto u = static_cast<unsigned char>(c);
        // The unsigned value keeps bytes from 0x80 up from looking negative here and indexing
        // wrongly into the hex digits.
        const bool control = u < 0x20 || u == 0x7f;
        const bool kept = how.kept == Kept::all_but_controls ? !control : !control && u < 0x80;
        // Tested before the hex branch, which would otherwise write a newline as \x0a instead of
        // \n.
        if (how.names_controls && (c == '\n' || c == '\t' || c == '\r')) {
            out += '\\';
            out += c == '\n' ? 'n' : c == '\t' ? 't' : 'r';
        } else if (!kept || (how.escapes_quotes && (c == '"' || c == '\\'))) {
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    const bool cut = text.size() > how.shown;
    // A cut text ends as abc..." or abc"..., depending on this flag.
    if (cut && how.ellipsis_inside) out += "...";
    if (how.mark != '\0') out += how.mark;
    if (cut && !how.ellipsis_inside) out += "...";
    return out;
}

}  // namespace eqconv
