// eqconv/output_files.hpp: files named by the user: an input opened for
// reading, and outputs that take the place of their targets only when the
// conversion says so, one by one or together.
//
// InputFile
//   Given:    a file name.
//   Returned: the file open for reading, as a ByteSource
//             (eqconv/streams.hpp); FileError when it cannot be opened.
// OutputFile
//   Given:    the name of the output, and the name of the input it is made
//             from (refused when both reach the same file).
//   Returned: a ByteSink; the target replaced by commit(), left as it was by
//             discard(), by the destructor and by every failure.
// commit_together
//   Given:    outputs written in full.
//   Returned: their targets replaced, all or (but for a rename that fails
//             after others) none.
//
// What it will not do: read or convert the bytes (eqconv/files.hpp does);
// create a folder; write into a directory, a block device or a socket;
// remove a temporary file when the process is ended by a signal (a program
// that wants that installs its handlers and removes temporary_path() from
// them: this library installs none).  Errors are FileError
// (eqconv/errors.hpp), naming the file as "input file \"x\"" or
// "output file \"x\"".
#pragma once

#include "eqconv/streams.hpp"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>

namespace eqconv::files {

namespace platform {
class Folder;
}

// An input file opened for reading.  A missing file, a directory or a file
// that cannot be read is a FileError naming it ("cannot open input file
// \"x\": not found").
class InputFile {
public:
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    ByteSource& source() { return *source_; }
    const std::string& path() const { return path_; }
    // "input file \"x\"", as reports name it.
    const std::string& description() const { return description_; }

private:
    std::string path_;
    std::string description_;
    std::FILE* file_ = nullptr;
    std::unique_ptr<StdioSource> source_;
};

// What the name given for output was when it was prepared.
enum class OutputTarget : std::uint8_t {
    new_file,       // nothing by that name: a new file
    replaced_file,  // a regular file or a symbolic link, replaced as a whole
    stream,         // a character device or a FIFO (/dev/null, /dev/stdout), written as it is
};

// An output file, written in full before it replaces anything.
//
// A regular file, a symbolic link (replaced as a link, never its target) or
// a name that does not exist yet is written as a temporary file in the same
// folder, created exclusively in the folder held open from the start (a
// folder renamed meanwhile takes its temporary file with it); a replaced
// regular file's permission bits (and owner and group, where the process may
// set them) are given to the temporary file.  commit() renames it over the
// target, and discard() (or the destructor) removes it, leaving the target
// as it was.  A character device or a FIFO is written as it is and never
// removed; so is an open descriptor named /dev/stdout, /dev/stderr,
// /dev/fd/N or /proc/self/fd/N, written through that descriptor (its offset
// and append mode kept).  A name is judged by what opening it gave, so that
// a link flipped meanwhile never leads the bytes into a regular file.  A
// directory, any other kind of file, a folder that does not exist, and a
// name that reaches `input_path` (another spelling, a symbolic or hard link)
// are refused with a FileError before anything is created.
class OutputFile {
public:
    OutputFile(const std::string& path, const std::string& input_path = {});
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    ByteSink& sink();
    OutputTarget target() const { return target_; }
    const std::string& path() const { return path_; }
    // The temporary file written in place of the target until the commit;
    // empty for a stream and once committed or discarded.  A caller that
    // must remove it from a signal handler keeps a copy of it.
    std::string temporary_path() const;
    // The same for a signal handler: the descriptor of the folder held open
    // and the temporary file's name in it (its whole path on Windows), which
    // a handler can remove without allocating.
    int temporary_folder() const;
    std::string temporary_name_for_handler() const;
    // Whether any byte has been written to the sink.
    bool wrote_anything() const;
    // Whether a write to the sink has failed (a full disk, a file-size
    // limit): what the file holds is then not what was written.
    bool write_failed() const;

    // Throws FileError when the target cannot be replaced now (its folder
    // may no longer be written, or a directory took its name): outputs
    // replaced together are checked so before the first of them is.
    void check_replaceable() const;

    // Ends the writing: everything written is flushed, stored on the device
    // and the file closed, so that a later commit only has to rename it.
    // Several outputs sealed first and committed after stand or fall
    // together far more often than outputs committed one by one: a full disk
    // shows at the seal.  Throws FileError when that fails; the temporary
    // file is then removed and the target left as it was.
    void seal();
    // Completes the output: sealed first if it is not, then the file takes
    // the place of the target.  Throws FileError when that fails; the target
    // is then left as it was.
    void commit();
    // Leaves the target as it was and removes the temporary file.
    void discard() noexcept;

private:
    class Sink;
    std::string path_;
    std::unique_ptr<platform::Folder> folder_;  // not open for a stream
    std::string name_;         // the target's name in the folder
    std::string temp_name_;    // empty for a stream, and once committed or discarded
    OutputTarget target_ = OutputTarget::new_file;
    std::FILE* file_ = nullptr;
    bool sealed_ = false;
    std::unique_ptr<Sink> sink_;
};

// Replaces the targets of `outputs`, each written in full, together: each
// is checked first (check_replaceable), so that a target that can no longer
// be replaced stops the run before any is; a rename that fails after others
// throws a FileError that says which outputs were replaced and which were
// left as they were.
void commit_together(std::span<OutputFile* const> outputs);

// Whether two names reach the same file: the same file system object (same
// device and inode: another spelling, a symbolic link, a hard link), or the
// same path once "." and ".." and links are resolved.
bool names_same_file(const std::string& a, const std::string& b);

}  // namespace eqconv::files
