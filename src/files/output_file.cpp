/*
 * Opens the input and output files of a conversion and decides when an output takes its final
 * name. A regular output is written to a temporary file in the target's folder; seal flushes and
 * closes it, and commit renames it over the target. A stream is written directly and has no
 * temporary file, so its bytes cannot be taken back. Until commit succeeds, discard, which the
 * destructor also calls, removes the temporary file and leaves the target alone. Several outputs
 * are completed through commit_together, which checks them all before it replaces the first.
 */
#include "eqconv/output_files.hpp"

#include "eqconv/errors.hpp"
#include "file_system.hpp"
#include "eqconv/quoting.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace eqconv::files {
namespace {

namespace fs = std::filesystem;

std::string in_quotes(const std::string& name) { return quoted(name, file_name); }

std::string reason(int err) {
    if (err == ENOENT) return "not found";
    if (err == EACCES || err == EPERM) return "permission denied";
    if (err == EEXIST) return "already exists";
    // Zero means that the failing call gave no cause, and the system's text for 0 would read like
    // success.
    return err ? std::generic_category().message(err) : "unknown error";
}

[[noreturn]] void fail(const std::string& what, const std::string& path, int err) {
    throw FileError(what + ": " + reason(err), path, std::error_code(err, std::generic_category()));
}

// A zero byte would end the name early for the file system: another file.
void refuse_zero_byte(const std::string& description, const std::string& path) {
    if (path.find('\0') != std::string::npos)
        throw FileError("cannot open " + description + ": the name holds a zero byte", path,
                        std::make_error_code(std::errc::invalid_argument));
}

}  // namespace

// ---------------------------------------------------------------------------
// Input

InputFile::InputFile(const std::string& path) : path_(path), description_("input file " + in_quotes(path)) {
    refuse_zero_byte(description_, path);
    std::error_code ec;
    // On POSIX, fopen can open a directory for reading and only the first read fails, so it is
    // refused by name here. With the error code, a missing path does not throw but goes on to
    // fopen, which reports it.
    if (fs::is_directory(path, ec))
        throw FileError("cannot open " + description_ + ": it is a directory", path,
                        std::make_error_code(std::errc::is_a_directory));
    // If fopen fails without setting errno, the report says "unknown error" instead of giving the
    // cause of some earlier call.
    errno = 0;
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) fail("cannot open " + description_, path, errno);
    source_ = std::make_unique<StdioSource>(file_, description_);
}

InputFile::~InputFile() {
    // The source works on file_, so it goes before the file is closed.
    source_.reset();
    if (file_) std::fclose(file_);
}

// ---------------------------------------------------------------------------
// Output

class OutputFile::Sink final : public ByteSink {
public:
    Sink(std::FILE* file, std::string name) : out_(file, std::move(name)) {}
    void write(std::string_view bytes) override {
        try {
            out_.write(bytes);
        } catch (...) {
            // The flag stays set after the exception has been handled, so write_failed can still
            // tell a failed output later.
            failed_ = true;
            throw;
        }
        // Counted only once the write has returned; a write that throws adds nothing.
        written_ += bytes.size();
    }
    void flush() override {
        try {
            out_.flush();
        } catch (...) {
            failed_ = true;
            throw;
        }
    }
    bool wrote_anything() const { return written_ > 0; }
    bool failed() const { return failed_; }

private:
    StdioSink out_;
    std::uint64_t written_ = 0;
    bool failed_ = false;
};

