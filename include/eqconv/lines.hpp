// eqconv/lines.hpp: a byte stream cut into records (lines), as every file
// and stream of the program is read.
#pragma once

#include "eqconv/streams.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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
    // `before_read`, when given, is called before the reader reads again
    // from `source` while records it handed out may still be looked at: a
    // caller that holds views of several records (a block converted
    // together) finishes with them there, and its output is shown before
    // the program waits for more input.
    RecordReader(ByteSource& source, bool eof_byte, std::function<void()> before_read = {});
    // The next record as a view into the reader's buffer, valid until the
    // next call; false at end of file.  Only a record that straddles two
    // reads is copied.
    bool next(std::string_view& record);
    // The next record copied into `record`; false at end of file.
    bool next(std::string& record);
    // Whether the last record returned was cut from a longer line.
    bool last_was_cut() const { return last_cut_; }

private:
    std::optional<bool> next_in_buffer(std::string_view& record);
    bool next_across_reads(std::string_view& record);
    bool fill();
    void call_before_read() const;
    ByteSource& source_;
    bool eof_byte_;
    std::function<void()> before_read_;
    bool ended_ = false;
    bool last_cut_ = false;
    std::vector<char> buf_;
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
    std::string carried_;  // a record that straddles two reads
};

}  // namespace eqconv::records
