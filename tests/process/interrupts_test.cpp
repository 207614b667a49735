// The clean-up takes only the signals left to their default action: one the
// process ignores stays ignored, one with a handler of its own keeps it, and
// each is put back as it was when the clean-up ends.  A signal it took
// removes the temporaries registered and ends the process by that signal.
#include "process/interrupts.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace eqconv::process {
namespace {

volatile sig_atomic_t own_handler_ran = 0;
extern "C" void own_handler(int) { own_handler_ran = 1; }
extern "C" void own_info_handler(int, siginfo_t*, void*) { own_handler_ran = 2; }

struct sigaction disposition(int sig) {
    struct sigaction a {};
    sigaction(sig, nullptr, &a);
    return a;
}

bool is_default(const struct sigaction& a) { return (a.sa_flags & SA_SIGINFO) == 0 && a.sa_handler == SIG_DFL; }
bool is_ignored(const struct sigaction& a) { return (a.sa_flags & SA_SIGINFO) == 0 && a.sa_handler == SIG_IGN; }
bool is_own(const struct sigaction& a) { return (a.sa_flags & SA_SIGINFO) == 0 && a.sa_handler == own_handler; }
bool is_own_info(const struct sigaction& a) {
    return (a.sa_flags & SA_SIGINFO) != 0 && a.sa_sigaction == own_info_handler;
}

void set(int sig, void (*handler)(int)) {
    struct sigaction a {};
    a.sa_handler = handler;
    sigemptyset(&a.sa_mask);
    if (sigaction(sig, &a, nullptr) != 0) _exit(99);
}

// A folder of its own under the test's temporary folder, with a file in it.
struct Folder {
    std::string path;
    int fd = -1;
    Folder() {
        std::string pattern = testing::TempDir() + "eqconv-interrupts-XXXXXX";
        path = mkdtemp(pattern.data());
        fd = open(path.c_str(), O_RDONLY | O_DIRECTORY);
    }
    ~Folder() {
        unlinkat(fd, "temporary", 0);
        close(fd);
        rmdir(path.c_str());
    }
    void make_file() const { close(openat(fd, "temporary", O_WRONLY | O_CREAT | O_TRUNC, 0600)); }
    bool has_file() const {
        struct stat s {};
        return fstatat(fd, "temporary", &s, 0) == 0;
    }
};

// Runs `child` in a process of its own; returns its wait status.
template <typename Child>
int in_child(const Child& child) {
    const pid_t pid = fork();
    if (pid == 0) {
        child();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST(InterruptCleanup, TakesDefaultSignalsOnlyAndPutsEveryOneBack) {
    // In a child, so that the test's own process keeps its dispositions.
    const int status = in_child([] {
        set(SIGHUP, SIG_IGN);      // nohup
        set(SIGUSR1, own_handler); // a host program's own handler
        struct sigaction info {};
        info.sa_sigaction = own_info_handler;
        info.sa_flags = SA_SIGINFO;
        sigemptyset(&info.sa_mask);
        sigaction(SIGALRM, &info, nullptr);  // a timer's, with SA_SIGINFO
        set(SIGTERM, SIG_DFL);
        set(SIGXFSZ, SIG_DFL);  // a file-size limit: ignored meanwhile
        {
            const InterruptCleanup cleanup;
            if (!is_ignored(disposition(SIGHUP))) _exit(10);
            if (!is_own(disposition(SIGUSR1))) _exit(11);
            if (!is_own_info(disposition(SIGALRM))) _exit(12);
            if (is_default(disposition(SIGTERM)) || is_ignored(disposition(SIGTERM))) _exit(13);
            if (!is_ignored(disposition(SIGXFSZ))) _exit(14);
            // The handler kept is the one that runs, and the temporary stays.
            const Folder folder;
            folder.make_file();
            const RemovedOnInterrupt registered(folder.fd, "temporary");
            raise(SIGUSR1);
            raise(SIGHUP);
            if (own_handler_ran != 1 || !folder.has_file()) _exit(15);
        }
        if (!is_ignored(disposition(SIGHUP))) _exit(20);
        if (!is_own(disposition(SIGUSR1))) _exit(21);
        if (!is_own_info(disposition(SIGALRM))) _exit(22);
        if (!is_default(disposition(SIGTERM))) _exit(23);
        if (!is_default(disposition(SIGXFSZ))) _exit(24);
    });
    ASSERT_TRUE(WIFEXITED(status)) << "child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10..15: wrong while the clean-up lives, 20..24: not put back";
}

TEST(InterruptCleanup, DefaultSignalRemovesTheTemporaryAndEndsTheRunByIt) {
    for (const int sig : {SIGTERM, SIGINT, SIGPIPE}) {
        const Folder folder;
        folder.make_file();
        const int status = in_child([&] {
            set(sig, SIG_DFL);
            const InterruptCleanup cleanup;
            const RemovedOnInterrupt registered(folder.fd, "temporary");
            raise(sig);
            _exit(1);  // not reached: the signal ends the child
        });
        ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << sig << ": the child ended with status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), sig);
        EXPECT_FALSE(folder.has_file()) << "signal " << sig;
    }
    // Once unregistered, a temporary is no longer the handler's.
    const Folder folder;
    folder.make_file();
    const int status = in_child([&] {
        set(SIGTERM, SIG_DFL);
        const InterruptCleanup cleanup;
        { const RemovedOnInterrupt registered(folder.fd, "temporary"); }
        raise(SIGTERM);
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_TRUE(folder.has_file());
}

}  // namespace
}  // namespace eqconv::process
