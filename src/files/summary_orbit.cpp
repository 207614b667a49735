// The summary orbit file, one orbit per line in fixed byte columns:
//
//   23-28  radiant right ascension, degrees, F6.1 (point in 27)
//   29-34  radiant declination, degrees, F6.1 (point in 33)
//   30-35  on the header line: the label "(1950)" or "(2000)"
//   61-66  argument of perihelion omega, F6.1 (point in 65)
//   67-72  longitude of the ascending node Omega, F6.1 (point in 71)
//   73-78  inclination i, F6.1 (point in 77)
//
// A group is converted when its decimal points stand in their columns; no
// other test is made, and every other byte is copied.
#include "files/summary_orbit.hpp"

#include "console/texts.hpp"
#include "equinox/elements.hpp"
#include "equinox/precession.hpp"
#include "files/file_dialogue.hpp"
#include "files/line_fields.hpp"
#include "textio/memory.hpp"
#include "util/wrtrim.hpp"

#include <cstring>
#include <span>
#include <string_view>

namespace eqconv {
namespace {

// 1-based columns of the line.
constexpr int radiant_first = 23;
constexpr int radiant_last = 34;
constexpr int label_first = 30;
constexpr int elements_first = 61;
constexpr int elements_last = 78;

char at(const LineBuffer& line, int column) { return line[static_cast<std::size_t>(column - 1)]; }

std::span<char> columns(LineBuffer& line, int first, int last) {
    return std::span<char>(line).subspan(static_cast<std::size_t>(first - 1),
                                         static_cast<std::size_t>(last - first + 1));
}

void convert_radiant(textio::Io& io, LineBuffer& line, const PrecessionRotation& rot) {
    static const textio::Format two = textio::Format::parse("(2F6.1)");
    double alpha = 0.0;
    double delta = 0.0;
    read_line_fields(io, line, radiant_first, radiant_last, two, {alpha, delta});
    precess(rot, alpha, delta);
    textio::write_memory(columns(line, radiant_first, radiant_last), two, {alpha, delta});
}

void convert_elements(textio::Io& io, LineBuffer& line) {
    static const textio::Format three = textio::Format::parse("(3F6.1)");
    double omega = 0.0;
    double node = 0.0;
    double incl = 0.0;
    read_line_fields(io, line, elements_first, elements_last, three, {omega, node, incl});
    ELM2000(omega, node, incl);
    textio::write_memory(columns(line, elements_first, elements_last), three, {omega, node, incl});
}

}  // namespace

void run_summary_orbit(textio::Io& io, RunState& state) {
    if (!open_file_pair(io, texts::prompt_orbit_input, texts::prompt_orbit_output)) return;

    // The same two epochs for every line: the rotation is built once.
    static const PrecessionRotation rot = precession_rotation(1950.0, 2000.0);
    LineBuffer& line = state.line;
    while (next_line(io, line)) {
        const std::string_view label(line.data() + (label_first - 1), texts::label_1950.size());
        if (label == texts::label_1950) {
            std::memcpy(line.data() + (label_first - 1), texts::label_2000.data(), texts::label_2000.size());
        } else if (label == texts::label_2000) {
            // Already referred to 2000.0: this line and the rest are not written.
            io.list({texts::message_already_2000});
            return;
        } else {
            if (at(line, 27) == '.' && at(line, 33) == '.') convert_radiant(io, line, rot);
            if (at(line, 65) == '.' && at(line, 71) == '.' && at(line, 77) == '.') convert_elements(io, line);
        }
        WRTRIM(io, std::string_view(line.data(), line.size()), static_cast<int>(line.size()), textio::Unit::output);
    }
}

}  // namespace eqconv
