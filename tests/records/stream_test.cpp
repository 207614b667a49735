// Cutting a byte stream into records.  Every case is read three ways: all
// bytes at once, one byte per read (the console hands over at most a line,
// and a line end, a 1A or the 1024th byte may fall on any boundary), and
// three bytes per read.

#include "eqconv/errors.hpp"
#include "eqconv/streams.hpp"
#include "eqconv/lines.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using eqconv::ByteSource;
using eqconv::FileError;
using eqconv::StdioSink;
using eqconv::StdioSource;
using eqconv::StringSource;
using eqconv::records::RecordReader;


std::vector<std::string> read_all(ByteSource& source, bool eof_byte) {
    RecordReader reader(source, eof_byte);
    std::vector<std::string> records;
    std::string r = "stale";
    while (reader.next(r)) records.push_back(r);
    EXPECT_TRUE(r.empty());
    EXPECT_FALSE(reader.next(r)) << "end of file is final";
    return records;
}

using Records = std::vector<std::string>;

struct Case {
    const char* what;
    std::string bytes;
    bool eof_byte;
    Records records;
};

TEST(RecordReader, LineEndsEndOfFileAndLongLines) {
    const std::string a1500(1500, 'a');
    const std::string a1024(1024, 'a');
    const std::string a1023(1023, 'a');
    const std::vector<Case> cases = {
        {"empty stream", "", true, {}},
        {"LF", "ab\ncd\n", true, {"ab", "cd"}},
        {"CR LF", "ab\r\ncd\r\n", true, {"ab", "cd"}},
        {"mixed", "ab\r\ncd\nef\r\n", true, {"ab", "cd", "ef"}},
        {"empty lines", "\n\r\n\n", true, {"", "", ""}},
        {"CR inside kept", "a\rb\r\n", true, {"a\rb"}},
        {"only the CR before LF dropped", "ab\r\r\n", true, {"ab\r"}},
        {"CR at the very end kept", "ab\ncd\r", true, {"ab", "cd\r"}},
        {"last line without LF", "ab\ncd", true, {"ab", "cd"}},
        {"1A opens a line", "ab\r\n\x1A", true, {"ab"}},
        {"1A opens a line, more follows", "ab\n\x1A" "cd\nef\n", true, {"ab"}},
        {"1A alone", "\x1A", true, {}},
        {"1A later in a line", "ab\ncd\x1A" "ef\ngh\n", true, {"ab", "cd"}},
        {"1A before CR LF", "ab\x1A\r\n", true, {"ab"}},
        {"1A on the console is a byte", "a\x1A" "b\n\x1A\n", false, {"a\x1A" "b", "\x1A"}},
        {"1500-byte line", a1500 + "\nnext\n", true, {a1024, "next"}},
        {"1500-byte line, CR LF, last", "x\r\n" + a1500 + "\r\n", true, {"x", a1024}},
        {"1024 bytes and CR LF", a1024 + "\r\nnext", true, {a1024, "next"}},
        {"1023 bytes, CR, CR LF", a1023 + "\r\r\nnext", true, {a1023 + "\r", "next"}},
        {"1A past the 1024th byte", a1500 + "\x1A\nnext\n", true, {a1024}},
        {"1500 bytes without LF", a1500, true, {a1024}},
    };
    for (const Case& c : cases) {
        for (std::size_t chunk : {std::size_t{1} << 20, std::size_t{1}, std::size_t{3}}) {
            SCOPED_TRACE(std::string(c.what) + ", chunks of " + std::to_string(chunk));
            StringSource source(c.bytes, chunk);
            EXPECT_EQ(read_all(source, c.eof_byte), c.records);
        }
    }
}

// A record holds at most 1024 bytes of its line; the reader says whether the
// line was longer, so that a caller can refuse a cut line (a file name) and
// take a whole one of exactly 1024 bytes.  The CR of a CR LF is not part of
// the line.
TEST(RecordReader, TellsACutLineFromAWholeOne) {
    const std::string a1024(1024, 'a');
    const struct {
        const char* what;
        std::string bytes;
        bool cut;
    } cases[] = {
        {"1024 bytes, LF", a1024 + "\n", false},
        {"1024 bytes, CR LF", a1024 + "\r\n", false},
        {"1024 bytes, no line end", a1024, false},
        {"1025 bytes, LF", a1024 + "x\n", true},
        {"1024 bytes and a CR, then CR LF", a1024 + "\r\r\n", true},
        {"1025 bytes, no line end", a1024 + "x", true},
        {"1025 bytes before a 1A", a1024 + "x\x1A", true},
        {"short", "abc\r\n", false},
    };
    for (const auto& c : cases) {
        for (std::size_t chunk : {std::size_t{1} << 20, std::size_t{1}, std::size_t{3}}) {
            SCOPED_TRACE(std::string(c.what) + ", chunks of " + std::to_string(chunk));
            StringSource source(c.bytes, chunk);
            RecordReader reader(source, true);
            std::string record;
            ASSERT_TRUE(reader.next(record));
            EXPECT_EQ(reader.last_was_cut(), c.cut);
        }
    }
}

// Lines that cross the reader's internal buffer, whatever its size: the
// stream is larger than any buffer a reader would hold.
TEST(RecordReader, LongStreamKeepsEveryLine) {
    std::string bytes;
    Records expected;
    for (int i = 0; i < 20000; ++i) {
        std::string line = std::to_string(i) + std::string(static_cast<std::size_t>(i % 37), '.');
        bytes += line + (i % 2 ? "\r\n" : "\n");
        expected.push_back(line);
    }
    StringSource source(bytes);
    EXPECT_EQ(read_all(source, true), expected);
}

// A console source must not ask for more than the line being typed, or a
// read would wait for keys that the user has not pressed yet.
TEST(StdioSource, ConsoleReadsOneLineAtATime) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fputs("ab\ncd\n", f);
    std::rewind(f);
    StdioSource console(f, "the console", true);
    char buf[100];
    EXPECT_EQ(console.read(buf, sizeof buf), 3u);
    EXPECT_EQ(std::string_view(buf, 3), "ab\n");
    EXPECT_EQ(console.read(buf, sizeof buf), 3u);
    EXPECT_EQ(console.read(buf, sizeof buf), 0u);

    std::rewind(f);
    StdioSource file(f, "file");
    EXPECT_EQ(file.read(buf, sizeof buf), 6u);
    std::fclose(f);
}

TEST(StdioSink, WriteErrorOfTheFileSystemIsAFileError) {
    std::FILE* f = std::fopen("/dev/full", "wb");
    if (!f) GTEST_SKIP() << "no /dev/full";
    StdioSink sink(f, "output file");
    EXPECT_THROW(
        {
            sink.write("a record\r\n");
            sink.flush();
        },
        FileError);
    std::fclose(f);
}

}  // namespace