OutputFile::OutputFile(const std::string& path, const std::string& input_path)
    : path_(path), folder_(std::make_unique<platform::Folder>()) {
    const std::string description = "output file " + in_quotes(path);
    refuse_zero_byte(description, path);
    // This comes before the probe, which may already open the output. An empty input_path skips
    // the comparison.
    if (!input_path.empty() && names_same_file(input_path, path))
        throw FileError(description + " is the input file " + in_quotes(input_path) + ": refused, nothing was written",
                        path, std::make_error_code(std::errc::file_exists));

    platform::OutputProbe probe = platform::probe_output(path);
    int err = 0;
    switch (probe.kind) {
    case platform::OutputKind::directory:
        throw FileError("cannot write " + description + ": it is a directory", path,
                        std::make_error_code(std::errc::is_a_directory));
    case platform::OutputKind::other:
        throw FileError("cannot write " + description +
                            ": it is neither a regular file nor a character device or FIFO",
                        path, std::make_error_code(std::errc::invalid_argument));
    case platform::OutputKind::unreachable:
        fail("cannot open " + description, path, probe.error);
    case platform::OutputKind::stream:
        // The probe has already opened the stream. temp_name_ stays empty, and the later steps
        // take that as nothing to rename or remove.
        target_ = OutputTarget::stream;
        file_ = probe.file;
        break;
    case platform::OutputKind::missing:
    case platform::OutputKind::replaceable: {
        target_ = probe.kind == platform::OutputKind::missing ? OutputTarget::new_file : OutputTarget::replaced_file;
        const fs::path whole(path);
        name_ = whole.filename().string();
        // A path ending in a slash, such as "out/", has an empty filename and so names a folder.
        if (name_.empty() || name_ == "." || name_ == "..")
            throw FileError("cannot write " + description + ": it is a directory", path,
                            std::make_error_code(std::errc::is_a_directory));
        const std::string parent = whole.parent_path().string();
        if (!folder_->open(parent, err)) {
            // Either error means that the parent is missing or is no folder, so the report names
            // the parent instead of the output.
            if (err == ENOENT || err == ENOTDIR)
                throw FileError("cannot create " + description + ": no directory " + in_quotes(parent), path,
                                std::make_error_code(std::errc::no_such_file_or_directory));
            fail("cannot create " + description, path, err);
        }
        // A fresh name is tried a few times: another program may take one.
        for (int attempt = 0; attempt < 16 && !file_; ++attempt) {
            temp_name_ = platform::temporary_name_for(name_);
            file_ = folder_->create_exclusive(temp_name_, probe.ownership, err);
            // Only a name already taken is worth another try; any other error would come back with
            // each new name. After 16 taken names the last error is reported.
            if (!file_ && err != EEXIST) break;
        }
        if (!file_) {
            // The name was never created by this object, so it must not stand as a temporary file
            // of its own.
            temp_name_.clear();
            fail("cannot create " + description, path, err);
        }
        break;
    }
    }
    // The buffer must be set before the first write to the file; 1 << 16 is 65536 bytes.
    std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
    sink_ = std::make_unique<Sink>(file_, description);
}

OutputFile::~OutputFile() { discard(); }

ByteSink& OutputFile::sink() {
    if (!sink_) throw std::logic_error("output file used after it was completed");
    return *sink_;
}

// The sink is gone after seal or discard, so this and write_failed return false from then on; ask
// before completing the output.
bool OutputFile::wrote_anything() const { return sink_ && sink_->wrote_anything(); }

bool OutputFile::write_failed() const { return sink_ && sink_->failed(); }

std::string OutputFile::temporary_path() const { return temp_name_.empty() ? "" : folder_->path_of(temp_name_); }

int OutputFile::temporary_folder() const { return folder_->descriptor(); }

std::string OutputFile::temporary_name_for_handler() const {
#ifdef _WIN32
    // Windows removes by whole path, while elsewhere the bare name is resolved against the
    // descriptor from temporary_folder.
    return temporary_path();
#else
    return temp_name_;
#endif
}

// Looks without changing anything. A stream or an output without a temporary file passes at once.
void OutputFile::check_replaceable() const {
    if (target_ == OutputTarget::stream || temp_name_.empty()) return;
    int err = 0;
    if (!folder_->can_replace(name_, err))
        fail("cannot replace output file " + in_quotes(path_) + " now", path_,
             err);
}

