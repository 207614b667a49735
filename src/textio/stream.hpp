// Byte streams under the units, and the reader that cuts them into records.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace eqconv::textio {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to n bytes; returns 0 only at the end of the stream.  Throws
    // IoError on a read error.
    virtual std::size_t read(char* buf, std::size_t n) = 0;
};

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Both throw IoError when the bytes cannot be written.
    virtual void write(std::string_view bytes) = 0;
    virtual void flush() = 0;
};

// A C stream.  A console source returns at most one line per read, so a read
// never waits for more than the line the user is typing.
class StdioSource final : public ByteSource {
public:
    StdioSource(std::FILE* file, bool line_at_a_time, std::string what)
        : file_(file), by_line_(line_at_a_time), what_(std::move(what)) {}
    std::size_t read(char* buf, std::size_t n) override;

private:
    std::FILE* file_;
    bool by_line_;
    std::string what_;  // for the error report: "the console", "file \"x\""
};

class StdioSink final : public ByteSink {
public:
    StdioSink(std::FILE* file, std::string what) : file_(file), what_(std::move(what)) {}
    void write(std::string_view bytes) override;
    void flush() override;

private:
    std::FILE* file_;
    std::string what_;
};

// Bytes held in memory, for tests and for driving the layer from a string.
// `chunk` limits the bytes handed out by one read, so that a test can make
// records straddle the reader's refills anywhere.
class StringSource final : public ByteSource {
public:
    explicit StringSource(std::string bytes, std::size_t chunk = static_cast<std::size_t>(-1))
        : bytes_(std::move(bytes)), chunk_(chunk) {}
    std::size_t read(char* buf, std::size_t n) override;

private:
    std::string bytes_;
    std::size_t chunk_;
    std::size_t pos_ = 0;
};

class StringSink final : public ByteSink {
public:
    void write(std::string_view bytes) override { bytes_.append(bytes); }
    void flush() override {}
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Cuts a byte stream into records: a record ends at a line feed, a carriage
// return just before it is dropped, a last line without line feed is a record,
// a record keeps its first 1024 bytes and the rest of its line is skipped.
// With `eof_byte` (files), the byte 1A ends the file when it is the first byte
// of a line and ends the record before it otherwise.  Memory stays constant:
// one buffer, whatever the length of the stream.
class RecordReader {
public:
    RecordReader(ByteSource& source, bool eof_byte);
    // The next record into `record`; false at end of file.
    bool next(std::string& record);

private:
    bool fill();
    ByteSource& source_;
    bool eof_byte_;
    bool ended_ = false;
    std::vector<char> buf_;
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
};

}  // namespace eqconv::textio
