#include "file_system.hpp"

#include <cerrno>
#include <cstring>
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

std::string temporary_name_for(const std::string& name) {
    std::random_device random;
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string suffix;
    for (int i = 0; i < 8; ++i) suffix += digits[random() % 36];
    return "." + name + ".eqconv-" + suffix;
}

#ifndef _WIN32

namespace {

bool is_stream(mode_t mode) { return S_ISCHR(mode) || S_ISFIFO(mode); }

// The descriptor named by /dev/stdin, /dev/stdout, /dev/stderr, /dev/fd/N
// or /proc/self/fd/N; -1 for any other name.
int named_descriptor(const std::string& path) {
    if (path == "/dev/stdin") return STDIN_FILENO;
    if (path == "/dev/stdout") return STDOUT_FILENO;
    if (path == "/dev/stderr") return STDERR_FILENO;
    std::string digits;
    for (const char* prefix : {"/dev/fd/", "/proc/self/fd/"})
        if (path.rfind(prefix, 0) == 0) digits = path.substr(std::strlen(prefix));
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(digits);
}

// A C stream for writing on the open descriptor `fd` (closed if that fails).
std::FILE* stream_on(int fd, int& error) {
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        error = errno;
        ::close(fd);
    }
    return f;
}

// An inherited descriptor written through a copy of it: its offset and its
// append mode are those the caller gave it.
OutputProbe probe_descriptor(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0) return {OutputKind::unreachable, EBADF};
    if ((flags & O_ACCMODE) == O_RDONLY) return {OutputKind::unreachable, EBADF};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return {OutputKind::unreachable, errno};
    if (S_ISDIR(st.st_mode)) return {OutputKind::directory};
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    if (copy < 0) return {OutputKind::unreachable, errno};
    OutputProbe probe{OutputKind::stream};
    probe.file = stream_on(copy, probe.error);
    if (!probe.file) probe.kind = OutputKind::unreachable;
    return probe;
}

// What the descriptor `fd`, opened on the output's name, is; a stream keeps
// it, anything else closes it.
OutputProbe judge_opened(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return {OutputKind::unreachable, err};
    }
    if (!is_stream(st.st_mode)) {
        ::close(fd);
        // A link (or a name through /proc) reaching a regular file: the
        // name is replaced, never the file it reaches.
        return {S_ISREG(st.st_mode) ? OutputKind::replaceable : OutputKind::other};
    }
    // Writes wait for a slow reader, as on any stream.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    OutputProbe probe{OutputKind::stream};
    probe.file = stream_on(fd, probe.error);
    if (!probe.file) probe.kind = OutputKind::unreachable;
    return probe;
}

}  // namespace

OutputProbe probe_output(const std::string& path) {
    if (const int fd = named_descriptor(path); fd >= 0 && ::fcntl(fd, F_GETFD) >= 0) return probe_descriptor(fd);

    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) {
        if (errno == ENOENT) return {OutputKind::missing};
        return {OutputKind::unreachable, errno};
    }
    if (S_ISREG(link.st_mode)) {
        OutputProbe probe{OutputKind::replaceable};
        probe.ownership = {true, static_cast<std::uint32_t>(link.st_mode & 07777), link.st_uid, link.st_gid};
        return probe;
    }
    if (S_ISDIR(link.st_mode)) return {OutputKind::directory};
    if (!S_ISLNK(link.st_mode) && !is_stream(link.st_mode)) return {OutputKind::other};

    // Opened first, judged by what was opened: no creation, no truncation,
    // no wait for a FIFO's reader, no terminal taken as controlling one.
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ENXIO) {
        struct stat target {};
        // A FIFO without a reader yet: wait for one, as a writer does.
        if (::stat(path.c_str(), &target) == 0 && S_ISFIFO(target.st_mode))
            fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        else
            errno = ENXIO;
    }
    if (fd >= 0) return judge_opened(fd);
    const int err = errno;
    if (err == EISDIR) return {OutputKind::directory};
    if (S_ISLNK(link.st_mode)) {
        struct stat target {};
        if (::stat(path.c_str(), &target) != 0) {
            if (errno == ENOENT) return {OutputKind::replaceable};  // a dangling link
            return {OutputKind::unreachable, errno};
        }
        if (S_ISREG(target.st_mode)) return {OutputKind::replaceable};  // one we may not write
        if (S_ISDIR(target.st_mode)) return {OutputKind::directory};
        if (!is_stream(target.st_mode)) return {OutputKind::other};
    }
    return {OutputKind::unreachable, err};
}

bool flush_to_disk(std::FILE* file, int& error) {
    if (std::fflush(file) != 0 || ::fsync(::fileno(file)) != 0) {
        error = errno;
        return false;
    }
    return true;
}

