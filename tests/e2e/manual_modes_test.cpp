// The four manual modes run through the real program: whole transcripts (the
// menu, each prompt followed by its result record, the final prompt), the line
// that ends a mode, and the end of the console input inside the loop.
//
// Expected positions are the precession examples rounded to F8.3 (1950.0 to
// 2000.0 of (0, 0) is (0.640365, 0.278333); of (359.9, 0) is (0.540364,
// 0.278336); of (90, 89.9) is (160.594808, 89.703718); 1900.0 to 2100.0 of
// (45, 45) is (48.382807, 45.763576)); the elements are the 1950.0 to 2000.0
// example (100, 200, 30) and the shortcut for an inclination of 0, which adds
// 0.69824 to the node.
#include "console_screens.hpp"
#include "program.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eqconv::e2e {
namespace {

const std::string prompt_ra_dec = " α,δ :";
const std::string prompt_epochs = " 変換前の年,変換後の年,α,δ :";
const std::string prompt_elements = " ω,Ω,ｉ :";

struct Line {
    std::string typed;
    std::string result;  // the record shown for it
};

struct ManualRun {
    const char* what;
    std::string answer;
    std::string prompt;
    std::vector<Line> lines;
    std::string last;  // the line that holds no number and ends the run
};

std::string input_of(const ManualRun& m, bool with_last) {
    std::string in = m.answer + "\n";
    for (const Line& l : m.lines) in += l.typed + "\n";
    if (with_last) in += m.last + "\n";
    return in;
}

// The screen up to the prompt that waits for the line after the last one.
std::string transcript(const ManualRun& m) {
    std::string s = menu_screen;
    for (const Line& l : m.lines) s += m.prompt + l.result + "\r\n";
    return s + m.prompt;
}

const std::string at_0_0_to_2000 = "   0.640   0.278";
const std::string at_0_0_to_1950 = " 359.360  -0.278";

const std::vector<ManualRun>& runs() {
    static const std::vector<ManualRun> r = {
        {"1950.0 to 2000.0",
         "1",
         prompt_ra_dec,
         {
             {"0 0", at_0_0_to_2000},
             {"359.9 0", "   0.540   0.278"},
             {"90 89.9", " 160.595  89.704"},
             {"0", at_0_0_to_2000},        // a missing δ is 0.0
             {"0,0,5", at_0_0_to_2000},    // a third number is ignored
             {"quit", at_0_0_to_2000},     // a word converts as zeros
             {"1x 2y", at_0_0_to_2000},
         },
         ""},
        {"2000.0 to 1950.0",
         "11",
         prompt_ra_dec,
         {
             {"0 0", at_0_0_to_1950},
             {"end", at_0_0_to_1950},
         },
         std::string(10, ' ')},
        {"any epoch to any epoch",
         "21",
         prompt_epochs,
         {
             {"1950 2000 0 0", at_0_0_to_2000},
             {"2000 1950 0 0", at_0_0_to_1950},
             {"1950,2000,359.9,0", "   0.540   0.278"},
             {"1900 2100 45 45", "  48.383  45.764"},
             {"1950 1950 -10 20", " 350.000  20.000"},  // equal epochs: α brought into range
             {"1950 2000", at_0_0_to_2000},              // the position is (0, 0)
         },
         // Numbers from column 40 on are not seen.
         std::string(39, ' ') + "1950 2000 0 0"},
        {"orbital elements",
         "2",
         prompt_elements,
         {
             {"100 200 30", "  99.994 200.703  29.994"},
             {"10 20 0", "  10.000  20.698   0.000"},
             {"10 20", "  10.000  20.698   0.000"},        // a missing i is 0.0
             {"quit", "   0.000   0.698   0.000"},
             {"10000 20 0", "********  20.698   0.000"},     // too wide for F8.3
         },
         ""},
    };
    return r;
}

TEST(ManualModes, TranscriptsUntilALineWithoutNumber) {
    for (const ManualRun& m : runs()) {
        SCOPED_TRACE(m.what);
        Sandbox box;
        const auto run = run_eqconv(input_of(m, true), box);
        EXPECT_EQ(run.status, 0);
        // No closing pause and nothing else after the last prompt.
        EXPECT_EQ(sjis_to_utf8(run.out), transcript(m));
    }
}

TEST(ManualModes, EndOfInputInsideTheLoopEndsWithAReport) {
    for (const ManualRun& m : runs()) {
        SCOPED_TRACE(m.what);
        expect_report_after(input_of(m, false), transcript(m), true);
    }
}

// Mode "21" with the epochs 1950 and 2000 is mode "1 ", with 2000 and 1950
// mode "11", for any position.
TEST(ManualModes, AnyEpochModeWithTheFixedEpochs) {
    const std::vector<std::string> positions = {"123.4 12.3", "300.25 -45.5", "0.001 89.999", "180 -90"};
    auto results = [](const std::string& answer, const std::string& prefix,
                      const std::vector<std::string>& lines) {
        std::string in = answer + "\n";
        for (const std::string& p : lines) in += prefix + p + "\n";
        Sandbox box;
        const auto run = run_eqconv(in + "\n", box);
        EXPECT_EQ(run.status, 0);
        // Only the result records: everything after each prompt's colon.
        std::string r;
        for (std::size_t at = run.out.find(" :"); at != std::string::npos; at = run.out.find(" :", at + 2)) {
            const std::size_t end = run.out.find("\r\n", at);
            if (end != std::string::npos) r += run.out.substr(at + 2, end - at) + "|";
        }
        return r;
    };
    const std::string to_2000 = results("1", "", positions);
    const std::string to_1950 = results("11", "", positions);
    ASSERT_FALSE(to_2000.empty());
    EXPECT_EQ(results("21", "1950 2000 ", positions), to_2000);
    EXPECT_EQ(results("21", "2000 1950 ", positions), to_1950);
    EXPECT_NE(to_2000, to_1950);
}

}  // namespace
}  // namespace eqconv::e2e
