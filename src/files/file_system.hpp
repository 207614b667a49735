// The few file-system operations that differ between POSIX and Windows, for
// the input and output files of the conversions.
#pragma once

#include <cstdio>
#include <string>

namespace eqconv::files::platform {

// What a name given for output is.
enum class OutputKind {
    missing,        // nothing by that name (its folder may still be missing)
    replaceable,    // a regular file, or a symbolic link to one or to nothing
    stream,         // a character device or FIFO, or a link to one; or a
                    // link under /dev or /proc to a file (/dev/stdout)
    directory,      // a directory, or a link to one
    other,          // a block device, a socket, ...
    unreachable,    // the name cannot be looked at; `error` says why
};

struct OutputProbe {
    OutputKind kind;
    int error = 0;  // errno value for `unreachable`
};

// Looks at the name without opening it (opening a FIFO would wait for a
// writer).
OutputProbe probe_output(const std::string& path);

// Creates `path` for writing, failing if anything exists by that name
// (O_CREAT|O_EXCL, also on Windows).  Null with `error` set on failure.
std::FILE* create_exclusive(const std::string& path, int& error);

// Opens an existing character device or FIFO for writing, without creating
// or truncating anything.
std::FILE* open_for_writing(const std::string& path, int& error);

// Flushes `file` to the device (so that a rename after it never exposes a
// file whose bytes are not yet stored).  False with `error` on failure.
bool flush_to_disk(std::FILE* file, int& error);

// Renames `from` over `to`, replacing `to` (a file or a link) in one step.
bool replace(const std::string& from, const std::string& to, int& error);

// Removes a file; false with `error` on failure.
bool remove_file(const std::string& path, int& error);

// A fresh name for a temporary file next to `path` ("dir/.name.eqconv-XXXXXX").
std::string temporary_name_for(const std::string& path);

}  // namespace eqconv::files::platform
