// WRTRIM: the record written for a text, a length and a unit.  Records end
// in CR LF; only the blank 0x20 is trimmed.
#include "util/wrtrim.hpp"

#include "textio/io.hpp"
#include "textio/stream.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <latch>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace eqconv {
namespace {

using textio::Unit;

std::string written(std::string_view text, int n) {
    textio::StringSource in("");
    textio::StringSink out;
    textio::Io io(in, out);
    WRTRIM(io, text, n, Unit::console);
    return out.bytes();
}

std::string pad78(std::string text) {
    text.resize(78, ' ');
    return text;
}

TEST(WRTRIM, WritesTheTextWithoutTrailingBlanks) {
    struct Case {
        std::string text;
        int n;
        std::string record;
    };
    const std::vector<Case> cases = {
        {pad78(""), 78, ""},                              // all blanks: an empty line
        {pad78("abc"), 0, ""},                            // N = 0
        {pad78("abc"), -1, ""},
        {pad78("ab  c"), 78, "ab  c"},                    // inner blanks stay
        {pad78("   x"), 78, "   x"},                      // leading blanks stay
        {pad78("x\t"), 78, "x\t"},                        // only 0x20 is a blank
        {pad78(std::string("x\0", 2)), 78, std::string("x\0", 2)},
        {pad78("x\x81\x40"), 78, "x\x81\x40"},            // a full-width space stays
        {pad78("\x83\x5c"), 78, "\x83\x5c"},              // a two-byte character at the end
        {"abc def", 4, "abc"},                            // only the first N bytes count
        {std::string(78, 'x'), 78, std::string(78, 'x')},
        {std::string(80, 'y'), 80, std::string(80, 'y')},
        {std::string(90, 'z'), 85, std::string(80, 'z')},  // never more than 80
        {"a\r", 2, "a\r"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(written(c.text, c.n), c.record + "\r\n") << "N = " << c.n << ", text |" << c.text << "|";
}

TEST(WRTRIM, WritesToAFileUnit) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("wrtrim_test_" + std::to_string(std::random_device{}()) + ".txt");
    std::filesystem::remove(path);
    {
        textio::StringSource in("");
        textio::StringSink out;
        textio::Io io(in, out);
        io.open_new(Unit::output, path.string());
        WRTRIM(io, pad78("first"), 78, Unit::output);
        WRTRIM(io, pad78(""), 78, Unit::output);
        WRTRIM(io, pad78("  third  line"), 78, Unit::output);
        io.finish();
        EXPECT_EQ(out.bytes(), "");
    }
    std::ifstream f(path, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(f), {});
    EXPECT_EQ(bytes, "first\r\n\r\n  third  line\r\n");
    std::filesystem::remove(path);
}

// Two threads writing lines at once, each to its own unit, from the first
// line on: the formats shared between them are built once and then only read.
// Run under ThreadSanitizer this shows whether that sharing is a data race.
TEST(WRTRIM, TwoThreadsAtOnce) {
    auto write_all = [](std::latch& start, bool ascending, std::string& bytes, std::string& want) {
        textio::StringSource in("");
        textio::StringSink out;
        textio::Io io(in, out);
        start.arrive_and_wait();
        for (int round = 0; round < 3; ++round) {
            for (int k = 0; k <= 80; ++k) {
                const int length = ascending ? k : 80 - k;
                const std::string text = std::string(static_cast<std::size_t>(length), 'x') + "  ";
                WRTRIM(io, text, static_cast<int>(text.size()), Unit::console);
                want += text.substr(0, static_cast<std::size_t>(length)) + "\r\n";
            }
        }
        bytes = out.bytes();
    };
    std::latch start(2);
    std::string bytes_a, want_a, bytes_b, want_b;
    std::thread a(write_all, std::ref(start), true, std::ref(bytes_a), std::ref(want_a));
    std::thread b(write_all, std::ref(start), false, std::ref(bytes_b), std::ref(want_b));
    a.join();
    b.join();
    EXPECT_EQ(bytes_a, want_a);
    EXPECT_EQ(bytes_b, want_b);
}

}  // namespace
}  // namespace eqconv
