#include "encoding.hpp"

#ifndef _WIN32
#include <clocale>
#include <langinfo.h>
#include <unistd.h>
#endif

#include <cctype>
#include <cstdlib>
#include <string>

namespace eqconv::dialogue {
namespace {

// The name of an encoding in lower case without "-" and "_": "UTF-8",
// "utf8" and "UTF_8" all give "utf8".
std::string folded(std::string_view name) {
    std::string lower;
    for (const char c : name)
        if (c != '-' && c != '_') lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

#ifndef _WIN32
bool names_utf8(std::string_view codeset) { return folded(codeset) == "utf8"; }

// Whether the locale of the environment writes UTF-8.  A locale that is not
// installed cannot be set; its name still says what the terminal shows
// ("ja_JP.UTF-8"), as the variable that decides it (LC_ALL, then LC_CTYPE,
// then LANG) holds it.
bool locale_is_utf8() {
    if (std::setlocale(LC_CTYPE, "")) {
        const bool utf8 = names_utf8(nl_langinfo(CODESET));
        std::setlocale(LC_CTYPE, "C");
        return utf8;
    }
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        const std::string_view locale(value);
        const std::size_t dot = locale.find('.');
        if (dot == std::string_view::npos) return false;
        return names_utf8(locale.substr(dot + 1, locale.find('@') - (dot + 1)));
    }
    return false;
}
#endif

}  // namespace

std::optional<texts::Encoding> encoding_named(std::string_view name) {
    const std::string f = folded(name);
    // Code page 932 under the names systems give it.
    if (f == "shiftjis" || f == "sjis" || f == "cp932" || f == "windows31j" || f == "ms932")
        return texts::Encoding::shift_jis;
    if (f == "utf8") return texts::Encoding::utf8;
    return std::nullopt;
}

texts::Encoding screen_encoding(std::optional<texts::Encoding> forced) {
    if (forced) return *forced;
#ifdef _WIN32
    return texts::Encoding::shift_jis;
#else
    return isatty(STDOUT_FILENO) && locale_is_utf8() ? texts::Encoding::utf8 : texts::Encoding::shift_jis;
#endif
}

}  // namespace eqconv::dialogue
