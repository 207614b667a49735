// The commands radec and elements through the real program: the dialogue's
// results for the same values, operands and standard input, annotations
// kept, every fault of a line with its line and column, usage errors, and
// the help of each command.
#include "program.hpp"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

namespace eqconv::e2e {
namespace {

// The numbers of the dialogue's result records (F8.3 fields), as the
// command line writes them: without padding, 360.000 as 0.000.
std::vector<std::string> dialogue_results(const std::string& answer, const std::vector<std::string>& lines) {
    std::string in = answer + "\n";
    for (const std::string& l : lines) in += l + "\n";
    Sandbox box;
    const auto run = run_eqconv(in + "\n", box);
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> numbers;
    // Each result record follows a prompt's " :" and ends in CR LF.
    for (std::size_t at = run.out.find(" :"); at != std::string::npos; at = run.out.find(" :", at + 2)) {
        const std::size_t end = run.out.find("\r\n", at);
        if (end == std::string::npos) break;
        std::istringstream fields(run.out.substr(at + 2, end - at - 2));
        for (std::string n; fields >> n;) numbers.push_back(n == "360.000" ? "0.000" : n);
    }
    return numbers;
}

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> w;
    for (std::string x; in >> x;) w.push_back(x);
    return w;
}

e2e::Run eqconv(const std::vector<std::string>& args, const std::string& input = "") {
    Sandbox box;
    return run_eqconv(args, input, box);
}

TEST(CommandLineValues, RadecGivesTheDialoguesDigits) {
    const std::vector<std::string> positions = {"123.4 12.3", "0 0",         "359.9 0",    "90 89.9",
                                                "200.5 -45.25", "10 -89.99", "270 66.56"};
    const std::vector<std::pair<std::string, std::string>> epochs = {
        {"1950", "2000"}, {"2000", "1950"}, {"1950", "1992.44"}, {"1900", "2100"}};
    for (const auto& [from, to] : epochs) {
        SCOPED_TRACE(from + " to " + to);
        std::vector<std::string> typed;
        std::vector<std::string> args = {"radec", "--from", from, "--to", to, "--digits", "3"};
        for (const std::string& p : positions) {
            typed.push_back(from + " " + to + " " + p);
            for (const std::string& w : words(p)) args.push_back(w);
        }
        const auto run = eqconv(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(words(run.out), dialogue_results("21", typed));
    }
}

TEST(CommandLineValues, ElementsGiveTheDialoguesDigits) {
    // Away from the ecliptic, where the dialogue takes no shortcut.
    const std::vector<std::string> orbits = {"100 200 30", "246.3 278.7 143.4", "0.5 10 90", "300 5 0.5",
                                             "180 0 179.9"};
    std::vector<std::string> args = {"elements", "--digits", "3"};
    for (const std::string& o : orbits)
        for (const std::string& w : words(o)) args.push_back(w);
    const auto run = eqconv(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(words(run.out), dialogue_results("2", orbits));
}

// Standard input line by line: comments and blank lines copied, each
// annotation after the values with the blanks before it, LF at every end.
TEST(CommandLineValues, AnnotatedListsStayAnnotated) {
    const std::string in = "# radiants, 1950.0\r\n"
                           "\n"
                           "123.4 12.3  Geminids  ZHR 120\r\n"
                           "  12:30:45.25 -05:15:45.2\tM 104\n"
                           "0 0";
    const auto run = eqconv({"radec"}, in);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "# radiants, 1950.0\n"
              "\n"
              "124.090497 12.145383  Geminids  ZHR 120\n"
              "188.332570 -5.538177\tM 104\n"
              "0.640365 0.278333\n");
}

// In a pipeline an annotation is refused only when its first word is a whole
// number as values are written (more likely a value read wrongly); a word
// that begins with digits, such as a GMN meteor's name, is kept.
TEST(CommandLineValues, AnAnnotationIsRefusedOnlyWhenItIsANumber) {
    const std::vector<std::string> j2000_to_b1950 = {"radec", "--from=J2000", "--to=B1950"};
    const auto bare = eqconv(j2000_to_b1950, "10 20\n");
    ASSERT_EQ(bare.status, 0) << bare.err;
    const std::string converted = bare.out.substr(0, bare.out.size() - 1);
    for (const char* kept : {" 20181210010656_eBlUM", " 1x", "\t2018-12-10", " 12.5.1 node"}) {
        const auto run = eqconv(j2000_to_b1950, std::string("10 20") + kept + "\n");
        EXPECT_EQ(run.status, 0) << kept << ": " << run.err;
        EXPECT_EQ(run.out, converted + kept + "\n");
    }
    for (const char* refused : {"58", "+.5", "-1e3", "12:30", "12:30:45.5"}) {
        const auto run = eqconv(j2000_to_b1950, std::string("10 20 ") + refused + " x\n");
        EXPECT_EQ(run.status, 1) << refused;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "eqconv: standard input:1:7: expected an annotation that begins with a word, found '" +
                               std::string(refused) +
                               "' (for h m s and d m s separated by blanks use '--in=hms'; put a word first to "
                               "keep a number in the annotation)\n");
    }
}

// --from defaults to J2000 when --to is B1950; to the plain year 1950
// otherwise, as the dialogue.
TEST(CommandLineValues, ToB1950IsFromJ2000) {
    const auto given = eqconv({"radec", "--from=J2000", "--to=B1950", "10", "20"});
    const auto defaulted = eqconv({"radec", "--to=B1950", "10", "20"});
    ASSERT_EQ(given.status, 0) << given.err;
    EXPECT_EQ(defaulted.status, 0) << defaulted.err;
    EXPECT_EQ(defaulted.out, given.out);
    EXPECT_NE(given.out, "10.000000 20.000000\n");
    const auto orbit = eqconv({"elements", "--to=B1950", "100", "200", "30"});
    EXPECT_EQ(orbit.status, 0) << orbit.err;
    EXPECT_EQ(orbit.out, eqconv({"elements", "--from=J2000", "--to=B1950", "100", "200", "30"}).out);
    const auto plain = eqconv({"radec", "--to=1992.44", "10", "20"});
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out, eqconv({"radec", "--from=1950", "--to=1992.44", "10", "20"}).out);
}

