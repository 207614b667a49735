// The program on a pseudo-terminal, as a person at a keyboard sees it: each
// prompt is on the screen before the program waits for the reply, the typed
// reply is echoed on the prompt's line, and what follows starts a new line.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// " α,δ :" in code page 932.
const std::string prompt_ra_dec("\x20\x83\xbf\x2c\x83\xc2\x20\x3a", 8);

class Terminal {
public:
    Terminal() {
        pid_ = forkpty(&fd_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            execl(EQCONV_EXE, EQCONV_EXE, static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Terminal() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0) close(fd_);
    }
    bool started() const { return pid_ > 0; }

    // Reads until `text` has appeared on the screen, or the time is up.
    bool wait_for(const std::string& text, int ms = 5000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (screen_.find(text, seen_) == std::string::npos) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !read_some(static_cast<int>(left.count()))) return false;
        }
        last_ = screen_.find(text, seen_);
        seen_ = last_ + text.size();
        return true;
    }
    // Waits for `text` and tells whether it came right after what was
    // waited for before, with nothing between.
    bool comes_next(const std::string& text) {
        std::size_t from = seen_;
        return wait_for(text) && last_ == from;
    }
    // True when the program writes nothing more within `ms`: it waits.
    bool quiet_for(int ms) {
        std::size_t before = screen_.size();
        read_some(ms);
        return screen_.size() == before;
    }
    void type(const std::string& keys) { ASSERT_EQ(write(fd_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size())); }
    // The bytes shown since the last text waited for.
    std::string rest() const { return screen_.substr(seen_); }
    int exit_status() {
        int status = 0;
        while (read_some(2000)) {
        }
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    bool read_some(int ms) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return false;
        char buf[4096];
        ssize_t n = read(fd_, buf, sizeof buf);
        if (n <= 0) return false;
        // Carriage returns only move the cursor; lines are told by LF.
        for (ssize_t i = 0; i < n; ++i)
            if (buf[i] != '\r') screen_.push_back(buf[i]);
        return true;
    }
    int fd_ = -1;
    pid_t pid_ = -1;
    std::string screen_;
    std::size_t seen_ = 0;
    std::size_t last_ = 0;
};

TEST(Terminal, PromptsAreShownBeforeEachReadAndRepliesEchoOnTheirLine) {
    Terminal t;
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.wait_for("2013.02.02 ZOKAT\n")) << "the menu is on the screen before the answer is read";
    EXPECT_TRUE(t.quiet_for(300)) << "the program waits for the answer";

    t.type("1\r");
    ASSERT_TRUE(t.comes_next("1\n")) << "the answer is echoed";
    ASSERT_TRUE(t.comes_next(prompt_ra_dec)) << "the prompt is shown before the line is read";
    EXPECT_TRUE(t.quiet_for(300));
    EXPECT_EQ(t.rest(), "") << "the cursor waits behind the colon";

    t.type("123.4 12.3\r");
    ASSERT_TRUE(t.comes_next("123.4 12.3\n")) << "the reply is echoed on the prompt's line";
    ASSERT_TRUE(t.comes_next(" 124.090  12.145\n")) << "the result starts on a new line";
    ASSERT_TRUE(t.comes_next(prompt_ra_dec)) << "and the prompt comes again";

    t.type("\r");
    EXPECT_EQ(t.exit_status(), 0);
}

TEST(Terminal, EndOfFileKeyAtTheMenuEndsWithAReport) {
    Terminal t;
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.wait_for("2013.02.02 ZOKAT\n"));
    t.type("\x04");  // the end-of-file key
    ASSERT_TRUE(t.wait_for("eqconv: "));
    EXPECT_EQ(t.exit_status(), 1);
}

}  // namespace
