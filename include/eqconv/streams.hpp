// eqconv/streams.hpp: the byte streams that the file conversions read and
// write.  A conversion takes any ByteSource and ByteSink; the ones here wrap
// a C stream or bytes in memory.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace eqconv {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to n bytes into buf; returns 0 only at the end of the stream.
    // Throws FileError on a read error.
    virtual std::size_t read(char* buf, std::size_t n) = 0;
};

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Both throw FileError when the bytes cannot be written.
    virtual void write(std::string_view bytes) = 0;
    virtual void flush() = 0;
};

// A C stream, not owned.  `name` is what a report calls it ("standard
// input", "input file \"x\"").  A source made `line_at_a_time` returns at
// most one line per read, so that a read from a keyboard never waits for
// more than the line being typed.
class StdioSource final : public ByteSource {
public:
    StdioSource(std::FILE* file, std::string name, bool line_at_a_time = false)
        : file_(file), name_(std::move(name)), by_line_(line_at_a_time) {}
    std::size_t read(char* buf, std::size_t n) override;

private:
    std::FILE* file_;
    std::string name_;
    bool by_line_;
};

class StdioSink final : public ByteSink {
public:
    StdioSink(std::FILE* file, std::string name) : file_(file), name_(std::move(name)) {}
    void write(std::string_view bytes) override;
    void flush() override;

private:
    std::FILE* file_;
    std::string name_;
};

// Bytes held in memory.  `chunk` limits the bytes handed out by one read, so
// that a test can make records straddle a reader's refills anywhere.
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

}  // namespace eqconv
