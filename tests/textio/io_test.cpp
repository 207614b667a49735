// The units: console records and prompts, files opened OLD and NEW, closed
// with DELETE, read to their end and completed at the end of the run.  Files
// live in a fresh temporary directory per test.

#include "textio/error.hpp"
#include "textio/format.hpp"
#include "textio/io.hpp"
#include "textio/stream.hpp"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace eqconv::textio;

// Console ends that log, in one list, every read, write and flush, so that
// the order of output and input can be checked.
struct Log {
    // One shared list for source and sink, since separate lists could not show whether a flush
    // came before a read.
    std::vector<std::string> events;
};

// Hands out a fixed byte string one line per call. "1\n 1\n" read through a large buffer gives 2
// bytes, then 3, then 0, and 0 stands for the end of input.
class LogSource final : public ByteSource {
public:
    LogSource(Log& log, std::string bytes) : log_(log), bytes_(std::move(bytes)) {}
    std::size_t read(char* buf, std::size_t n) override {
        log_.events.push_back("read");
        std::size_t k = 0;  // one line at most, as from a keyboard
        // A line longer than n is not lost: pos_ stops where the buffer filled up and the next
        // call goes on from there.
        while (k < n && pos_ < bytes_.size()) {
            buf[k++] = bytes_[pos_++];
            if (buf[k - 1] == '\n') break;
        }
        return k;
    }

private:
    Log& log_;
    std::string bytes_;
    std::size_t pos_ = 0;
};

// Keeps the output twice: as events, for checks of order, and joined in bytes_, for checks of
// content that should not depend on how the output was split into writes.
class LogSink final : public ByteSink {
public:
    explicit LogSink(Log& log) : log_(log) {}
    void write(std::string_view bytes) override {
        // The view is copied into a string because the log outlives the call that passed it.
        log_.events.push_back("write " + std::string(bytes));
        bytes_.append(bytes);
    }
    void flush() override { log_.events.push_back("flush"); }
    const std::string& bytes() const { return bytes_; }

private:
    Log& log_;
    std::string bytes_;
};

// Binary mode keeps CR LF visible to the comparisons. A file that cannot be opened gives an empty
// string, so compare with non-empty contents when the file's existence matters.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces any earlier contents. The stream is closed on return, so the bytes are in the file
// before an Io opens it.
void spit(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class IoTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "eqconv-textio-XXXXXX").string();
        // mkdtemp overwrites the X's in place, which is why tmpl is a mutable string and dir is
        // taken from it only afterwards. If this assertion fails, gtest skips the test body.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        // The error_code overload does not throw, so a failed cleanup does not fail the test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string path(std::string_view name) const { return (dir / name).string(); }

    fs::path dir;
    // Declared before the console ends because both hold a reference to it; members are built in
    // this order and destroyed in reverse.
    Log log;
    LogSource console_in{log, ""};
    LogSink console_out{log};
};

// ---- Console -------------------------------------------------------------

TEST_F(IoTest, ListOutputPutsTextsBackToBack) {
    Io io(console_in, console_out);
    io.list({"ab ", "cd"});
    // The empty text adds nothing, not even a separator.
    io.list({"\x83\xbf", "", "x"});
    EXPECT_EQ(console_out.bytes(), "ab cd\r\n\x83\xbfx\r\n");
}

TEST_F(IoTest, ListOutputOverTheRecordLimitKeepsTwoByteCharactersWhole) {
    Io io(console_in, console_out);
    // The two-byte character would take bytes 1024 and 1025. The record therefore ends after 1023
    // bytes, and the character opens the next one, followed by z.
    const std::string head(1023, 'a');
    io.list({head, "\x82\xa0", "z"});  // the two-byte character would straddle byte 1024
    EXPECT_EQ(console_out.bytes(), head + "\r\n\x82\xa0z\r\n");
}

