// radec's lines converted in blocks: the lines that hold two plain values
// (degrees, or h:m:s and d:m:s with colons) and an annotation that begins
// with a word are read in one pass over the read buffer, turned together
// through the span form of the transform and written, every other line is
// left to the strict scanner of value_lines.hpp, which reads it or names
// its fault.  The bytes written are those of put_position on apply() for
// each line, whichever way it went: a value is written from the block's
// result only where every value within 1e-9 degree of it (a hundred times
// the block's error) gives the same text; near a rounding boundary (and alpha near 0 or 360) the
// position is turned again by apply() and written by the exact printer.
#pragma once

#include "process/standard_streams.hpp"
#include "transforms.hpp"
#include "value_lines.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace eqconv::cli {

// A position as --out asks: alpha in degrees in [0, 360) and delta in
// degrees, or h:m:s and d:m:s; one blank between them.
void put_position(std::string& out, RaDec p, bool hms_out, int digits);

class PositionBlock {
public:
    PositionBlock(const PositionTransform& transform, PositionForm in, bool hms_out, int digits,
                  process::BufferedOutput& out);
    PositionBlock(const PositionBlock&) = delete;
    PositionBlock& operator=(const PositionBlock&) = delete;

    // Takes `line` when read_plain_position reads it; its annotation is kept
    // as a view, which must last until finish().  False otherwise (nothing
    // taken).
    bool take(std::string_view line);
    // Converts and writes the lines taken, each ended by a line feed.
    void finish();

private:
    static constexpr std::size_t size = 1024;
    const PositionTransform& transform_;
    PositionForm in_;
    bool hms_out_;
    int digits_;
    bool fast_;
    double tolerance_;
    process::BufferedOutput& out_;
    std::size_t count_ = 0;
    std::array<double, size> ra_{};
    std::array<double, size> dec_{};
    std::array<double, size> ra_out_{};
    std::array<double, size> dec_out_{};
    std::array<std::string_view, size> annotations_{};
};

}  // namespace eqconv::cli
