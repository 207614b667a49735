/*
 * Makes file names printable in reports by replacing control bytes with visible escapes.
 */
#include "names.hpp"

namespace eqconv::files {

std::string escaped_name(std::string_view name) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the test for control
        // bytes below 0x20.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (u < 0x20 || u == 0x7f) {
            out += "\\x";
            // High half first, then low: an escape byte 0x1b becomes \x1b.
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::string quoted_name(std::string_view name) { return "\"" + escaped_name(name) + "\""; }

}  // namespace eqconv::files
