// The program on a pseudo-terminal, as a person at a keyboard sees it: each
// prompt is on the screen before the program waits for the reply, the typed
// reply is echoed on the prompt's line, and what follows starts a new line.
// The screens are in the encoding of the terminal's locale: UTF-8 for a
// UTF-8 locale, Shift-JIS for any other, unless --encoding says otherwise.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <vector>
#include <unistd.h>

namespace {

// " α,δ :" in code page 932.
const std::string prompt_ra_dec("\x20\x83\xbf\x2c\x83\xc2\x20\x3a", 8);

// A locale that is not UTF-8, and one that is (Debian has C.UTF-8 always).
const char* const plain_locale = "C";
const char* const utf8_locale = "C.UTF-8";

class Terminal {
public:
    // The program with `args`, its locale set by LC_ALL.
    explicit Terminal(const char* locale = plain_locale, std::vector<std::string> args = {}) {
        pid_ = forkpty(&fd_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            setenv("LC_ALL", locale, 1);
            std::vector<char*> argv{const_cast<char*>(EQCONV_EXE)};
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(EQCONV_EXE, argv.data());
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

// The first menu line, whose Japanese shows the encoding (in UTF-8 with a
// blank for each Greek letter, which a UTF-8 terminal shows one column wide).
const std::string menu_utf8 = "1950-->2000変換   1:α,δ    2:ω,Ω,ｉ    3:要約軌道ﾌｧｲﾙ   4:WQF data file\n";
const std::string menu_sjis = "1950-->2000\x95\xcf\x8a\xb7   1:\x83\xbf,\x83\xc2  2:\x83\xd6,\x83\xb6,\x82\x89  "
                              "3:\x97\x76\x96\xf1\x8b\x4f\x93\xb9\xcc\xa7\xb2\xd9   4:WQF data file\n";

TEST(Terminal, ScreensFollowTheLocaleUnlessAnEncodingIsGiven) {
    static_assert(sizeof("α") == 3, "string literals must be encoded in UTF-8");
    const struct {
        const char* what;
        const char* locale;
        std::vector<std::string> args;
        const std::string& menu;
    } cases[] = {
        {"a UTF-8 locale", utf8_locale, {}, menu_utf8},
        // A locale that is not installed still names what the terminal shows.
        {"a UTF-8 locale not installed", "ja_JP.UTF-8", {}, menu_utf8},
        {"another locale", plain_locale, {}, menu_sjis},
        {"Shift-JIS asked for", utf8_locale, {"--encoding=shift_jis"}, menu_sjis},
        {"UTF-8 asked for", plain_locale, {"--encoding", "utf-8"}, menu_utf8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Terminal t(c.locale, c.args);
        ASSERT_TRUE(t.started());
        EXPECT_TRUE(t.comes_next(c.menu));
        t.type("\x04");  // the end-of-file key: a report and the end
    }
}

}  // namespace