Folder::~Folder() {
    if (fd_ >= 0) ::close(fd_);
}

bool Folder::open(const std::string& path, int& error) {
    path_ = path;
#ifdef O_PATH
    constexpr int flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
    constexpr int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif
    fd_ = ::open(path.empty() ? "." : path.c_str(), flags);
    if (fd_ < 0) error = errno;
    return fd_ >= 0;
}

bool Folder::is_open() const { return fd_ >= 0; }

std::FILE* Folder::create_exclusive(const std::string& name, const Ownership& like, int& error) const {
    const int fd = ::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    if (like.known) {
        // The owner first: a change of owner clears the set-id bits.  Only
        // a privileged process may give a file away; the group alone is
        // tried then, and failing both the new file stays the process's.
        struct stat st {};
        const bool same_owner = ::fstat(fd, &st) == 0 && st.st_uid == like.user && st.st_gid == like.group;
        if (!same_owner && ::fchown(fd, like.user, like.group) != 0 &&
            ::fchown(fd, static_cast<uid_t>(-1), like.group) != 0) {
        }
        // The bits in any case: the new file is never more open than the
        // one it replaces.
        if (::fchmod(fd, like.mode) != 0) {
            error = errno;
            ::close(fd);
            ::unlinkat(fd_, name.c_str(), 0);
            return nullptr;
        }
    }
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        error = errno;
        ::close(fd);
        ::unlinkat(fd_, name.c_str(), 0);
    }
    return f;
}

bool Folder::replace(const std::string& from, const std::string& to, int& error) const {
    if (::renameat(fd_, from.c_str(), fd_, to.c_str()) != 0) {
        error = errno;
        return false;
    }
    return true;
}

bool Folder::remove(const std::string& name, int& error) const {
    if (::unlinkat(fd_, name.c_str(), 0) != 0) {
        error = errno;
        return false;
    }
    return true;
}

bool Folder::can_replace(const std::string& target, int& error) const {
    if (::faccessat(fd_, ".", W_OK | X_OK, AT_EACCESS) != 0) {
        error = errno;
        return false;
    }
    struct stat st {};
    if (::fstatat(fd_, target.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
        error = EISDIR;
        return false;
    }
    return true;
}

std::string Folder::path_of(const std::string& name) const {
    return path_.empty() ? name : (std::filesystem::path(path_) / name).string();
}

void remove_from_signal_handler(int folder_descriptor, const char* name) noexcept {
    ::unlinkat(folder_descriptor, name, 0);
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
    default: break;  // NUL, CON and the like
    }
    OutputProbe probe{OutputKind::stream};
    probe.file = std::fopen(path.c_str(), "wb");
    if (!probe.file) probe = {OutputKind::unreachable, errno};
    return probe;
}

bool flush_to_disk(std::FILE* file, int& error) {
    if (std::fflush(file) != 0 || ::_commit(::_fileno(file)) != 0) {
        error = errno;
        return false;
    }
    return true;
}

Folder::~Folder() {
    if (handle_) CloseHandle(static_cast<HANDLE>(handle_));
}

bool Folder::open(const std::string& path, int& error) {
    path_ = path;
    // No FILE_SHARE_DELETE: the folder cannot be renamed or removed while
    // it is held, so that its path keeps leading to it.
    const HANDLE h = CreateFileA(path.empty() ? "." : path.c_str(), FILE_LIST_DIRECTORY,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD e = GetLastError();
        error = e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ? ENOENT
                : e == ERROR_ACCESS_DENIED                             ? EACCES
                                                                       : EIO;
        return false;
    }
    handle_ = h;
    return true;
}

bool Folder::is_open() const { return handle_ != nullptr; }

std::FILE* Folder::create_exclusive(const std::string& name, const Ownership&, int& error) const {
    const std::string path = path_of(name);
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

bool Folder::replace(const std::string& from, const std::string& to, int& error) const {
    if (!MoveFileExA(path_of(from).c_str(), path_of(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
        return false;
    }
    return true;
}

bool Folder::remove(const std::string& name, int& error) const {
    if (std::remove(path_of(name).c_str()) != 0) {
        error = errno;
        return false;
    }
    return true;
}

bool Folder::can_replace(const std::string& target, int& error) const {
    std::error_code ec;
    if (std::filesystem::is_directory(path_of(target), ec)) {
        error = EISDIR;
        return false;
    }
    return true;
}

std::string Folder::path_of(const std::string& name) const {
    return path_.empty() ? name : (std::filesystem::path(path_) / name).string();
}

void remove_from_signal_handler(int, const char* name) noexcept { ::_unlink(name); }

#endif

}  // namespace eqconv::files::platform
