// The file modes of the dialogue (3, 4, 14) and the commands summary and
// wqf, which convert in blocks, against the conversion one line at a time
// run here: generated files of 12,000 lines give the same output file and
// the same stream, and a refused line after 0, 1, a block less one, a
// block, a block and one, and 5000 good lines leaves the same bytes on the
// stream before the same report.
#include "program.hpp"

#include "files/converters.hpp"
#include "files/generated_files.hpp"

#include "eqconv/errors.hpp"
#include "eqconv/streams.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eqconv::e2e {
namespace {

struct Kind {
    const char* what;
    const char* answer;  // of the dialogue
    std::vector<std::string> command;
    bool summary;
    WqfDirection direction;
};

const Kind kinds[] = {
    {"summary orbit file", "3", {"summary"}, true, WqfDirection::to_2000},
    {"WQF to 2000", "4", {"wqf", "--to", "2000"}, false, WqfDirection::to_2000},
    {"WQF to 1950", "14", {"wqf", "--to=1950"}, false, WqfDirection::to_1950},
};

struct Reference {
    std::string bytes;    // written before the end or the refusal
    std::string refusal;  // empty: none
};

// One line at a time, with the checks of the dialogue or of the commands.
Reference one_line_at_a_time(const Kind& kind, const std::string& input, files::Checks checks) {
    StringSource in(input);
    StringSink out;
    Reference r;
    const std::string source = "input file \"in.dat\"";
    try {
        if (kind.summary)
            files::convert_stream(in, out, files::SummaryOrbitConverter(checks), source, "in.dat",
                                  files::Turning::line_by_line);
        else
            files::convert_stream(in, out, files::WqfConverter(WqfOptions{kind.direction, false}, checks), source,
                                  "in.dat", files::Turning::line_by_line);
    } catch (const Error& e) {
        r.refusal = e.what();
    }
    r.bytes = out.bytes();
    return r;
}

std::string input_of(const Kind& kind, std::size_t lines, std::uint64_t seed) {
    return kind.summary ? test_files::generated_summary(lines, seed) : test_files::generated_wqf(lines, seed);
}

TEST(FileBlocks, GeneratedFilesThroughTheDialogueAndTheCommands) {
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        const std::string input = input_of(kind, 12000, 21);
        Sandbox box;
        box.write("in.dat", input);
        const auto dialogue = run_eqconv(std::string(kind.answer) + "\nin.dat\nout.dat\n", box);
        EXPECT_EQ(dialogue.status, 0);
        const Reference expected = one_line_at_a_time(kind, input, files::dialogue_checks);
        ASSERT_EQ(expected.refusal, "");
        EXPECT_TRUE(box.read("out.dat") == expected.bytes);
        std::vector<std::string> args = kind.command;
        args.insert(args.end(), {"-q", "in.dat"});
        const auto command = run_eqconv(args, "", box);
        EXPECT_EQ(command.status, 0) << command.err;
        EXPECT_TRUE(command.out == one_line_at_a_time(kind, input, files::strict_checks).bytes);
    }
}

TEST(FileBlocks, ARefusedLineAfterTheSameBytes) {
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        const std::string good = input_of(kind, 6000, 22);
        const std::vector<std::string> bad = kind.summary ? test_files::summary_bad_lines()
                                                          : test_files::wqf_bad_lines();
        for (const std::size_t before : {0, 1, 1023, 1024, 1025, 5000}) {
            SCOPED_TRACE(before);
            for (const std::string& line : bad) {
                const std::string input = test_files::first_lines(good, before) + line + good;
                Sandbox box;
                box.write("in.dat", input);
                std::vector<std::string> args = kind.command;
                args.insert(args.end(), {"-q", "-o", "-", "in.dat"});
                const auto command = run_eqconv(args, "", box);
                const Reference expected = one_line_at_a_time(kind, input, files::strict_checks);
                EXPECT_TRUE(command.out == expected.bytes) << command.out.size() << " " << expected.bytes.size();
                if (expected.refusal.empty()) {
                    EXPECT_EQ(command.status, 0) << command.err;
                } else {
                    EXPECT_EQ(command.status, 1);
                    EXPECT_NE(command.err.find(expected.refusal), std::string::npos) << command.err;
                }
            }
        }
    }
}

}  // namespace
}  // namespace eqconv::e2e
