// What the console tests expect on the screen, as readable UTF-8 with the
// program's CR LF line ends: the menu, the prompts, and the shape of an error
// report.
#pragma once

#include "program.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace eqconv::e2e {

static_assert(sizeof("α") == 3, "string literals must be encoded in UTF-8");

// The three menu records: two texts back to back, 71 bytes, then CR LF.
inline const std::string menu_screen =
    "1950-->2000変換   1:α,δ  2:ω,Ω,ｉ  3:要約軌道ﾌｧｲﾙ   4:WQF data file\r\n"
    "2000-->1950変換  11:α,δ" + std::string(30, ' ') + "14:WQF data file\r\n"
    "任意-->任意変換  21:α,δ  ?:説明" + std::string(22, ' ') + "2013.02.02 ZOKAT\r\n";

// The same on a UTF-8 terminal, where alpha, delta, omega and Omega take one
// column instead of two: a blank for each in the next run of blanks, so
// that every column stands where it stands in Shift-JIS.
inline const std::string menu_terminal_screen =
    "1950-->2000変換   1:α,δ    2:ω,Ω,ｉ    3:要約軌道ﾌｧｲﾙ   4:WQF data file\r\n"
    "2000-->1950変換  11:α,δ" + std::string(32, ' ') + "14:WQF data file\r\n"
    "任意-->任意変換  21:α,δ    ?:説明" + std::string(22, ' ') + "2013.02.02 ZOKAT\r\n";

inline const std::string closing_prompt = " Enterで終わり :";
inline const std::string continue_prompt = " Enterで続き :";

// `rest` is what the program wrote after the last thing expected: exactly one
// error report record, a line of its own starting with "eqconv: ".  After a
// prompt the report starts on a new line.
inline ::testing::AssertionResult is_report(std::string_view rest, bool after_prompt) {
    std::string_view r = rest;
    if (after_prompt) {
        if (r.substr(0, 2) != "\r\n") return ::testing::AssertionFailure() << "no line end after the prompt: " << rest;
        r.remove_prefix(2);
    }
    if (r.substr(0, 8) != "eqconv: ") return ::testing::AssertionFailure() << "not a report: " << rest;
    if (r.size() < 10 || r.substr(r.size() - 2) != "\r\n")
        return ::testing::AssertionFailure() << "report without CR LF: " << rest;
    if (r.substr(0, r.size() - 2).find_first_of("\r\n") != std::string_view::npos)
        return ::testing::AssertionFailure() << "more than one line: " << rest;
    return ::testing::AssertionSuccess();
}

// Runs the program on `input`, which ends while the program waits at a
// console read: the screen up to that read is `shown` (readable UTF-8), a
// report follows, and the exit status is 1.
inline void expect_report_after(const std::string& input, const std::string& shown, bool after_prompt) {
    Sandbox box;
    const auto run = run_eqconv(input, box);
    EXPECT_EQ(run.status, 1);
    const std::string out = sjis_to_utf8(run.out);
    ASSERT_EQ(out.substr(0, shown.size()), shown);
    EXPECT_TRUE(is_report(std::string_view(out).substr(shown.size()), after_prompt));
}

}  // namespace eqconv::e2e