// The sexagesimal results were checked against Newcomb's formulas evaluated
// apart (numpy): 2000 to 1950 of 12h30m45.25s -5d15m45.2s is 187.0449795183,
// -4.9865152999 degrees; 1950 to 2000 of (0, -0.5) is 0.6403516984,
// -0.2216665673.
TEST(CommandLineValues, OperandsAndStandardInputGiveTheSame) {
    const struct {
        std::vector<std::string> args;
        std::string lines;   // the same values on standard input
        std::string result;  // one line each
    } cases[] = {
        {{"radec", "--out", "hms", "--from", "2000", "--to", "1950"},
         "12:30:45.25 -05:15:45.2\n",
         "12:28:10.7951 -04:59:11.455\n"},
        {{"radec", "--in", "hms", "--digits", "4"},
         "12 30 45.25 -05 15 45.2\n0 0 0 -0 30 0\n",
         "188.3326 -5.5382\n0.6404 -0.2217\n"},
        {{"elements", "--from", "2000", "--to", "1950"},
         "99.994447 200.703354 29.994101\n",
         "100.000000 200.000000 30.000000\n"},  // back where it came from
        {{"elements"}, "10 20 0\n", "35.198384 355.500161 0.006520\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        const auto from_input = eqconv(c.args, c.lines);
        EXPECT_EQ(from_input.status, 0) << from_input.err;
        EXPECT_EQ(from_input.out, c.result);
        std::vector<std::string> args = c.args;
        for (const std::string& w : words(c.lines)) args.push_back(w);
        const auto from_operands = eqconv(args);
        EXPECT_EQ(from_operands.status, 0) << from_operands.err;
        EXPECT_EQ(from_operands.out, c.result);
    }
}

// A program at the other end of two pipes writes a line and waits for its
// answer before it writes the next: each result comes as soon as the
// program waits for more input, not when a buffer is full.
TEST(CommandLineValues, EachLineIsAnsweredBeforeTheNextIsRead) {
    int to_program[2];
    int from_program[2];
    ASSERT_EQ(pipe(to_program), 0);
    ASSERT_EQ(pipe(from_program), 0);
    const std::string command = "exec " + program_command() + " radec 2>/dev/null";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(to_program[0], 0);
        dup2(from_program[1], 1);
        for (const int fd : {to_program[0], to_program[1], from_program[0], from_program[1]}) close(fd);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(to_program[0]);
    close(from_program[1]);
    const struct {
        std::string line;
        std::string answer;
    } exchange[] = {{"123.4 12.3\n", "124.090497 12.145383\n"}, {"0 0 x\n", "0.640365 0.278333 x\n"}};
    for (const auto& e : exchange) {
        ASSERT_EQ(write(to_program[1], e.line.data(), e.line.size()), static_cast<ssize_t>(e.line.size()));
        std::string got;
        while (got.find('\n') == std::string::npos) {
            pollfd p{from_program[0], POLLIN, 0};
            ASSERT_EQ(poll(&p, 1, 20000), 1) << "no answer to " << e.line;
            char buf[256];
            const ssize_t n = read(from_program[0], buf, sizeof buf);
            ASSERT_GT(n, 0);
            got.append(buf, static_cast<std::size_t>(n));
        }
        EXPECT_EQ(got, e.answer);
    }
    close(to_program[1]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(from_program[0]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A fault stops the run with status 1 and one line on standard error; the
// lines before it have been written.
TEST(CommandLineValues, FaultsNameTheirLineAndColumn) {
    const struct {
        std::vector<std::string> args;
        std::string input;
        std::string out;
        std::string err;
    } cases[] = {
        {{"radec"}, "123.4 12.3\n12,5 30\n", "124.090497 12.145383\n",
         "standard input:2:3: expected alpha in degrees or as h:m:s, found '12,5' (a comma is not a decimal point)"},
        {{"radec"}, "# c\n\n10 95\n", "# c\n\n", "standard input:3:4: expected delta from -90 to 90 degrees, found '95'"},
        {{"radec"}, "12:61:00 0\n", "", "standard input:1:4: expected the minutes of alpha below 60, found '12:61:00'"},
        {{"radec"}, "123.4 12.3Vega\n", "",
         "standard input:1:11: expected delta in degrees or as d:m:s, found '12.3Vega'"},
        {{"radec", "--in", "deg"}, "12:30 5\n", "", "standard input:1:3: expected alpha in degrees, found '12:30'"},
        {{"radec", "--in", "hms"}, "12 30 45.25 -05 15\n", "",
         "standard input:1:19: expected the seconds of delta, found the end of the line"},
        // Blank-separated h m s read as degrees would leave "00 +58 00 00" as
        // an annotation: a number there is refused, and nothing of the line
        // is written.
        {{"radec", "--from", "B1950", "--to", "J2000"}, "1 2 Vega\n03 04 00 +58 00 00 Perseids\n",
         "1.640925 2.278337 Vega\n",
         "standard input:2:7: expected an annotation that begins with a word, found '00' (for h m s and d m s "
         "separated by blanks use '--in=hms'; put a word first to keep a number in the annotation)"},
        {{"radec", "-"}, "\xEF\xBB\xBF" "123.4 12.3\n", "",
         "standard input:1:1: expected a value, found a UTF-8 byte-order mark (bytes EF BB BF): remove it"},
        {{"radec"}, "1 2 " + std::string(1100, 'x') + "\n", "",
         "standard input:1:1025: expected a line of at most 1024 bytes, found a longer one"},
        {{"elements"}, "100 200 30 x\n100 200\n", "99.994447 200.703354 29.994101 x\n",
         "standard input:2:8: expected i in degrees, found the end of the line"},
        {{"elements"}, "100 200 -30\n", "", "standard input:1:9: expected i from 0 to 180 degrees, found '-30'"},
        {{"radec", "123.4", "12.3", "200", "95"}, "", "124.090497 12.145383\n",
         "operand 4, column 1: expected delta from -90 to 90 degrees, found '95'"},
        {{"radec", "12:30:4x", "0"}, "", "", "operand 1, column 8: expected alpha as h:m:s, found '12:30:4x'"},
        {{"radec", "123.4"}, "", "", "expected delta in degrees or as d:m:s after operand 1, found no more operands"},
        {{"radec", "1", ""}, "", "", "operand 2: expected a value, found an empty argument"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        const auto run = eqconv(c.args, c.input);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, "eqconv: " + c.err + "\n");
    }
}

// A command line the program does not take: status 2, the reason and where
// to read more, and no output.
TEST(CommandLineValues, UsageErrors) {
    const struct {
        std::vector<std::string> args;
        std::string message;
        std::string help;
    } cases[] = {
        {{"frobnicate"}, "unknown command 'frobnicate'", "eqconv --help"},
        {{"-x"}, "unrecognized option '-x'", "eqconv --help"},
        {{"--encoding=latin1"}, "invalid argument 'latin1' for '--encoding'; valid arguments are 'shift_jis' (or sjis, cp932) and 'utf-8'",
         "eqconv --help"},
        {{"--encoding=utf-8", "radec"}, "option '--encoding' is for the dialogue and comes alone", "eqconv --help"},
        {{"radec", "--from", "B1950", "--to", "1950"},
         "cannot convert between the plain year \"1950\" and \"B1950\": write both as plain years (1950, "
         "1987.25) for Newcomb's precession between decimal years, or both as B1950, J2000, Julian epochs such as "
         "J2026.95, dates such as 2026-12-14 or Julian dates such as JD2461023.5",
         "eqconv radec --help"},
        // A default the user did not write is named as one.
        {{"radec", "--from", "J2000", "10", "20"},
         "'--to' defaults to the plain year 2000, which cannot be paired with \"J2000\": write '--to J2000' for the "
         "FK5/ICRS frame at J2000.0",
         "eqconv radec --help"},
        {{"elements", "--to", "2026-12-14"},
         "'--from' defaults to the plain year 1950, which cannot be paired with \"2026-12-14\": write '--from B1950' "
         "for the FK4 system at B1950.0",
         "eqconv elements --help"},
        {{"radec", "1", "-"}, "standard input ('-') comes alone, in place of the values", "eqconv radec --help"},
        {{"radec", "--to", "2026-02-30"},
         "invalid epoch for '--to': bad epoch \"2026-02-30\": day 30 (2026-02 has 28 days); write a year such as "
         "1950, B1950, J2000, J2026.95, a date 2026-12-14[T06:30] or JD2461023.5",
         "eqconv radec --help"},
        {{"sollong", "--from", "B1950", "140"}, "say between which epochs: '--to' is required (for example --from "
         "B1950 --to J2000)", "eqconv sollong --help"},
        {{"radec", "--digits", "13", "1", "2"},
         "invalid number of digits '13' for '--digits': write a whole number from 0 to 12", "eqconv radec --help"},
        {{"radec", "--in", "dms"}, "invalid argument 'dms' for '--in': write auto, deg or hms", "eqconv radec --help"},
        {{"radec", "--out", "rad"}, "invalid argument 'rad' for '--out': write deg or hms", "eqconv radec --help"},
        {{"radec", "1", "2", "--to"}, "option '--to' requires an argument", "eqconv radec --help"},
        {{"elements", "--to", "2026"},
         "the plain year \"2026\" cannot be used for orbital elements or solar longitudes, which take the plain "
         "years 1950 and 2000 only: for another epoch write B1950, J2000, a Julian epoch such as J2026.95, a date "
         "such as 2026-12-14 or a Julian date such as JD2461023.5",
         "eqconv elements --help"},
        {{"elements", "--in", "deg"}, "unrecognized option '--in'", "eqconv elements --help"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const auto run = eqconv(c.args, "1 2\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "eqconv: " + c.message + "\nTry '" + c.help + "' for more information.\n");
    }
}

// Every option of every command is in its help.
TEST(CommandLineValues, HelpShowsEveryOption) {
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> shown;
    } cases[] = {
        {{"--help"}, {"radec", "elements", "wqf", "summary", "--encoding=", "--help", "--version", "Exit status"}},
        {{"radec", "--help"}, {"--from=", "--to=", "--in=", "--out=", "--digits=", "--help"}},
        {{"elements", "1", "--help"}, {"--from=", "--to=", "--digits=", "--help"}},
        {{"wqf", "--help"}, {"--to=", "--force", "-o, --output=", "-d, --directory=", "--help"}},
        {{"summary", "--help"}, {"-o, --output=", "-d, --directory=", "--help"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const auto run = eqconv(c.args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out.rfind("Usage: eqconv", 0), 0u);
        for (const std::string& s : c.shown) EXPECT_NE(run.out.find(s), std::string::npos) << s;
    }
    const auto version = eqconv({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("eqconv ", 0), 0u);
    EXPECT_EQ(version.out.find('\n'), version.out.size() - 1);
}

}  // namespace
}  // namespace eqconv::e2e
