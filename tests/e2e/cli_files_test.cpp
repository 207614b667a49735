// The commands wqf and summary through the real program: the bytes of the
// dialogue's output files for the same input, to a file, to standard output
// and from standard input; the refusals and --force; several inputs into a
// directory; outputs that stand or fall together, also when the run is
// interrupted by a signal.
#include "program.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace eqconv::e2e {
namespace {

namespace fs = std::filesystem;

// A summary orbit file: the labelled header, the sample line of the
// explanation screen, a radiant alone, a line past 78 bytes, a blank line,
// LF and CR LF line ends, and the byte 1A that ends it.
const std::string orbits =
    "ID     DATE     TIME   Co.Rad(1950)  SD   VG    a     e     q\r\n"
    "XVNP11 19921230 180111 192.4  14.8 2.3 58.0 1.04 0.119 0.921 246.3 278.7 143.4\r\n"
    "XVNP12 19921231 010203 359.9  -0.1\n"
    "XVNP13 19930101 000000   0.0  89.9 2.3 58.0 1.04 0.119 0.921   0.0 359.9   0.0 tail past 78\r\n"
    "\r\n"
    "\x1a";

// A WQF data file: a header line that gets the marker, the explanation
// screen's example, a line whose seconds round up to 60, a blank line.
const std::string meteors =
    "WQF data file, equinox 1950.0\r\n"
    "       1  2  3.45    - 1  2  3.4  0\r\n"
    "000003 3 13  7.80     20 10 18.00  meteor 0.5 mag\n"
    "\r\n"
    "000004 0  0  0.00    +89 59 59.9\r\n";

struct Kind {
    const char* what;
    const char* answer;  // of the dialogue
    std::vector<std::string> command;
    std::string input;
};

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> k = {
        {"summary orbit file", "3", {"summary"}, orbits},
        {"WQF to 2000", "4", {"wqf", "--to", "2000"}, meteors},
        {"WQF to 1950", "14", {"wqf", "--to=1950"}, meteors},
    };
    return k;
}

// What the dialogue writes into its output file for `input`.
std::string dialogue_output(const Kind& kind, const std::string& input) {
    Sandbox box;
    box.write("in.dat", input);
    const auto run = run_eqconv(std::string(kind.answer) + "\nin.dat\nout.dat\n", box);
    EXPECT_EQ(run.status, 0);
    return box.read("out.dat");
}

std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The names in a folder, to see that no temporary file is left.
std::vector<std::string> names(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(CommandLineFiles, TheDialoguesBytesToAFileOrAStream) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.what);
        const std::string expected = dialogue_output(kind, kind.input);
        ASSERT_FALSE(expected.empty());
        Sandbox box;
        box.write("in.dat", kind.input);
        box.write("out.dat", "old\r\n");
        auto run = run_eqconv(with(kind.command, {"--quiet", "in.dat", "-o", "out.dat"}), "", box);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out + run.err, "");
        EXPECT_EQ(box.read("out.dat"), expected);
        EXPECT_EQ(names(box.path()), (std::vector<std::string>{"in.dat", "out.dat"}));

        for (const auto& [args, input] : std::vector<std::pair<std::vector<std::string>, std::string>>{
                 {{"in.dat"}, ""}, {{"-o", "-", "in.dat"}, ""}, {{}, kind.input}, {{"-"}, kind.input}}) {
            run = run_eqconv(with(kind.command, with({"-q"}, args)), input, box);
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out, expected);
        }
    }
}

TEST(CommandLineFiles, InputsConvertedBeforeAreRefused) {
    Sandbox box;
    box.write("orbits2000.dat", dialogue_output(kinds()[0], orbits));
    box.write("meteors2000.dat", dialogue_output(kinds()[1], meteors));
    box.write("out.dat", "old\r\n");
    const struct {
        std::vector<std::string> args;
        std::string message;
    } refused[] = {
        {{"summary", "orbits2000.dat", "-o", "out.dat"},
         "line 1 of input file \"orbits2000.dat\" labels the radiant columns \"(2000)\": the file was converted before"},
        {{"wqf", "--to", "2000", "meteors2000.dat", "-o", "out.dat"},
         "input file \"meteors2000.dat\" carries the marker of this conversion on its first line: it was converted "
         "before ('--force' converts it again)"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.args[0]);
        const auto run = run_eqconv(c.args, "", box);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "eqconv: " + c.message + "\n");
        EXPECT_EQ(box.read("out.dat"), "old\r\n");
    }
    // The other direction, and this one again with --force, as the dialogue
    // does without asking.
    auto run = run_eqconv({"wqf", "--to", "1950", "meteors2000.dat"}, "", box);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, dialogue_output(kinds()[2], box.read("meteors2000.dat")));
    run = run_eqconv({"wqf", "--force", "--to", "2000", "meteors2000.dat"}, "", box);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, dialogue_output(kinds()[1], box.read("meteors2000.dat")));
    EXPECT_EQ(names(box.path()), (std::vector<std::string>{"meteors2000.dat", "orbits2000.dat", "out.dat"}));
}

