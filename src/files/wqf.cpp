// The WQF data file.  A data line holds, in fixed byte columns:
//
//    7-8   right ascension, hours (I2)
//    9-11  right ascension, minutes (I3)
//   12-17  right ascension, seconds (F6.2, point in 15)
//   22     sign of the declination: "-" negative, any other byte positive
//   23-24  declination, degrees (I2)
//   25-27  declination, minutes of arc (I3)
//   28-33  declination, seconds of arc (F6.2 read, point in 31; F5.1 and a
//          blank written)
//   56-78  on the first line: the conversion marker
//
// The sign stands apart from the degrees so that a declination between -1
// and 0 degrees keeps it.  A line is converted when both decimal points stand
// in their columns; every other byte is copied.
#include "files/wqf.hpp"

#include "console/texts.hpp"
#include "equinox/precession.hpp"
#include "files/file_dialogue.hpp"
#include "files/line_fields.hpp"
#include "textio/memory.hpp"
#include "util/sexagesimal.hpp"
#include "util/wrtrim.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace eqconv {
namespace {

constexpr int marker_first = 56;

void convert_line(textio::Io& io, LineBuffer& line, const PrecessionRotation& rot) {
    static const textio::Format in = textio::Format::parse("(6X,I2,I3,F6.2,4X,A1,I2,I3,F6.2)");
    static const textio::Format ra_out = textio::Format::parse("(I2,I3,F6.2)");
    static const textio::Format dec_out = textio::Format::parse("(A1,I2,I3,F5.1,' ')");

    std::int32_t hours = 0;
    std::int32_t minutes = 0;
    double seconds = 0.0;
    char sign = ' ';
    std::int32_t degrees = 0;
    std::int32_t arc_minutes = 0;
    double arc_seconds = 0.0;
    read_line_fields(io, line, 1, 33, in,
                     {hours, minutes, seconds, std::span<char>(&sign, 1), degrees, arc_minutes, arc_seconds});

    double alpha = HMSDEG(hours, minutes, seconds);
    double delta = DMSDEG(degrees, arc_minutes, arc_seconds);
    if (sign == '-') delta = -delta;
    precess(rot, alpha, delta);
    if (delta >= 0.0) {
        sign = ' ';
    } else {
        sign = '-';
        delta = std::fabs(delta);
    }
    DEGHMS(alpha, hours, minutes, seconds);
    DEGDMS(delta, degrees, arc_minutes, arc_seconds);

    const std::span<char> all(line);
    textio::write_memory(all.subspan(6, 11), ra_out, {hours, minutes, seconds});
    textio::write_memory(all.subspan(21, 12), dec_out,
                         {std::string_view(&sign, 1), degrees, arc_minutes, arc_seconds});
    // The degrees always show two digits.
    if (line[22] == ' ') line[22] = '0';
}

}  // namespace

void run_wqf(textio::Io& io, RunState& state) {
    const bool to_2000 = std::string_view(state.answer.data(), state.answer.size()) == "4 ";
    if (!open_file_pair(io, to_2000 ? texts::prompt_wqf_input_1950 : texts::prompt_wqf_input_2000,
                        to_2000 ? texts::prompt_wqf_output_2000 : texts::prompt_wqf_output_1950))
        return;

    // One pair of epochs for the whole file: the rotation is built once.
    const PrecessionRotation rot = to_2000 ? precession_rotation(1950.0, 2000.0) : precession_rotation(2000.0, 1950.0);
    const std::string_view marker = to_2000 ? texts::marker_1950_to_2000 : texts::marker_2000_to_1950;

    LineBuffer& line = state.line;
    bool first = true;  // the marker goes on the first line, whatever it holds
    while (next_line(io, line)) {
        if (first) std::memcpy(line.data() + (marker_first - 1), marker.data(), marker.size());
        first = false;
        if (line[14] == '.' && line[30] == '.') convert_line(io, line, rot);
        WRTRIM(io, std::string_view(line.data(), line.size()), static_cast<int>(line.size()), textio::Unit::output);
    }
}

}  // namespace eqconv
