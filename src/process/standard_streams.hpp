// The standard streams as both faces set them up, and what the command line
// needs from the system about them and about files: standard input read as
// it arrives, standard output collected in a large buffer and shown whenever
// the program is about to wait for input (so that a reader at the other end
// of a pipe, or a person at a terminal, gets each result as soon as the
// program waits for the next line), and the identity of a file.
#pragma once

#include "eqconv/streams.hpp"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace eqconv::process {

// Puts standard input and output in binary mode on Windows, so that bytes
// pass unchanged (no CR added before LF, no end at a 1A byte); nothing
// elsewhere.
void use_binary_standard_streams();

// The standard streams as a run starts them: binary (above), and standard
// output collected in a buffer of 64 KiB, written when it is full or flushed
// (the faces flush it before each read and at the end).
void prepare_standard_streams();

// Standard input read as the system delivers it: a read returns what has
// arrived (a typed line, what a pipe holds) without waiting to fill the
// buffer.  Throws FileError on a read error.
class StandardInput final : public ByteSource {
public:
    std::size_t read(char* buf, std::size_t n) override;
};

// Output collected in a buffer and written to `sink` in large pieces.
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

// What tells one file from another, the same for every name of it (another
// spelling, a symbolic or hard link): device and inode.
struct FileIdentity {
    std::uint64_t device;
    std::uint64_t inode;
    auto operator<=>(const FileIdentity&) const = default;
};

// The identity of the existing file `path` (a link followed); nothing for a
// name that is no file, and on Windows, where it is not told this way.
std::optional<FileIdentity> file_identity(const std::string& path);

// The identity of the regular file that standard output writes to; nothing
// when it is a terminal, a pipe or a device, or where it cannot be told.
std::optional<FileIdentity> standard_output_identity();
// The same for standard input.
std::optional<FileIdentity> standard_input_identity();

}  // namespace eqconv::process