TEST(CommandLineFiles, AnOutputThatIsAnInputIsRefused) {
    Sandbox box;
    box.write("a.dat", orbits);
    fs::create_directory(box.file("out"));
    const struct {
        std::vector<std::string> args;
        std::string message;
        bool needs_links;
    } cases[] = {
        {{"summary", "a.dat", "-o", "./a.dat"}, "output file \"./a.dat\" is the input file \"a.dat\"", false},
        {{"summary", "-d", ".", "a.dat"}, "output file \"./a.dat\" is the input file \"a.dat\"", false},
        // The output of one input is another input, through a link.
        {{"summary", "-d", "out", "a.dat", "b.dat"}, "output file \"out/a.dat\" is the input file \"b.dat\"", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        if (c.needs_links) {
            if (!posix_program()) continue;
            box.write("out/a.dat", orbits);
            fs::create_symlink("out/a.dat", box.file("b.dat"));
        }
        const auto run = run_eqconv(c.args, "", box);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "eqconv: " + c.message + ": refused, nothing was written\n");
        EXPECT_EQ(box.read("a.dat"), orbits);
    }
    if (posix_program()) {
        EXPECT_EQ(box.read("out/a.dat"), orbits);
    }
}

TEST(CommandLineFiles, EachInputIntoTheDirectoryUnderItsName) {
    Sandbox box;
    box.write("a.dat", meteors);
    fs::create_directory(box.file("sub"));
    box.write("sub/b.dat", meteors.substr(meteors.find('\n') + 1));
    fs::create_directory(box.file("out"));
    box.write("out/a.dat", "old\r\n");
    const auto run = run_eqconv({"wqf", "a.dat", "-d", "out", "sub/b.dat", "--to", "2000"}, "", box);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(box.read("out/a.dat"), dialogue_output(kinds()[1], box.read("a.dat")));
    EXPECT_EQ(box.read("out/b.dat"), dialogue_output(kinds()[1], box.read("sub/b.dat")));
    EXPECT_EQ(names(box.file("out")), (std::vector<std::string>{"a.dat", "b.dat"}));
}

// A bad field in the last input: nothing is replaced, nothing is created,
// no temporary file is left, and the report names the file, the line and
// the columns as the dialogue's does.
TEST(CommandLineFiles, OutputsStandOrFallTogether) {
    Sandbox box;
    box.write("good.dat", orbits);
    box.write("bad.dat", "XVNP11 19921230 180111 192.4  14.8\r\nXVNP12 19921230 180111 1x2.4  14.8\r\n");
    fs::create_directory(box.file("out"));
    box.write("out/good.dat", "old good\r\n");
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "existing outputs" : "new outputs");
        if (!existing) fs::remove(box.file("out/good.dat"));
        const auto run = run_eqconv({"summary", "-d", "out", "good.dat", "bad.dat"}, "", box);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err.rfind("eqconv: bad number in columns 23-28 of line 2 of input file \"bad.dat\": ", 0), 0u)
            << run.err;
        EXPECT_EQ(names(box.file("out")), existing ? std::vector<std::string>{"good.dat"} : std::vector<std::string>{});
    }
    box.write("out/good.dat", "old good\r\n");
    const auto run = run_eqconv({"summary", "bad.dat", "-o", "out/good.dat"}, "", box);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(box.read("out/good.dat"), "old good\r\n");
    EXPECT_EQ(names(box.file("out")), std::vector<std::string>{"good.dat"});
}

