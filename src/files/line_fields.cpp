/*
 * Reads input lines into a fixed buffer and then reads fields from a range of that buffer as if it
 * were a record of its own. A bad field is reported with its columns counted in the whole line.
 */
#include "files/line_fields.hpp"

#include "textio/error.hpp"
#include "textio/memory.hpp"

#include <span>
#include <string>
#include <string_view>

namespace eqconv {

bool next_line(textio::Io& io, LineBuffer& line) {
    // Parsed once, on the first call, and kept for later lines.
    static const textio::Format a78 = textio::Format::parse("(A78)");
    return io.read(textio::Unit::input, a78, {std::span<char>(line)}, textio::AtEnd::branch);
}

void read_line_fields(textio::Io& io, const LineBuffer& line, int first, int last,
                      const textio::Format& format, std::initializer_list<textio::InItem> items) {
    const std::string_view range(line.data() + (first - 1), static_cast<std::size_t>(last - first + 1));
    try {
        textio::read_memory(range, format, items);
    } catch (const textio::FieldError& e) {
        // The error knows the columns inside the range; the user counts them
        // in the line.
        const int from = first - 1 + e.first();
        // For a range starting at column 7, an error at column 3 of the range lies at 7 - 1 + 3 =
        // 9 in the line. The line number comes from the count of records read, so the fields must
        // be read before the next line is fetched.
        const int to = first - 1 + e.last();
        const std::string_view field(line.data() + (from - 1), static_cast<std::size_t>(to - from + 1));
        throw textio::IoError("bad number in columns " + std::to_string(from) + "-" + std::to_string(to) +
                              " of line " + std::to_string(io.records_read(textio::Unit::input)) +
                              " of input file \"" + io.name(textio::Unit::input) + "\": " + e.why() + " (|" +
                              std::string(field) + "|)");
    }
}

}  // namespace eqconv
