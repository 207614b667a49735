// Standard input's lines as views into the read buffer, cut as
// records::RecordReader cuts them (eqconv/lines.hpp: a line feed ends a
// line, the carriage return of a CR LF is dropped, a last line without line
// feed is a line, a line keeps its first records::max_record bytes and is
// marked as cut when it was longer; no end-of-file byte), without copying
// each line.  A view lasts until the reader has to read again: before it
// does, it calls `before_read`, so that a caller holding views (a block of
// lines converted together) finishes with them first.  Only a line that
// straddles two reads is copied.  Memory stays constant.
#pragma once

#include "eqconv/streams.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eqconv::cli {

class LineViews {
public:
    LineViews(ByteSource& source, std::function<void()> before_read);
    // The next line; false at the end of the stream.
    bool next(std::string_view& line);
    // Whether the last line returned was cut from a longer one.
    bool last_was_cut() const { return last_cut_; }

private:
    bool next_across_reads(std::string_view& line);
    bool fill();
    ByteSource& source_;
    std::function<void()> before_read_;
    bool ended_ = false;
    bool last_cut_ = false;
    std::vector<char> buf_;
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
    std::string carried_;  // a line that straddles two reads
};

}  // namespace eqconv::cli
