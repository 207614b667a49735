#include "util/rdnums.hpp"

#include "textio/error.hpp"
#include "textio/format.hpp"
#include "textio/memory.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace eqconv {
namespace {

bool separator(char c) { return c == ' ' || c == ','; }

// Reads token bytes as a number with the format (Fw.0), built as text: "(F",
// w in two columns, ".0)".  On failure the slot keeps its value.
void convert(std::string_view token, double& slot) {
    static const textio::Format build = textio::Format::parse("(A,I2,A)");
    char text[7];
    textio::write_memory(text, build, {"(F", static_cast<std::int32_t>(token.size()), ".0)"});
    int status = 0;
    try {
        textio::Format format = textio::Format::parse(std::string_view(text, sizeof text));
        textio::read_memory(token, format, {slot}, status);
    } catch (const textio::IoError&) {
        // A width that does not fit two columns: no value, as for any token
        // that does not convert.
    }
}

}  // namespace

void RDNUMS(std::string_view line, int limit, int& count, std::array<double, 6>& values) {
    std::array<double, 6> A{};
    count = 0;
    int start = 1;
    // Columns are 1-based; the tests look at columns I - 1, I and I + 1, all
    // within 1 .. limit, and never past the line.
    const int last = static_cast<int>(std::min<std::size_t>(line.size(), limit > 0 ? static_cast<std::size_t>(limit) : 0));
    auto at = [&](int column) { return line[static_cast<std::size_t>(column - 1)]; };
    for (int I = 1; I <= last - 1; ++I) {
        if (I == 1 ? at(1) != ' ' : (separator(at(I - 1)) && at(I) != ' ')) {
            ++count;
            start = I;
        }
        if (separator(at(I + 1)) && at(I) != ' ' && count >= 1 && count <= 6) {
            std::string_view token = line.substr(static_cast<std::size_t>(start - 1),
                                                 static_cast<std::size_t>(I - start + 1));
            convert(token, A[static_cast<std::size_t>(count - 1)]);
        }
    }
    values = A;
}

}  // namespace eqconv
