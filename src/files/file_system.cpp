#include "file_system.hpp"

#include <cerrno>
#include <filesystem>
#include <random>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace eqconv::files::platform {

std::string temporary_name_for(const std::string& path) {
    const std::filesystem::path p(path);
    std::random_device random;
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string suffix;
    for (int i = 0; i < 8; ++i) suffix += digits[random() % 36];
    const std::string name = "." + p.filename().string() + ".eqconv-" + suffix;
    return (p.parent_path() / name).string();
}

#ifndef _WIN32

namespace {

bool is_stream(mode_t mode) { return S_ISCHR(mode) || S_ISFIFO(mode); }

// A C stream for writing on an open descriptor; the descriptor is closed
// (and the file made for it removed, when `created`) if that fails.
std::FILE* stream_on(int fd, const std::string& path, bool created, int& error) {
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        error = errno;
        ::close(fd);
        if (created) ::unlink(path.c_str());
    }
    return f;
}

// /dev/stdout, /dev/fd/1 and /proc/self/fd/1 are names of streams that are
// already open, whatever they lead to.
bool names_open_stream(const std::string& path) {
    return path.rfind("/dev/", 0) == 0 || path.rfind("/proc/", 0) == 0;
}

}  // namespace

OutputProbe probe_output(const std::string& path) {
    struct stat link {};
    if (lstat(path.c_str(), &link) != 0) {
        if (errno == ENOENT) return {OutputKind::missing};
        return {OutputKind::unreachable, errno};
    }
    if (S_ISREG(link.st_mode)) return {OutputKind::replaceable};
    if (is_stream(link.st_mode)) return {OutputKind::stream};
    if (S_ISDIR(link.st_mode)) return {OutputKind::directory};
    if (!S_ISLNK(link.st_mode)) return {OutputKind::other};

    struct stat target {};
    if (stat(path.c_str(), &target) != 0) {
        if (errno == ENOENT) return {OutputKind::replaceable};  // a dangling link
        return {OutputKind::unreachable, errno};
    }
    if (is_stream(target.st_mode)) return {OutputKind::stream};
    if (S_ISDIR(target.st_mode)) return {OutputKind::directory};
    if (S_ISREG(target.st_mode)) return {names_open_stream(path) ? OutputKind::stream : OutputKind::replaceable};
    return {OutputKind::other};
}

std::FILE* create_exclusive(const std::string& path, int& error) {
    return stream_on(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666), path, true, error);
}

std::FILE* open_for_writing(const std::string& path, int& error) {
    return stream_on(::open(path.c_str(), O_WRONLY | O_CLOEXEC), path, false, error);
}

bool flush_to_disk(std::FILE* file, int& error) {
    if (std::fflush(file) != 0 || ::fsync(::fileno(file)) != 0) {
        error = errno;
        return false;
    }
    return true;
}

bool replace(const std::string& from, const std::string& to, int& error) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        error = errno;
        return false;
    }
    return true;
}

#else  // _WIN32

OutputProbe probe_output(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(path, ec);
    if (link.type() == fs::file_type::not_found) return {OutputKind::missing};
    if (ec) return {OutputKind::unreachable, ec.value()};
    switch (link.type()) {
    case fs::file_type::regular:
    case fs::file_type::symlink: {
        std::error_code ec2;
        if (fs::is_directory(fs::status(path, ec2))) return {OutputKind::directory};
        return {OutputKind::replaceable};
    }
    case fs::file_type::directory: return {OutputKind::directory};
    default: return {OutputKind::stream};  // NUL, CON and the like
    }
}

std::FILE* create_exclusive(const std::string& path, int& error) {
    const int fd = ::_open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    std::FILE* f = ::_fdopen(fd, "wb");
    if (!f) {
        error = errno;
        ::_close(fd);
        ::_unlink(path.c_str());
    }
    return f;
}

std::FILE* open_for_writing(const std::string& path, int& error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) error = errno;
    return f;
}

bool flush_to_disk(std::FILE* file, int& error) {
    if (std::fflush(file) != 0 || ::_commit(::_fileno(file)) != 0) {
        error = errno;
        return false;
    }
    return true;
}

bool replace(const std::string& from, const std::string& to, int& error) {
    if (!MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
        return false;
    }
    return true;
}

#endif

bool remove_file(const std::string& path, int& error) {
    if (std::remove(path.c_str()) != 0) {
        error = errno;
        return false;
    }
    return true;
}

}  // namespace eqconv::files::platform
