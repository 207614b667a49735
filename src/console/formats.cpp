/*
 * Each accessor parses its format on its first call and returns a reference to that same static
 * object on every later one, so callers share it.
 */
#include "console/formats.hpp"

namespace eqconv::formats {

const textio::Format& prompt() {
    static const textio::Format f = textio::Format::parse("(A,$)");
    return f;
}
const textio::Format& a2() {
    static const textio::Format f = textio::Format::parse("(A2)");
    return f;
}
const textio::Format& a20() {
    static const textio::Format f = textio::Format::parse("(A20)");
    return f;
}
const textio::Format& a80() {
    static const textio::Format f = textio::Format::parse("(A80)");
    return f;
}

}  // namespace eqconv::formats