TEST_F(IoTest, PromptHasNoLineEndAndRecordsHaveCrLf) {
    Io io(console_in, console_out);
    // The comma and colon inside the quotes are text, while the $ outside them holds back the line
    // end. The empty format that follows supplies the single CR LF expected after the prompt.
    io.write(Unit::console, Format::parse("(' \x83\xbf,\x83\xc2 :',$)"));
    io.write(Unit::console, Format::parse("()"));
    // 1X gives one blank and F8.3 right-justifies 5.000 in eight columns, so four blanks come
    // first. -0.0004 rounds to zero and must appear without a minus sign.
    io.write(Unit::console, Format::parse("(1X,2F8.3)"), {5.0, -0.0004});
    EXPECT_EQ(console_out.bytes(), " \x83\xbf,\x83\xc2 :\r\n    5.000   0.000\r\n");
}

TEST_F(IoTest, ConsoleOutputIsFlushedBeforeEachRead) {
    LogSource keyboard(log, "1\n 1\n");
    Io io(keyboard, console_out);
    // Filled with a character that is not in the input, so the blank in "1 " can only come from
    // the read padding a short record.
    std::array<char, 2> answer{'#', '#'};
    for (std::string_view expected : {"1 ", " 1"}) {
        io.write(Unit::console, Format::parse("('answer:',$)"));
        // Drops the events of the prompt itself, so the first one left belongs to the read call.
        log.events.clear();
        ASSERT_TRUE(io.read(Unit::console, Format::parse("(A2)"), {std::span<char>(answer)}));
        EXPECT_EQ(std::string_view(answer.data(), 2), expected);
        ASSERT_FALSE(log.events.empty());
        EXPECT_EQ(log.events.front(), "flush") << "the prompt must be visible before the read waits";
    }
    EXPECT_EQ(io.records_read(Unit::console), 2);
}

TEST_F(IoTest, EndOfConsoleInputIsAnError) {
    LogSource keyboard(log, "last\n");
    Io io(keyboard, console_out);
    std::string_view record;
    EXPECT_TRUE(io.read_record(Unit::console, record));
    EXPECT_EQ(record, "last");
    // Without an AtEnd argument the end of input raises IoError instead of returning false.
    EXPECT_THROW(io.read_record(Unit::console, record), IoError);
}

TEST_F(IoTest, ReportComesAfterHeldBackOutput) {
    Io io(console_in, console_out);
    io.write(Unit::console, Format::parse("('before')"));
    io.report("end of input on the console");
    EXPECT_EQ(console_out.bytes(), "before\r\nend of input on the console\r\n");
    // The report must be pushed out at once, not left waiting for a later flush.
    EXPECT_EQ(log.events.back(), "flush");
}

// ---- Opening and closing ---------------------------------------------------

TEST_F(IoTest, OpenOldOfAMissingFile) {
    Io io(console_in, console_out);
    const std::string missing = path("missing.txt");
    // A try block instead of EXPECT_THROW, because the message is checked too: it has to name the
    // file and say what went wrong.
    try {
        io.open_old(Unit::input, missing);
        FAIL() << "no error";
    } catch (const IoError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(missing), std::string::npos) << what;
        EXPECT_NE(what.find("not found"), std::string::npos) << what;
    }
    int status = 0;
    io.open_old(Unit::output, missing, status);
    EXPECT_GT(status, 0);
    EXPECT_EQ(io.name(Unit::output), "");
    std::string_view record;
    // AtEnd::branch covers only the end of a file; reading an unconnected unit still throws.
    EXPECT_THROW(io.read_record(Unit::output, record, AtEnd::branch), IoError) << "unit left unconnected";
}

TEST_F(IoTest, OpenOldOfADirectoryFails) {
    Io io(console_in, console_out);
    // A directory does exist, so a test for existence alone would not be enough to reject it.
    EXPECT_THROW(io.open_old(Unit::input, dir.string()), IoError);
    int status = 0;
    io.open_old(Unit::input, dir.string(), status);
    EXPECT_GT(status, 0);
}