// Inputs that would convert into plausible wrong numbers: each refused at
// its file, line and column, with status 1 and the old output kept; with
// --lenient the out-of-range values convert as the dialogue converts them.
TEST(CommandLineFiles, ContentsThatWouldConvertWronglyAreRefused) {
    const std::string orbit = "XVNP11 19921230 180111 192.4  14.8 2.3 58.0 1.04 0.119 0.921 246.3 278.7 143.4";
    const std::string radiant_out = "XVNP11 19921230 180111 392.4  94.8 2.3 58.0 1.04 0.119 0.921 246.3 278.7 143.4";
    const std::string incl_out = "XVNP11 19921230 180111 192.4  14.8 2.3 58.0 1.04 0.119 0.921 246.3 278.7 183.4";
    const std::string comma = "XVNP11 19921230 180111 192,4  14,8 2.3 58.0 1.04 0.119 0.921 246.3 278.7 143.4";
    const std::string south_95 = "000001 1  2  3.45    -95  2  3.4";
    const std::string showers = "name,code,sollong,ra,dec\nPerseids,PER,140.0,48.0,58.0\n";
    const std::string bom = "\xEF\xBB\xBF";
    const struct {
        std::vector<std::string> command;
        std::string input;
        std::string message;
        bool lenient_converts;  // as the dialogue does; a byte-order mark never
    } cases[] = {
        {{"summary"}, bom + orbit + "\r\n",
         "in.dat:1:1: expected Shift-JIS text, found a UTF-8 byte-order mark (bytes EF BB BF), which would shift "
         "every column of the line: save the file without it",
         false},
        {{"wqf", "--to", "2000"}, bom + "header\r\n" + south_95.substr(0, 20) + "- 1  2  3.4\r\n",
         "in.dat:1:1: expected Shift-JIS text, found a UTF-8 byte-order mark (bytes EF BB BF), which would shift "
         "every column of the line: save the file without it",
         false},
        {{"summary"}, orbit + "\r\n" + radiant_out + "\r\n",
         "in.dat:2:23: expected alpha from 0 to 360 degrees, found | 392.4| in columns 23-28", true},
        {{"summary"}, incl_out + "\r\n",
         "in.dat:1:73: expected i from 0 to 180 degrees, found | 183.4| in columns 73-78", true},
        {{"wqf", "--to", "2000"}, "header\r\n" + south_95 + "\r\n",
         "in.dat:2:23: expected the degrees of delta from 0 to 90 (the sign stands alone in column 22), found |95| in "
         "columns 23-24",
         true},
        {{"wqf", "--to", "1950"}, "000001 1 60  3.45      1  2  3.4\r\n",
         "in.dat:1:9: expected the minutes of alpha from 0 to 59, found | 60| in columns 9-11", true},
        {{"summary"}, comma + "\r\n",
         "in.dat:1:27: expected the radiant right ascension with a decimal point in column 27, found | 192,4| (a comma "
         "is not a decimal point)",
         true},
        {{"wqf", "--to", "2000"}, showers,
         "in.dat:1:15: expected a right ascension and a declination (decimal points in columns 15 and 31) on some "
         "line, found none on any line: not a WQF data file",
         true},
        {{"summary"}, "\r\n" + showers,
         "in.dat:2:27: expected a radiant (decimal points in columns 27 and 33) or elements (decimal points in columns "
         "65, 71 and 77) on some line, found none on any line: not a summary orbit file",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Sandbox box;
        box.write("in.dat", c.input);
        box.write("out.dat", "old\r\n");
        auto run = run_eqconv(with(c.command, {"in.dat", "-o", "out.dat"}), "", box);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "eqconv: " + c.message + "\n");
        EXPECT_EQ(box.read("out.dat"), "old\r\n");
        EXPECT_EQ(names(box.path()), (std::vector<std::string>{"in.dat", "out.dat"}));

        run = run_eqconv(with(c.command, {"--lenient", "-q", "in.dat", "-o", "out.dat"}), "", box);
        EXPECT_EQ(run.status, c.lenient_converts ? 0 : 1) << run.err;
        if (c.lenient_converts) {
            const Kind& kind = kinds()[c.command[0] == "summary" ? 0 : c.command.back() == "2000" ? 1 : 2];
            EXPECT_EQ(box.read("out.dat"), dialogue_output(kind, c.input));
        }
    }
}

