// The console of the dialogue: records out with CR LF or without (prompts),
// output shown before every read, typed records in, and the error report.
#include "dialogue/console.hpp"

#include "dialogue/screen_texts.hpp"
#include "eqconv/errors.hpp"
#include "files/layouts.hpp"

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <vector>

namespace eqconv::dialogue {
namespace {

using records::Format;
namespace t = eqconv::texts;

// Console ends that log, in one list, every read, write and flush, so that
// the order of output and input can be checked.
struct Log {
    // Entries are "read", "flush" or "write " followed by the bytes, in call order.
    std::vector<std::string> events;
};

// Plays back a fixed script of typed bytes. It holds the log by reference, so the log must outlive
// it; the same goes for the sink below.
class LogSource final : public ByteSource {
public:
    LogSource(Log& log, std::string bytes) : log_(log), bytes_(std::move(bytes)) {}
    std::size_t read(char* buf, std::size_t n) override {
        // Logged before anything is delivered, so an attempt to read past the end of the script
        // shows up as well.
        log_.events.push_back("read");
        std::size_t k = 0;  // one line at most, as from a keyboard
        while (k < n && pos_ < bytes_.size()) {
            buf[k++] = bytes_[pos_++];
            // The LF is handed over with its line. Since pos_ persists, "1\n 1\n" gives "1\n" on
            // the first call and " 1\n" on the next, and a line longer than n continues in the
            // following call.
            if (buf[k - 1] == '\n') break;
        }
        // Zero once the script is used up, which stands for the end of input.
        return k;
    }

private:
    Log& log_;
    std::string bytes_;
    std::size_t pos_ = 0;
};

class LogSink final : public ByteSink {
public:
    explicit LogSink(Log& log) : log_(log) {}
    void write(std::string_view bytes) override {
        log_.events.push_back("write " + std::string(bytes));
        // Kept without the event tag, so a test can compare the whole output however it was split
        // into writes.
        bytes_.append(bytes);
    }
    void flush() override { log_.events.push_back("flush"); }
    const std::string& bytes() const { return bytes_; }

private:
    Log& log_;
    std::string bytes_;
};

struct ConsoleTest : ::testing::Test {
    Log log;
    // Declared after log because members are built in declaration order and this one binds to it.
    LogSink out{log};
};

TEST_F(ConsoleTest, ListOutputPutsTextsBackToBackInTheChosenEncoding) {
    LogSource in(log, "");
    Console sjis(in, out, t::Encoding::shift_jis);
    sjis.list({t::help_heading_1, files::summary_orbit::label_1950});
    Console utf8(in, out, t::Encoding::utf8);
    utf8.list({t::help_heading_1, files::summary_orbit::label_1950});
    // Both consoles share one sink, so both lines are here. The bracketed part takes 13 columns in
    // each: the UTF-8 line has two more blanks because its two Greek letters count as one column
    // instead of two.
    EXPECT_EQ(out.bytes(), "\x81\x6d 1:\x83\xbf,\x83\xc2 \x81\x6e(1950)\r\n"
                           "［ 1:α,δ   ］(1950)\r\n");  // a blank for each Greek letter
}

TEST_F(ConsoleTest, ListOutputOverTheRecordLimitKeepsCharactersWhole) {
    // 1023 one-byte characters, then one whose bytes would straddle byte 1024.
    static constexpr t::Text head = t::text<u8""
        "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
        "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
        "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
        "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
        "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
        "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
        "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
        "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
        "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
        "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
        "aaaaaaaaaaaaaaaaaaaaaaa"
        "あz">;
    // 1023 + 2 + 1 bytes. With another count of a's the two-byte character would no longer cross
    // the limit and the test would prove nothing.
    static_assert(head.cp932.size() == 1026);
    LogSource in(log, "");
    Console console(in, out, t::Encoding::shift_jis);
    console.list({head});
    // The first record stops at 1023 bytes, one short of the limit, and the two-byte character
    // opens the next.
    EXPECT_EQ(out.bytes(), std::string(1023, 'a') + "\r\n\x82\xa0z\r\n");
}

TEST_F(ConsoleTest, PromptHasNoLineEndAndRecordsHaveCrLf) {
    LogSource in(log, "");
    Console console(in, out, t::Encoding::shift_jis);
    console.write(Format::parse("(A,$)"), {console.bytes(t::prompt_ra_dec)});
    // The prompt left its line open, so this empty record only supplies the missing CR LF; no
    // blank line appears.
    console.write(Format::parse("()"));
    // 1X and a width of 8 put four blanks before 5.000. The value -0.0004 rounds to zero and is
    // expected without a minus sign.
    console.write(Format::parse("(1X,2F8.3)"), {5.0, -0.0004});
    EXPECT_EQ(out.bytes(), " \x83\xbf,\x83\xc2 :\r\n    5.000   0.000\r\n");
}

TEST_F(ConsoleTest, OutputIsShownBeforeEachRead) {
    LogSource keyboard(log, "1\n 1\n");
    Console console(keyboard, out, t::Encoding::shift_jis);
    std::array<char, 2> answer{'#', '#'};
    for (std::string_view expected : {"1 ", " 1"}) {
        console.write(Format::parse("('answer:',$)"));
        // Dropping the prompt's own events makes the first entry below the first thing the read
        // does.
        log.events.clear();
        console.read(Format::parse("(A2)"), {std::span<char>(answer)});
        // The one-byte reply is filled with a blank to the width of A2, while a typed leading
        // blank is kept.
        EXPECT_EQ(std::string_view(answer.data(), 2), expected);
        ASSERT_FALSE(log.events.empty());
        EXPECT_EQ(log.events.front(), "flush") << "the prompt must be visible before the read waits";
    }
}

TEST_F(ConsoleTest, TypedRecordsKnowWhetherTheyWereCut) {
    // A line of exactly 1024 bytes is whole; one byte more and it was cut.
    const std::string exact(1024, 'n');
    // The third line is 1022 + 2 blanks = 1024 bytes once CR LF is taken off, so neither the CR
    // counts towards the limit nor are trailing blanks dropped.
    LogSource keyboard(log, exact + "\n" + exact + "x\n" + std::string(1022, 'b') + "  \r\n");
    Console console(keyboard, out, t::Encoding::shift_jis);
    Console::Typed r = console.read_record();
    EXPECT_EQ(r.bytes, exact);
    EXPECT_FALSE(r.cut);
    r = console.read_record();
    EXPECT_EQ(r.bytes, exact);
    EXPECT_TRUE(r.cut);
    // Getting the third line here shows that the surplus "x" was discarded and did not become a
    // record of its own.
    r = console.read_record();
    EXPECT_EQ(r.bytes.size(), 1024u);
    EXPECT_FALSE(r.cut);
}

TEST_F(ConsoleTest, EndOfInputIsAnError) {
    LogSource keyboard(log, "last\n");
    Console console(keyboard, out, t::Encoding::shift_jis);
    EXPECT_EQ(console.read_record().bytes, "last");
    // The last line is still delivered normally; only the read after it, when the source returns
    // 0, throws.
    EXPECT_THROW(console.read_record(), Error);
}

TEST_F(ConsoleTest, ReportComesAfterHeldBackOutputOnALineOfItsOwn) {
    LogSource in(log, "");
    Console console(in, out, t::Encoding::shift_jis);
    console.write(Format::parse("('before')"));
    console.write(Format::parse("('prompt:',$)"));
    console.report("eqconv: end of input on the console");
    // The first record already ended its line and gets no extra CR LF; the open prompt line is
    // closed before the report.
    EXPECT_EQ(out.bytes(), "before\r\nprompt:\r\neqconv: end of input on the console\r\n");
    // Ending on a flush means the report is visible even if the program stops right after it.
    EXPECT_EQ(log.events.back(), "flush");
}

}  // namespace
}  // namespace eqconv::dialogue
