// The explanation screens run through the real program.  The whole screen is
// compared with golden/explanation.txt: the menu, the three screens, the two
// " Enterで続き :" pauses (the next record follows on the same line, since
// standard input is not echoed) and the closing " Enterで終わり :", after
// which the file ends without a line end.  The file is UTF-8 with LF line
// ends; the program writes code page 932 with CR LF.
#include "console_screens.hpp"
#include "program.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace eqconv::e2e {
namespace {

std::string golden() {
    std::ifstream f(GOLDEN_DIR "/explanation.txt", std::ios::binary);
    EXPECT_TRUE(f) << "cannot read " GOLDEN_DIR "/explanation.txt";
    return std::string(std::istreambuf_iterator<char>(f), {});
}

std::size_t count(std::string_view s, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = s.find(what); at != std::string_view::npos; at = s.find(what, at + what.size())) ++n;
    return n;
}

// Every pause continues on Enter alone and on any typed text, however long;
// the answer line itself is read for its first two bytes only.
TEST(Explanation, ScreensMatchTheGoldenTranscript) {
    const std::string expected = golden();
    ASSERT_FALSE(expected.empty());
    const struct {
        const char* what;
        std::string input;
    } cases[] = {
        {"Enter at every pause", "?\n\n\n\n"},
        {"text typed at the pauses", "?\n" "next\n" + std::string(25, 'x') + "\n" + std::string(2000, 'z') + "\n"},
        {"more text on the answer line", "? please\n\n\n\n"},
        {"CR LF typed", "?\r\n\r\n\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sandbox box;
        const auto run = run_eqconv(c.input, box);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(count(run.out, "\n"), count(run.out, "\r\n")) << "every line ends in CR LF";
        EXPECT_EQ(count(run.out, "\r"), count(run.out, "\r\n"));
        EXPECT_EQ(sjis_to_utf8(screen(run.out)), expected);
    }
}

// On an 80-column console no line wraps: text records are at most 78 bytes,
// each rule line 79 bytes, and the header rule ends in its date stamp in columns
// 64 to 79.  Lengths are bytes of the program's output, before any decoding.
TEST(Explanation, RecordLengthsInBytes) {
    Sandbox box;
    const auto run = run_eqconv("?\n\n\n\n", box);
    ASSERT_EQ(run.status, 0);
    const std::string pause = utf8_to_sjis(continue_prompt);
    const std::string rule = " " + std::string(78, '-');
    const std::string header_rule = " " + std::string(62, '-') + "2013.02.02 ZOKAT";

    std::vector<std::string> records;
    std::string_view rest = run.out;
    for (std::size_t end = rest.find("\r\n"); end != std::string_view::npos; end = rest.find("\r\n")) {
        std::string record(rest.substr(0, end));
        // A pause is written without line end: the next record follows it.
        if (record.compare(0, pause.size(), pause) == 0) record.erase(0, pause.size());
        records.push_back(record);
        rest.remove_prefix(end + 2);
    }
    EXPECT_EQ(rest, utf8_to_sjis(closing_prompt)) << "the run ends behind the closing prompt";
    ASSERT_EQ(records.size(), 3u + 44u) << "the menu and the 44 records of the screens";

    std::size_t rules = 0;
    for (std::size_t i = 3; i < records.size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i - 2) + ": " + sjis_to_utf8(records[i]));
        const std::string& r = records[i];
        if (r.compare(0, 2, " -") == 0) {
            EXPECT_EQ(r.size(), 79u);
            EXPECT_EQ(r, i == 3 ? header_rule : rule);
            ++rules;
        } else {
            EXPECT_LE(r.size(), 78u);
        }
    }
    EXPECT_EQ(rules, 6u);
    EXPECT_EQ(records[3].substr(63), "2013.02.02 ZOKAT");
}

// The pauses read without an end-of-file branch: standard input that ends at
// a pause ends the run there with a report and status 1.
TEST(Explanation, EndOfInputAtAPause) {
    const std::string expected = golden();
    auto crlf = [](const std::string& s) {
        std::string out;
        for (char ch : s) out += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        return out;
    };
    const struct {
        const char* what;
        std::string input;
        std::string shown;  // the screen up to the pause that meets the end
    } cases[] = {
        {"first pause", "?\n", crlf(expected.substr(0, expected.find(continue_prompt) + continue_prompt.size()))},
        {"second pause", "?\n\n",
         crlf(expected.substr(0, expected.rfind(continue_prompt) + continue_prompt.size()))},
        {"closing pause", "?\n\n\n", crlf(expected)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expect_report_after(c.input, c.shown, true);
    }
}

}  // namespace
}  // namespace eqconv::e2e