// Each input's lines converted and copied, on standard error once the
// outputs are in place; --quiet says nothing.
TEST(CommandLineFiles, TheLinesConvertedAndCopiedAreReported) {
    Sandbox box;
    box.write("a.dat", orbits);
    box.write("b.dat", meteors);
    auto run = run_eqconv({"summary", "a.dat", "-o", "a2000.dat"}, "", box);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "eqconv: input file \"a.dat\": 3 lines converted, 2 copied\n");
    run = run_eqconv({"wqf", "--to", "2000", "-"}, meteors, box);
    EXPECT_EQ(run.err, "eqconv: standard input: 3 lines converted, 2 copied\n");
    fs::create_directory(box.file("out"));
    run = run_eqconv({"wqf", "--to", "2000", "-d", "out", "a.dat", "b.dat", "--lenient"}, "", box);
    EXPECT_EQ(run.err, "eqconv: input file \"a.dat\": 0 lines converted, 5 copied\n"
                       "eqconv: input file \"b.dat\": 3 lines converted, 2 copied\n");
    run = run_eqconv({"summary", "--quiet", "a.dat", "-o", "a2000.dat"}, "", box);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
}

TEST(CommandLineFiles, UsageErrors) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"wqf", "in.dat"}, "say which way to convert: '--to 2000' (from 1950.0) or '--to 1950' (from 2000.0)"},
        {{"wqf", "--to", "2001", "in.dat"}, "invalid epoch '2001' for '--to': a WQF file is converted to 2000 or 1950"},
        {{"wqf", "--to", "2000", "--force=yes"}, "option '--force' doesn't allow an argument"},
        {{"summary", "a", "b"}, "several inputs need '-d DIR', each written there under its own name"},
        {{"summary", "-o", "x", "a", "b"}, "option '-o' takes one input; use '-d DIR' for several"},
        {{"summary", "-o", "x", "-d", "y", "a"}, "options '-o' and '-d' exclude each other"},
        {{"summary", "-", "-"}, "standard input ('-') can be read only once"},
        {{"summary", "-d", "out", "-"}, "standard input has no name to be written under in '-d'; use '-o FILE'"},
        {{"summary", "-d", "out", "a/x.dat", "b/x.dat"}, "inputs 'a/x.dat' and 'b/x.dat' would both be written to 'out/x.dat'"},
        {{"summary", "-o", ""}, "an output file or directory name is empty"},
        {{"summary", "-t"}, "invalid option -- 't'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Sandbox box;
        const auto run = run_eqconv(c.args, "", box);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "eqconv: " + c.message + "\nTry 'eqconv " + c.args[0] + " --help' for more information.\n");
        EXPECT_TRUE(names(box.path()).empty());
    }
}

// The program killed by a signal in the middle of a run of two inputs: the
// first converted (its temporary file sealed), the second still coming from
// a FIFO.  Both old outputs stay and both temporary files are removed; the
// program ends by the signal.
TEST(CommandLineFiles, AnInterruptedRunLeavesTheOldOutputs) {
    if (!posix_program()) GTEST_SKIP() << "no signals or FIFOs for this program";
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        Sandbox box;
        box.write("a.dat", orbits);
        ASSERT_EQ(mkfifo(box.file("b.dat").c_str(), 0600), 0);
        fs::create_directory(box.file("out"));
        box.write("out/a.dat", "old a\r\n");
        box.write("out/b.dat", "old b\r\n");
        const std::string command = "cd '" + box.path() + "' && exec " + program_command() +
                                    " summary -d out a.dat b.dat >/dev/null 2>&1";
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // Opening the FIFO waits for the program to open it: a.dat is done.
        const int fifo = ::open(box.file("b.dat").c_str(), O_WRONLY);
        ASSERT_GE(fifo, 0);
        const std::string line = "XVNP11 19921230 180111 192.4  14.8 2.3 58.0 1.04 0.119 0.921 246.3 278.7 143.4\r\n";
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(::write(fifo, line.data(), line.size()), static_cast<ssize_t>(line.size()));
        // Both temporary files are there while the program waits for more.
        auto temporaries = [&] {
            int n = 0;
            for (const std::string& name : names(box.file("out"))) n += name.find(".eqconv-") != std::string::npos;
            return n;
        };
        for (int i = 0; i < 500 && temporaries() < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(temporaries(), 2);
        ASSERT_EQ(kill(pid, sig), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ::close(fifo);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
        EXPECT_EQ(names(box.file("out")), (std::vector<std::string>{"a.dat", "b.dat"}));
        EXPECT_EQ(box.read("out/a.dat"), "old a\r\n");
        EXPECT_EQ(box.read("out/b.dat"), "old b\r\n");
    }
}

}  // namespace
}  // namespace eqconv::e2e