// With a status variable nothing ends the run: 0 on success, negative at end
// of file, positive on an error, and the unit of a failed open unconnected.
TEST_F(IoTest, StatusVariablesInsteadOfErrors) {
    Io io(console_in, console_out);
    spit(path("in.txt"), "12\nxx\n");
    spit(path("taken.txt"), "keep me\r\n");
    int status = 99;
    io.open_new(Unit::output, path("taken.txt"), status);
    EXPECT_GT(status, 0);
    EXPECT_EQ(slurp(path("taken.txt")), "keep me\r\n");
    EXPECT_THROW(io.write(Unit::output, Format::parse("('x')")), IoError) << "unit left unconnected";
    io.open_new(Unit::output, path("new.txt"), status);
    EXPECT_EQ(status, 0);

    io.open_old(Unit::input, path("in.txt"), status);
    ASSERT_EQ(status, 0);
    const Format i2 = Format::parse("(I2)");
    std::int32_t value = -1;
    io.read(Unit::input, i2, {value}, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(value, 12);
    // The failed read still uses up its record: the next read meets the end of the file, not xx
    // again.
    io.read(Unit::input, i2, {value}, status);
    EXPECT_GT(status, 0) << "xx is not a number";
    EXPECT_EQ(value, 12) << "the item keeps its value";
    io.read(Unit::input, i2, {value}, status);
    EXPECT_LT(status, 0) << "end of file";
    EXPECT_EQ(value, 12);
}

TEST_F(IoTest, OpenNewNeverTouchesAnExistingFile) {
    Io io(console_in, console_out);
    spit(path("out.txt"), "keep me\r\n");
    EXPECT_THROW(io.open_new(Unit::output, path("out.txt")), IoError);
    EXPECT_EQ(slurp(path("out.txt")), "keep me\r\n");
    // Here the file is absent but so is its directory, and the open has to fail all the same.
    EXPECT_THROW(io.open_new(Unit::output, path("no-such-dir/out.txt")), IoError);
    EXPECT_THROW(io.write(Unit::output, Format::parse("('x')")), IoError) << "unit left unconnected";
}

// The program replaces an output file by testing it with OLD and a status,
// closing it with DELETE, and creating it anew.
TEST_F(IoTest, ReplacingAnOutputFile) {
    const std::string out = path("out.txt");
    spit(out, "old contents\r\n");
    {
        Io io(console_in, console_out);
        // Starts nonzero so that the 0 checked below must have been set by the open.
        int status = -1;
        io.open_old(Unit::output, out, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(io.name(Unit::output), out);
        // The file has to be gone as soon as this returns, because open_new refuses a name that
        // exists.
        io.close_delete(Unit::output);
        EXPECT_FALSE(fs::exists(out));
        EXPECT_EQ(io.name(Unit::output), "");
        io.close_delete(Unit::output);  // not connected: nothing happens
        io.open_new(Unit::output, out);
        io.write(Unit::output, Format::parse("('new')"));
        io.finish();
    }
    EXPECT_EQ(slurp(out), "new\r\n");
}

// ---- Files -----------------------------------------------------------------

TEST_F(IoTest, FileRecordsEndInCrLfAndAreCompleteAfterFinish) {
    const std::string out = path("out.txt");
    Io io(console_in, console_out);
    io.open_new(Unit::output, out);
    io.write(Unit::output, Format::parse("(A)"), {"       1  4 36.85    -00 45 59.4  0"});
    io.write(Unit::output, Format::parse("()"));
    io.write(Unit::output, Format::parse("(2F8.3)"), {1.0, 2.0});
    // Each record is four digits or blanks plus CR LF, 30,000 bytes in total, so a piece lost or
    // repeated between writes would show in the comparison.
    for (int i = 0; i < 5000; ++i) io.write(Unit::output, Format::parse("(I4)"), {i});
    io.finish();
    std::string expected = "       1  4 36.85    -00 45 59.4  0\r\n\r\n   1.000   2.000\r\n";
    // Pads by hand to the width of I4: 7 becomes three blanks and 7, 42 becomes two blanks and 42.
    for (int i = 0; i < 5000; ++i) expected += (i < 10 ? "   " : i < 100 ? "  " : i < 1000 ? " " : "") + std::to_string(i) + "\r\n";
    EXPECT_EQ(slurp(out), expected);
    // Finishing also disconnects the unit, so its name is empty again.
    EXPECT_EQ(io.name(Unit::output), "");
}

struct FileCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> records;
};

TEST_F(IoTest, ReadingFilesToTheirEnd) {
    // Longer than the 1024 bytes a record may hold. The surplus 476 bytes are dropped and do not
    // turn up as a record of their own.
    const std::string a1500(1500, 'a');
    // Byte 1A ends the file wherever it stands. Text before it on the same line still counts as a
    // record, but a 1A at the start of a line adds none. The literal with ef is split because the
    // hex escape would otherwise swallow those letters.
    const std::vector<FileCase> cases = {
        {"LF", "ab\ncd\n", {"ab", "cd"}},
        {"CR LF", "ab\r\ncd\r\n", {"ab", "cd"}},
        {"CR not before LF", "a\rb\r\n", {"a\rb"}},
        {"last line without LF", "ab\ncd", {"ab", "cd"}},
        {"1A after the last line end", "ab\r\ncd\r\n\x1A", {"ab", "cd"}},
        {"1A later in a line", "ab\ncd\x1A" "ef\n", {"ab", "cd"}},
        {"long line", a1500 + "\r\nnext\r\n", {std::string(1024, 'a'), "next"}},
        {"empty file", "", {}},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        spit(path("in.txt"), c.bytes);
        Io io(console_in, console_out);
        io.open_old(Unit::input, path("in.txt"));
        // Holds copies, since record is only a view and each read may replace what it refers to.
        std::vector<std::string> records;
        std::string_view record;
        while (io.read_record(Unit::input, record, AtEnd::branch)) records.emplace_back(record);
        EXPECT_EQ(records, c.records);
        EXPECT_EQ(io.records_read(Unit::input), static_cast<long>(c.records.size()));
        // Reading again after the end gives the same answer, not an error or a stale record.
        EXPECT_FALSE(io.read_record(Unit::input, record, AtEnd::branch));
    }
}

TEST_F(IoTest, LineBufferReadsOfAFile) {
    spit(path("in.txt"), std::string(1500, 'x') + "\r\nshort\r\n");
    Io io(console_in, console_out);
    io.open_old(Unit::input, path("in.txt"));
    // Left uninitialised, so the reads must fill all 78 bytes themselves.
    std::array<char, 78> line;
    const Format a78 = Format::parse("(A78)");
    ASSERT_TRUE(io.read(Unit::input, a78, {std::span<char>(line)}, AtEnd::branch));
    EXPECT_EQ(std::string_view(line.data(), 78), std::string(78, 'x'));
    // The rest of the 1500-byte line is skipped, because each read starts on a new record. "short"
    // is then padded with 73 blanks.
    ASSERT_TRUE(io.read(Unit::input, a78, {std::span<char>(line)}, AtEnd::branch));
    EXPECT_EQ(std::string_view(line.data(), 78), "short" + std::string(73, ' '));
    // At the end the branch is taken and the buffer keeps its bytes.
    EXPECT_FALSE(io.read(Unit::input, a78, {std::span<char>(line)}, AtEnd::branch));
    EXPECT_EQ(std::string_view(line.data(), 5), "short");
    // The attempt that met the end is not counted.
    EXPECT_EQ(io.records_read(Unit::input), 2);
    EXPECT_THROW(io.read(Unit::input, a78, {std::span<char>(line)}), IoError);
}

TEST_F(IoTest, BadNumericFieldInAFileIsAnError) {
    spit(path("in.txt"), "  12.5 x\n");
    Io io(console_in, console_out);
    io.open_old(Unit::input, path("in.txt"));
    double a = 0.0, b = 0.0;
    // The fields are cut by column: the first is "  12" and the second ".5 x", whose x makes it
    // invalid.
    EXPECT_THROW(io.read(Unit::input, Format::parse("(2F4.1)"), {a, b}), FieldError);
}

// A record handed out by read_record stays as it was while the program writes
// other records before it reads again.
TEST_F(IoTest, RecordViewSurvivesWrites) {
    spit(path("in.txt"), "first line\n");
    Io io(console_in, console_out);
    io.open_old(Unit::input, path("in.txt"));
    io.open_new(Unit::output, path("out.txt"));
    std::string_view record;
    ASSERT_TRUE(io.read_record(Unit::input, record));
    // Long writes to both the file and the console would overwrite the record if the view shared
    // its storage with output.
    const std::string long_text(1000, 'w');
    io.write(Unit::output, Format::parse("(A)"), {std::string_view(long_text)});
    io.list({std::string(900, 'l')});
    EXPECT_EQ(record, "first line");
}

}  // namespace
