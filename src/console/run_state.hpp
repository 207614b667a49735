// The buffers of one run, shared by the menu, the modes and the pauses.
#pragma once

#include <array>

namespace eqconv {

struct RunState {
    std::array<char, 2> answer{' ', ' '};  // the menu answer, kept for the whole run
    std::array<char, 80> keyboard{};       // one typed line of a manual mode
    std::array<char, 78> line{};           // one line of an input file
    std::array<char, 20> file_name{};      // a typed file name; also what the pauses read
};

}  // namespace eqconv
