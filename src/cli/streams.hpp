// The standard streams as the commands use them: output collected in a
// large buffer and written in pieces, and shown whenever the program is
// about to wait for input, so that a reader at the other end of a pipe (or
// a person at a terminal) gets each result as soon as the program waits for
// the next line.
#pragma once

#include "eqconv/streams.hpp"

#include <cstddef>
#include <string>

namespace eqconv::cli {

class BufferedOutput {
public:
    explicit BufferedOutput(ByteSink& sink);
    BufferedOutput(const BufferedOutput&) = delete;
    BufferedOutput& operator=(const BufferedOutput&) = delete;

    // Where the next bytes go.
    std::string& buffer() { return buffer_; }
    // After each line: writes the buffer to the sink once it is large.
    void line_done() {
        if (buffer_.size() >= threshold) write();
    }
    // Writes the buffer and flushes the sink.  Throws FileError.
    void flush();

private:
    static constexpr std::size_t threshold = 1 << 16;
    void write();
    ByteSink& sink_;
    std::string buffer_;
};

// A source that shows the output before each read of `in`.
class SourceShowingOutput final : public ByteSource {
public:
    SourceShowingOutput(ByteSource& in, BufferedOutput& out) : in_(in), out_(out) {}
    std::size_t read(char* buf, std::size_t n) override {
        out_.flush();
        return in_.read(buf, n);
    }

private:
    ByteSource& in_;
    BufferedOutput& out_;
};

}  // namespace eqconv::cli
