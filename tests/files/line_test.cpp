// A line as the conversions see it: the first 78 bytes, filled up with
// blanks, written back without trailing blanks and with CR LF; and the
// reading and writing of one field in its columns.
#include "eqconv/errors.hpp"
#include "files/converters.hpp"
#include "files/line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eqconv::files {
namespace {

std::string written(std::string_view record) {
    Line line;
    line.assign(record);
    StringSink out;
    write_line(out, line);
    return out.bytes();
}

TEST(Line, WrittenWithoutTrailingBlanks) {
    struct Case {
        std::string record;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"", ""},                                         // an empty line stays empty
        {std::string(78, ' '), ""},                       // all blanks: an empty line
        {"ab  c   ", "ab  c"},                            // inner blanks stay
        {"   x", "   x"},                                 // leading blanks stay
        {"x\t", "x\t"},                                   // only 0x20 is a blank
        {std::string("x\0", 2), std::string("x\0", 2)},
        {"x\x81\x40", "x\x81\x40"},                       // a full-width space stays
        {"\x83\x5c", "\x83\x5c"},                         // a two-byte character at the end
        {std::string(78, 'x'), std::string(78, 'x')},
        {std::string(100, 'y'), std::string(78, 'y')},    // bytes 79 on are dropped
        {std::string(77, ' ') + "\x82", std::string(77, ' ') + "\x82"},
        {"a\r", "a\r"},                                   // a CR inside a line is a byte
    };
    for (const Case& c : cases) EXPECT_EQ(written(c.record), c.line + "\r\n") << "|" << c.record << "|";
}

TEST(Line, FieldsAreReadAndWrittenInTheirColumnsOnly) {
    // Guard bytes around the field show that nothing outside it is touched.
    const Field f{"test field", 5, 10, 9, real_form(6, 1), real_form(5, 1)};
    Line line;
    line.assign("abcd  12.5xyz");
    EXPECT_EQ(read_real(line, f, {"test", 1, "test"}), 12.5);
    write_real(line, f, -3.25);
    EXPECT_EQ(line.trimmed(), "abcd -3.3 xyz");  // F5.1 rounds half away from zero; column 10 blanked
    write_real(line, f, 123456.0);
    EXPECT_EQ(line.trimmed(), "abcd***** xyz");  // too large: asterisks
}

TEST(Line, BadFieldNamesSourceLineAndColumns) {
    const Field f{"test field", 5, 10, 9, real_form(6, 1), real_form(6, 1)};
    Line line;
    line.assign("abcd 1x2.5xyz");
    try {
        read_real(line, f, {"input file \"in.dat\"", 7, "in.dat"});
        FAIL() << "no error";
    } catch (const BadFieldError& e) {
        EXPECT_EQ(e.line(), 7u);
        EXPECT_EQ(e.first_column(), 5);
        EXPECT_EQ(e.last_column(), 10);
        EXPECT_EQ(e.source(), "input file \"in.dat\"");
        EXPECT_EQ(std::string(e.what()),
                  "bad number in columns 5-10 of line 7 of input file \"in.dat\": "
                  "a character that is not part of a number (| 1x2.5|)");
    }
}

}  // namespace
}  // namespace eqconv::files