// Finishes the bytes without giving the file its name, so that write errors show up before any
// target is replaced. A repeated call does nothing.
void OutputFile::seal() {
    if (sealed_) return;
    if (!file_) throw std::logic_error("output file sealed after it was completed");
    const std::string description = "output file " + in_quotes(path_);
    std::FILE* f = file_;
    // From here the local f owns the file; with file_ null, the discard below cannot close it a
    // second time.
    file_ = nullptr;
    sink_.reset();
    int err = 0;
    // A stream is not renamed afterwards, so flushing the C buffer is enough; a temporary file
    // must be on the device before the rename.
    bool ok = target_ == OutputTarget::stream ? std::fflush(f) == 0 : platform::flush_to_disk(f, err);
    if (!ok && err == 0) err = errno;
    // The file is closed even after a failed flush, and the error of the flush is kept as the
    // first cause.
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        discard();
        fail("cannot write " + description + (target_ == OutputTarget::stream ? "" : " (it was left as it was)"),
             path_, err);
    }
    sealed_ = true;
}

void OutputFile::commit() {
    // After a commit sealed_ is false and file_ is null, which is how a second call is recognized.
    // An output that was discarded is refused the same way.
    if (!sealed_ && !file_) throw std::logic_error("output file completed twice");
    seal();
    sealed_ = false;
    if (target_ == OutputTarget::stream) return;
    int err = 0;
    if (folder_->replace(temp_name_, name_, err)) {
        // The temporary file now bears the target's name, so discard has nothing left to remove.
        temp_name_.clear();
        return;
    }
    discard();
    fail("cannot complete output file " + in_quotes(path_) + " (it was left as it was)", path_, err);
}

// Can be called at any stage and repeatedly, because each step clears what it has released. For a
// stream it only closes the file; what was written stays written.
void OutputFile::discard() noexcept {
    sealed_ = false;
    sink_.reset();
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (!temp_name_.empty()) {
        int ignored = 0;
        folder_->remove(temp_name_, ignored);
        temp_name_.clear();
    }
}

// Checks all targets first, then replaces them one by one in the order given. The renames are not
// one joint step, so a failure midway leaves the earlier files replaced, and the error lists them.
// An output not yet sealed is flushed only in its own turn; sealing all beforehand brings those
// errors ahead of the first replacement.
void commit_together(std::span<OutputFile* const> outputs) {
    for (const OutputFile* file : outputs) file->check_replaceable();
    std::string replaced;
    for (OutputFile* file : outputs) {
        try {
            file->commit();
        } catch (const FileError& e) {
            // Nothing has been replaced yet, so the file's own error tells everything.
            if (replaced.empty()) throw;
            std::string left;
            // Outputs still holding a temporary file are those not reached. The one that failed
            // has discarded its own, and its message already covers it.
            for (const OutputFile* other : outputs)
                if (other->target() != OutputTarget::stream && !other->temporary_path().empty())
                    left += (left.empty() ? "" : ", ") + in_quotes(other->path());
            throw FileError(std::string(e.what()) + "; already replaced: " + replaced +
                                (left.empty() ? "" : "; left as they were: " + left),
                            e.path(), e.code());
        }
        if (file->target() != OutputTarget::stream)
            replaced += (replaced.empty() ? "" : ", ") + in_quotes(file->path());
    }
}

bool names_same_file(const std::string& a, const std::string& b) {
    std::error_code ec;
    // Finds links to the same file too, but needs files that exist. An output still to be created
    // falls through to the comparison of resolved paths, where an error on either side counts as
    // different.
    if (fs::equivalent(a, b, ec) && !ec) return true;
    std::error_code ec_a;
    std::error_code ec_b;
    const fs::path pa = fs::weakly_canonical(a, ec_a);
    const fs::path pb = fs::weakly_canonical(b, ec_b);
    return !ec_a && !ec_b && pa == pb;
}

}  // namespace eqconv::files
