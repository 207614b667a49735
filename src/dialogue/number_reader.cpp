#include "number_reader.hpp"

#include "eqconv/numeric_fields.hpp"

#include <algorithm>
#include <cstddef>

namespace eqconv::dialogue {
namespace {

bool separator(char c) { return c == ' ' || c == ','; }

}  // namespace

TypedNumbers read_typed_numbers(std::string_view line, int limit) {
    TypedNumbers result;
    int start = 1;
    // Columns are 1-based; the tests look at columns i - 1, i and i + 1, all
    // within 1 .. limit, and never past the line.
    const int last = static_cast<int>(
        std::min<std::size_t>(line.size(), limit > 0 ? static_cast<std::size_t>(limit) : 0));
    auto at = [&](int column) { return line[static_cast<std::size_t>(column - 1)]; };
    for (int i = 1; i <= last - 1; ++i) {
        if (i == 1 ? at(1) != ' ' : (separator(at(i - 1)) && at(i) != ' ')) {
            ++result.count;
            start = i;
        }
        if (separator(at(i + 1)) && at(i) != ' ' && result.count >= 1 && result.count <= 6) {
            const std::string_view token =
                line.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(i - start + 1));
            // A token that does not convert leaves its slot as it was.
            double value = 0.0;
            if (records::read_real(token, 0, value) == records::FieldFault::ok)
                result.values[static_cast<std::size_t>(result.count - 1)] = value;
        }
    }
    return result;
}

}  // namespace eqconv::dialogue
