// The menu and its dispatch, run through the real program: the three menu
// records, answers that name no mode, the two-byte answer, and the end of the
// console input at the menu and at the closing pause.
#include "console_screens.hpp"
#include "program.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eqconv::e2e {
namespace {

TEST(Menu, ThreeRecordsOf71BytesFromColumn1) {
    Sandbox box;
    const auto run = run_eqconv("\n\n", box);
    ASSERT_EQ(run.status, 0);
    std::string_view rest = run.out;
    std::string shown;
    for (int line = 1; line <= 3; ++line) {
        SCOPED_TRACE(line);
        const std::size_t end = rest.find("\r\n");
        ASSERT_NE(end, std::string_view::npos);
        EXPECT_EQ(end, 71u);
        shown += sjis_to_utf8(rest.substr(0, end + 2));
        rest.remove_prefix(end + 2);
    }
    EXPECT_EQ(shown, menu_screen);
}

// An answer outside the dispatch table is not rejected: the closing pause
// follows, whatever is typed there is ignored, and the run ends with status 0.
TEST(Menu, AnswersThatNameNoModeEndThroughTheClosingPause) {
    const struct {
        const char* what;
        std::string answer;
        std::string at_pause;
    } cases[] = {
        {"unknown digit", "5", ""},
        {"41 is not 14", "41", ""},
        {"blank before the digit", " 1", ""},
        {"only Enter: two blanks", "", ""},
        {"full-width question mark", "\x81\x48", ""},
        {"question mark not followed by a blank", "?1", ""},
        {"lower-case letter", "q", "quit"},
        {"text at the pause longer than its 20 bytes", "5", std::string(50, 'x')},
        {"a line at the pause longer than a record", "5", std::string(3000, 'y')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sandbox box;
        const auto run = run_eqconv(c.answer + "\n" + c.at_pause + "\n", box);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(sjis_to_utf8(run.out), menu_screen + closing_prompt);
    }
}

// Only the first two bytes of the answer are read; a one-byte answer is
// filled with a blank.
TEST(Menu, TheAnswerIsTheFirstTwoBytes) {
    const std::string to_1950 = " α,δ : 359.360  -0.278\r\n α,δ :";  // mode "11" on 0 0
    const std::string to_2000 = " α,δ :   0.640   0.278\r\n α,δ :";  // mode "1 " on 0 0
    const struct {
        std::string answer;
        std::string shown;
    } cases[] = {
        {"11", to_1950}, {"111", to_1950}, {"11 and more", to_1950}, {"1", to_2000}, {"1 1", to_2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Sandbox box;
        const auto run = run_eqconv(c.answer + "\n0 0\n\n", box);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(sjis_to_utf8(run.out), menu_screen + c.shown);
    }
}

// The console reads have no end-of-file branch: an exhausted standard input
// ends the run with a one-line report and status 1.
TEST(Menu, EndOfInputEndsWithAReport) {
    const struct {
        const char* what;
        std::string input;
        std::string shown;  // before the report
        bool after_prompt;
    } cases[] = {
        {"at the menu read", "", menu_screen, false},
        {"at the closing pause", "5\n", menu_screen + closing_prompt, true},
        {"answer without line end, then the pause", "5", menu_screen + closing_prompt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expect_report_after(c.input, c.shown, c.after_prompt);
    }
}

// Through a pipe or into a file the screens stay Shift-JIS, whatever the
// locale, so that scripts get the bytes they always got; --encoding chooses.
// Files are never re-encoded: the marker stays Shift-JIS.  (A terminal with
// a UTF-8 locale is tested on a pseudo-terminal, tests/dialogue.)
TEST(Menu, ScreensInShiftJisUnlessAnotherEncodingIsAsked) {
    const std::string utf8_screen = menu_terminal_screen + closing_prompt;
    const std::string sjis_screen = utf8_to_sjis(menu_screen + closing_prompt);
    const struct {
        std::vector<std::string> args;
        const std::string& screen;
    } cases[] = {
        {{}, sjis_screen},
        {{"--encoding=shift_jis"}, sjis_screen},
        {{"--encoding=utf-8"}, utf8_screen},
        {{"--encoding", "utf-8"}, utf8_screen},
        // The other names of the two, in any case.
        {{"--encoding=UTF8"}, utf8_screen},
        {{"--encoding=sjis"}, sjis_screen},
        {{"--encoding=CP932"}, sjis_screen},
        {{"--encoding=Shift-JIS"}, sjis_screen},
        {{"--encoding=windows-31j"}, sjis_screen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "no option" : c.args.back());
        Sandbox box;
        const auto run = run_eqconv(c.args, "\n\n", box, {"LC_ALL=C.UTF-8"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, c.screen);
    }
    Sandbox box;
    box.write("in.dat", "\r\n");
    const auto run = run_eqconv({"--encoding=utf-8"}, "4\nin.dat\nout.dat\n", box);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(box.read("out.dat"), std::string(55, ' ') + utf8_to_sjis("[1950.0→2000.0 変換済]") + "\r\n");
}

}  // namespace
}  // namespace eqconv::e2e
