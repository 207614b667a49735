// Cutting a byte stream into records.  Every case is read all bytes at once
// and 1, 2, 3 and 7 bytes per read (the console hands over at most a line,
// and a line end, a 1A or the 1024th byte may fall on any boundary), both as
// copied records and as views into the reader's buffer.

#include "eqconv/errors.hpp"
#include "eqconv/streams.hpp"
#include "eqconv/lines.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using eqconv::ByteSource;
using eqconv::FileError;
using eqconv::StdioSink;
using eqconv::StdioSource;
using eqconv::StringSource;
using eqconv::records::RecordReader;


using Records = std::vector<std::string>;

struct Read {
    Records records;
    std::vector<bool> cut;
    bool operator==(const Read&) const = default;
};

// A source that fails a read made while the caller still holds views the
// reader handed out: the reader's before-read call must have let them go.
class CheckedSource final : public ByteSource {
public:
    CheckedSource(ByteSource& in, const std::vector<std::pair<std::string_view, std::string>>& held)
        : in_(in), held_(held) {}
    std::size_t read(char* buf, std::size_t n) override {
        EXPECT_TRUE(held_.empty()) << "a read while " << held_.size() << " records are held";
        return in_.read(buf, n);
    }

private:
    ByteSource& in_;
    const std::vector<std::pair<std::string_view, std::string>>& held_;
};

// The records of `bytes` read `chunk` bytes per read, as copies and as views.
// The views are held as a block of lines would be, until the reader is about
// to read again, and must then still show their records.
Read read_both(const std::string& bytes, std::size_t chunk, bool eof_byte) {
    Read copied;
    {
        StringSource source(bytes, chunk);
        RecordReader reader(source, eof_byte);
        std::string r = "stale";
        while (reader.next(r)) {
            copied.records.push_back(r);
            copied.cut.push_back(reader.last_was_cut());
        }
        EXPECT_TRUE(r.empty());
        EXPECT_FALSE(reader.next(r)) << "end of file is final";
    }
    Read viewed;
    std::vector<std::pair<std::string_view, std::string>> held;
    const auto let_go = [&] {
        for (const auto& [view, copy] : held) EXPECT_EQ(view, copy) << "a view changed before the read";
        held.clear();
    };
    StringSource bytes_source(bytes, chunk);
    CheckedSource source(bytes_source, held);
    RecordReader reader(source, eof_byte, let_go);
    std::string_view v = "stale";
    while (reader.next(v)) {
        held.emplace_back(v, std::string(v));
        viewed.records.emplace_back(v);
        viewed.cut.push_back(reader.last_was_cut());
    }
    let_go();
    EXPECT_TRUE(v.empty());
    EXPECT_FALSE(reader.next(v)) << "end of file is final";
    EXPECT_EQ(viewed, copied) << "views and copies differ";
    return viewed;
}

constexpr std::size_t chunks[] = {std::size_t{1} << 20, 1, 2, 3, 7};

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
        for (const std::size_t chunk : chunks) {
            SCOPED_TRACE(std::string(c.what) + ", chunks of " + std::to_string(chunk));
            EXPECT_EQ(read_both(c.bytes, chunk, c.eof_byte).records, c.records);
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
        for (const std::size_t chunk : chunks) {
            SCOPED_TRACE(std::string(c.what) + ", chunks of " + std::to_string(chunk));
            const Read read = read_both(c.bytes, chunk, true);
            ASSERT_FALSE(read.cut.empty());
            EXPECT_EQ(read.cut.front(), c.cut);
        }
    }
}

// The reader's buffer holds 64 KiB: a line end, a 1A or a long line may
// fall on its edge when the source fills every read.  655 lines of 100 bytes
// and a 35-byte line bring the 65536th byte to the end of the last line.
TEST(RecordReader, RecordsAtTheEdgeOfAFullRead) {
    std::string filler;
    Records lines;
    for (int i = 0; i < 655; ++i) {
        lines.push_back(std::string(99, static_cast<char>('a' + i % 26)));
        filler += lines.back() + "\n";
    }
    const std::string z35(35, 'z');
    const std::string z36(36, 'z');
    const auto then = [&](Records more) {
        Records all = lines;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const std::vector<Case> cases = {
        {"CR ends a read, LF opens the next", filler + z35 + "\r\nnext\n", true, then({z35, "next"})},
        {"LF ends a read", filler + z35 + "\nnext", true, then({z35, "next"})},
        {"LF opens the next read", filler + z36 + "\nnext\n", true, then({z36, "next"})},
        {"1A opens the next read and a line", filler + z35 + "\n\x1A" "after\n", true, then({z35})},
        {"1A opens the next read in a line", filler + z36 + "\x1A\n", true, then({z36})},
        {"1A ends a read", filler + z35 + "\x1A", true, then({z35})},
        {"1A on the console, at the edge", filler + z35 + "\n\x1A\n", false, then({z35, "\x1A"})},
        {"a line of 70000 bytes across the edge", filler + std::string(70000, 'x') + "\r\nnext", true,
         then({std::string(1024, 'x'), "next"})},
        {"the whole read one line", std::string(65536, 'x') + "\nnext", true, {std::string(1024, 'x'), "next"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(read_both(c.bytes, std::size_t{1} << 20, c.eof_byte).records, c.records);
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
    EXPECT_EQ(read_both(bytes, std::size_t{1} << 20, true).records, expected);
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
