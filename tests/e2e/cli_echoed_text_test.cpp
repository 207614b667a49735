// What a report repeats of the user's text, through the real program: an
// argument, a value on standard input, a table's field, a column's name and
// a file's name holding ESC, CR, BEL or DEL are shown with those bytes
// escaped, so that a crafted file or argument cannot drive the terminal
// through an error message; UTF-8 and Shift-JIS bytes are shown as they are.
#include "program.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace eqconv::e2e {
namespace {

// A byte that would reach the terminal as a control: any below a blank but
// the line feed that ends a report, and DEL.
bool has_raw_control(const std::string& s) {
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\n') || u == 0x7f) return true;
    }
    return false;
}

struct Case {
    std::vector<std::string> args;
    std::string input;                                         // standard input
    std::vector<std::pair<std::string, std::string>> files;    // name, bytes
    int status;
    std::string err;  // standard error, whole
};

std::string usage(const std::string& message, const std::string& command) {
    return "eqconv: " + message + "\nTry 'eqconv" + (command.empty() ? "" : " " + command) +
           " --help' for more information.\n";
}

TEST(EchoedText, ControlBytesEscapedWhereverAReportRepeatsThem) {
    const std::string rows = "name,ra,dec\nGEM,112.5,32.5\n";
    const std::vector<Case> cases = {
        // Arguments in usage errors.
        {{"ra\x1b[2Jdec"}, "", {}, 2, usage("unknown command 'ra\\x1b[2Jdec'", "")},
        {{"radec", "--fr\x1bom=B1950"}, "", {}, 2, usage("unrecognized option '--fr\\x1bom'", "radec")},
        {{"radec", "-\x07"}, "", {}, 2, usage("invalid option -- '\\x07'", "radec")},
        {{"radec", "--in=d\x07" "eg"}, "", {}, 2, usage("invalid argument 'd\\x07eg' for '--in': write auto, deg or hms", "radec")},
        {{"radec", "--out=hm\x7fs"}, "", {}, 2, usage("invalid argument 'hm\\x7fs' for '--out': write deg or hms", "radec")},
        {{"radec", "--digits=1\r2"}, "", {}, 2,
         usage("invalid number of digits '1\\r2' for '--digits': write a whole number from 0 to 12", "radec")},
        {{"sun", "--scale=u\x1b[mtc", "2020-01-01"}, "", {}, 2,
         usage("invalid argument 'u\\x1b[mtc' for '--scale': write utc or tt", "sun")},
        {{"table", "--to=J2000", "--format=c\x1bsv"}, "", {}, 2,
         usage("invalid format 'c\\x1bsv': auto, csv, gmn, gmn-csv, mdc or ufoorbit", "table")},
        {{"table", "--to=J2000", "--delimiter=\x1b"}, "", {}, 2,
         usage("invalid delimiter '\\x1b': one of , ; | or tab", "table")},
        {{"table", "--to=J2000", "--digits=\x7f"}, "", {}, 2,
         usage("invalid number of decimals '\\x7f' for '--digits': 0 to 15", "table")},
        {{"dcrit", "--criterion=s\x1b]0;x\x07h", "a.csv"}, "", {}, 2,
         usage("invalid criterion 's\\x1b]0;x\\x07h': sh, d, h or n", "dcrit")},
        {{"dcrit", "--below=0\r1", "a.csv"}, "", {}, 2,
         usage("invalid distance '0\\r1' for '--below': a number from 0", "dcrit")},
        // A value on standard input: printable ASCII only.
        {{"radec"}, "12\x1b[31m 5\n", {}, 1,
         "eqconv: standard input:1:3: expected alpha in degrees or as h:m:s, found '12\\x1b[31m'\n"},
        {{"radec"}, "12 5\x07\n", {}, 1, "eqconv: standard input:1:5: expected delta in degrees or as d:m:s, found '5\\x07'\n"},
        {{"radec"}, "1\r2 5\n", {}, 1,
         "eqconv: standard input:1:2: expected alpha in degrees or as h:m:s, found '1\\x0d2'\n"},
        {{"radec", "12", "5\x7f"}, "", {}, 1, "eqconv: operand 2, column 2: expected delta in degrees or as d:m:s, found '5\\x7f'\n"},
        // A table's field, its column named on the command line, its name.
        {{"table", "--from=B1950", "--to=J2000", "--radec=ra,dec", "t.csv"}, "",
         {{"t.csv", "name,ra,dec\nGEM,1\x1b[2J,32.5\n"}}, 1, "eqconv: t.csv:2:5: \"1\\x1b[2J\" is not a number\n"},
        {{"table", "--from=B1950", "--to=J2000", "--radec=ra,dec", "t.csv"}, "",
         {{"t.csv", "name,ra,dec\nGEM,112.5,3\r2.5\n"}}, 1, "eqconv: t.csv:2:11: \"3\\r2.5\" is not a number\n"},
        {{"table", "--from=B1950", "--to=J2000", "--radec=r\x1b" "a,dec", "t.csv"}, "", {{"t.csv", rows}}, 1,
         "eqconv: t.csv has no column named \"r\\x1ba\": name a column by its header name or its number from 1\n"},
        {{"table", "--from=B1950", "--to=J2000", "--radec=ra,dec", "-"}, "name,ra,dec\nGEM,112.5,\x7f\n", {}, 1,
         "eqconv: standard input:2:11: \"\\x7f\" is not a number\n"},
        {{"table", "--from=B1950", "--to=J2000", "--radec=ra,dec", "t\x1b[1m.csv"}, "",
         {{"t\x1b[1m.csv", "name,ra,dec\nGEM,112.5,x\n"}}, 1, "eqconv: t\\x1b[1m.csv:2:11: \"x\" is not a number\n"},
        {{"table", "--to=J2000", "--format=gmn", "--delimiter=tab", "t.csv"}, "", {{"t.csv", rows}}, 1,
         "eqconv: a gmn table is separated by ';', not '\\t'\n"},
        {{"dcrit", "--orbit=peri,node,i", "--q=q", "--e=e", "--from-a=J2000", "o\x1b.csv"}, "",
         {{"o\x1b.csv", "q,e,peri,node,i\n0.1,0.9,1,2,\x07\n"}}, 1,
         "eqconv: o\\x1b.csv:2:13: \"\\x07\" is not a number\n"},
        {{"dcrit", "--orbit=peri,node,i", "--q=q", "--e=e", "--from-a=J2000", "s\r.csv"}, "",
         {{"s\r.csv", "q,e,peri,node,i\n0.1,0.9,1,2,\n"}}, 0, "eqconv: s\\r.csv: 1 row skipped: a value needed is missing\n"},
        // Bytes beyond ASCII are kept: UTF-8 and Shift-JIS text reads as it was.
        {{"radec", "--in=\xe5\xba\xa6"}, "", {}, 2,
         usage("invalid argument '\xe5\xba\xa6' for '--in': write auto, deg or hms", "radec")},
        {{"table", "--from=B1950", "--to=J2000", "--radec=\x90\xd4\x8c\x6f,dec", "t.csv"}, "", {{"t.csv", rows}}, 1,
         "eqconv: t.csv has no column named \"\x90\xd4\x8c\x6f\": name a column by its header name or its number "
         "from 1\n"},
        {{"table", "--from=B1950", "--to=J2000", "--radec=ra,dec", "t.csv"}, "",
         {{"t.csv", "name,ra,dec\nGEM,112.5,\x93\x78\n"}}, 1, "eqconv: t.csv:2:11: \"\x93\x78\" is not a number\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        // Windows refuses control characters in file names, and passes a
        // program its arguments as text of the system's code page, not as
        // bytes: such cases are for a POSIX program.
        bool posix_only = false;
        for (const auto& file : c.files) posix_only = posix_only || has_raw_control(file.first);
        for (const std::string& arg : c.args)
            for (const unsigned char b : arg) posix_only = posix_only || b >= 0x80;
        if (posix_only && !posix_program()) continue;
        Sandbox box;
        for (const auto& [name, bytes] : c.files) box.write(name, bytes);
        const e2e::Run run = run_eqconv(c.args, c.input, box);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        EXPECT_FALSE(has_raw_control(run.err));
    }
}

}  // namespace
}  // namespace eqconv::e2e
