/*
 * Each function parses its format on the first call and keeps it in a local static, so later calls
 * return the same object.
 */
#include "textio/screen_formats.hpp"

namespace eqconv::textio::formats {

const Format& prompt() {
    static const Format f = Format::parse("(A,$)");
    return f;
}
const Format& a2() {
    static const Format f = Format::parse("(A2)");
    return f;
}
const Format& a20() {
    static const Format f = Format::parse("(A20)");
    return f;
}
const Format& a80() {
    static const Format f = Format::parse("(A80)");
    return f;
}

}  // namespace eqconv::textio::formats
