// The few file-system operations that differ between POSIX and Windows, for
// the input and output files of the conversions.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace eqconv::files::platform {

// What a name given for output is.  On POSIX the name is opened before it is
// judged (without creating, truncating or waiting), and what is written in
// place is what the open descriptor is, never what the name was a moment
// before: a link flipped between a look and an open cannot lead a stream's
// bytes into a regular file.
enum class OutputKind : std::uint8_t {
    missing,      // nothing by that name (its folder may still be missing)
    replaceable,  // a regular file, or a symbolic link to one or to nothing
    stream,       // a character device or FIFO (or a link to one), or an
                  // open descriptor of the process named as /dev/stdin,
                  // /dev/stdout, /dev/stderr, /dev/fd/N or /proc/self/fd/N
                  // (refused unless open for writing): `file` is open on it
    directory,    // a directory, or a link to one
    other,        // a block device, a socket, ...
    unreachable,  // the name cannot be looked at; `error` says why
};

// What a replaced regular file was, for the file that takes its place.
struct Ownership {
    bool known = false;
    std::uint32_t mode = 0;  // permission bits
    std::uint32_t user = 0;
    std::uint32_t group = 0;
};

struct OutputProbe {
    OutputProbe(OutputKind k, int err = 0) : kind(k), error(err) {}
    OutputKind kind = OutputKind::missing;
    int error = 0;                // errno value for `unreachable`
    std::FILE* file = nullptr;    // for `stream`: open for writing
    Ownership ownership;          // for a replaced regular file
};

// Looks at the name given for output, and opens it when it is a stream.
OutputProbe probe_output(const std::string& path);

// Flushes `file` to the device (so that a rename after it never exposes a
// file whose bytes are not yet stored).  False with `error` on failure.
bool flush_to_disk(std::FILE* file, int& error);

// The folder of an output, held open while the output is written: its
// temporary file is created, renamed and removed in that folder, even when
// the folder is renamed or another is put in its place meanwhile.  On
// Windows the folder is held so that it cannot be renamed or removed.
class Folder {
public:
    Folder() = default;
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    // Opens the folder `path` ("" for the working directory).  False with
    // `error` on failure.
    bool open(const std::string& path, int& error);
    bool is_open() const;

    // Creates `name` in the folder for writing, failing if anything exists
    // by that name (O_CREAT|O_EXCL, also on Windows), with the permission
    // bits, owner and group of `like` where they are known and may be set.
    // Null with `error` set on failure.
    std::FILE* create_exclusive(const std::string& name, const Ownership& like, int& error) const;
    // Renames `from` over `to` in the folder, replacing `to` (a file or a
    // link) in one step.
    bool replace(const std::string& from, const std::string& to, int& error) const;
    // Removes the file `name` from the folder.
    bool remove(const std::string& name, int& error) const;
    // Whether `name` can take the place of `target` now: the folder may be
    // written, and `target` is nothing or no directory.  False with `error`.
    bool can_replace(const std::string& target, int& error) const;

    // What a signal handler needs to remove `name` (async-signal-safe).
    int descriptor() const { return fd_; }
    std::string path_of(const std::string& name) const;

private:
    int fd_ = -1;      // POSIX: the folder's descriptor
    void* handle_ = nullptr;  // Windows: the folder's handle
    std::string path_;
};

// Removes `name` from the folder `folder_descriptor` (a Folder's
// descriptor(); on Windows `name` is the whole path).  Safe in a signal
// handler.
void remove_from_signal_handler(int folder_descriptor, const char* name) noexcept;

// A fresh name for a temporary file beside `name` (".name.eqconv-XXXXXXXX").
std::string temporary_name_for(const std::string& name);

}  // namespace eqconv::files::platform
