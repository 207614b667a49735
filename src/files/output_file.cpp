#include "output_file.hpp"

#include "eqconv/errors.hpp"
#include "file_system.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace eqconv::files {
namespace {

namespace fs = std::filesystem;

std::string in_quotes(const std::string& name) { return "\"" + name + "\""; }

std::string reason(int err) {
    if (err == ENOENT) return "not found";
    if (err == EACCES || err == EPERM) return "permission denied";
    if (err == EEXIST) return "already exists";
    return err ? std::generic_category().message(err) : "unknown error";
}

[[noreturn]] void fail(const std::string& what, const std::string& path, int err) {
    throw FileError(what + ": " + reason(err), path, std::error_code(err, std::generic_category()));
}

}  // namespace

// ---------------------------------------------------------------------------
// Input

InputFile::InputFile(const std::string& path) : path_(path), description_("input file " + in_quotes(path)) {
    std::error_code ec;
    if (fs::is_directory(path, ec))
        throw FileError("cannot open " + description_ + ": it is a directory", path,
                        std::make_error_code(std::errc::is_a_directory));
    errno = 0;
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) fail("cannot open " + description_, path, errno);
    source_ = std::make_unique<StdioSource>(file_, description_);
}

InputFile::~InputFile() {
    source_.reset();
    if (file_) std::fclose(file_);
}

// ---------------------------------------------------------------------------
// Output

class OutputFile::Sink final : public ByteSink {
public:
    Sink(std::FILE* file, std::string name) : out_(file, std::move(name)) {}
    void write(std::string_view bytes) override {
        out_.write(bytes);
        written_ += bytes.size();
    }
    void flush() override { out_.flush(); }
    bool wrote_anything() const { return written_ > 0; }

private:
    StdioSink out_;
    std::uint64_t written_ = 0;
};

OutputFile::OutputFile(const std::string& path, const std::string& input_path) : path_(path) {
    const std::string description = "output file " + in_quotes(path);
    if (!input_path.empty() && names_same_file(input_path, path))
        throw FileError(description + " is the input file " + in_quotes(input_path) + ": refused, nothing was written",
                        path, std::make_error_code(std::errc::file_exists));

    const platform::OutputProbe probe = platform::probe_output(path);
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
        fail("cannot create " + description, path, probe.error);
    case platform::OutputKind::stream:
        target_ = OutputTarget::stream;
        file_ = platform::open_for_writing(path, err);
        if (!file_) fail("cannot open " + description, path, err);
        break;
    case platform::OutputKind::missing:
    case platform::OutputKind::replaceable: {
        target_ = probe.kind == platform::OutputKind::missing ? OutputTarget::new_file : OutputTarget::replaced_file;
        const fs::path parent = fs::path(path).parent_path();
        std::error_code ec;
        if (!parent.empty() && !fs::is_directory(parent, ec))
            throw FileError("cannot create " + description + ": no directory " + in_quotes(parent.string()), path,
                            std::make_error_code(std::errc::no_such_file_or_directory));
        // A fresh name is tried a few times: another program may take one.
        for (int attempt = 0; attempt < 16 && !file_; ++attempt) {
            temp_path_ = platform::temporary_name_for(path);
            file_ = platform::create_exclusive(temp_path_, err);
            if (!file_ && err != EEXIST) break;
        }
        if (!file_) {
            temp_path_.clear();
            fail("cannot create " + description, path, err);
        }
        break;
    }
    }
    std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
    sink_ = std::make_unique<Sink>(file_, description);
}

OutputFile::~OutputFile() { discard(); }

ByteSink& OutputFile::sink() {
    if (!sink_) throw std::logic_error("output file used after it was completed");
    return *sink_;
}

bool OutputFile::wrote_anything() const { return sink_ && sink_->wrote_anything(); }

void OutputFile::seal() {
    if (sealed_) return;
    if (!file_) throw std::logic_error("output file sealed after it was completed");
    const std::string description = "output file " + in_quotes(path_);
    std::FILE* f = file_;
    file_ = nullptr;
    sink_.reset();
    int err = 0;
    bool ok = target_ == OutputTarget::stream ? std::fflush(f) == 0 : platform::flush_to_disk(f, err);
    if (!ok && err == 0) err = errno;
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
    if (!sealed_ && !file_) throw std::logic_error("output file completed twice");
    seal();
    sealed_ = false;
    if (target_ == OutputTarget::stream) return;
    int err = 0;
    if (platform::replace(temp_path_, path_, err)) {
        temp_path_.clear();
        return;
    }
    discard();
    fail("cannot complete output file " + in_quotes(path_) + " (it was left as it was)", path_, err);
}

void OutputFile::discard() noexcept {
    sealed_ = false;
    sink_.reset();
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (!temp_path_.empty()) {
        int ignored = 0;
        platform::remove_file(temp_path_, ignored);
        temp_path_.clear();
    }
}

bool names_same_file(const std::string& a, const std::string& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec) && !ec) return true;
    std::error_code ec_a;
    std::error_code ec_b;
    const fs::path pa = fs::weakly_canonical(a, ec_a);
    const fs::path pb = fs::weakly_canonical(b, ec_b);
    return !ec_a && !ec_b && pa == pb;
}

}  // namespace eqconv::files
