// eqconv/lines.hpp: a byte stream cut into records (lines), as every file
// and stream of the program is read.
#pragma once

#include "eqconv/streams.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace eqconv::records {

// Longest record of any stream, read or written.
inline constexpr std::size_t max_record = 1024;

// A record ends at a line feed, a carriage return just before it is dropped,
// a last line without line feed is a record, a record keeps its first 1024
// bytes and the rest of its line is skipped (and counted, so that a caller
// can tell a cut line from a whole one).  With `eof_byte` (files), the byte
// 1A ends the file when it is the first byte of a line and ends the record
// before it otherwise.  Memory stays constant: one buffer, whatever the
// length of the stream.
class RecordReader {
public:
    RecordReader(ByteSource& source, bool eof_byte);
    // The next record into `record`; false at end of file.
    bool next(std::string& record);
    // Whether the last record returned was cut from a longer line.
    bool last_was_cut() const { return last_cut_; }

private:
    bool fill();
    ByteSource& source_;
    bool eof_byte_;
    bool ended_ = false;
    bool last_cut_ = false;
    std::vector<char> buf_;
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
};

}  // namespace eqconv::records
