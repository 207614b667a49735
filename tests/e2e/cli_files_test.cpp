// The commands wqf and summary through the real program: the bytes of the
// dialogue's output files for the same input, to a file, to standard output
// and from standard input; the refusals and --force; several inputs into a
// directory; outputs that stand or fall together, also when the run is
// interrupted by a signal; streams, links and files that are both input and
// output.
#include "program.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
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

// Runs `command` by the shell in the sandbox, "eqconv" in it standing for
// the program; returns the exit status (-1 for a signal).
int shell(const Sandbox& box, const std::string& command) {
    std::string line = "cd '" + box.path() + "' && ";
    for (std::size_t at = 0;;) {
        const std::size_t found = command.find("eqconv", at);
        line += command.substr(at, found - at);
        if (found == std::string::npos) break;
        line += program_command();
        at = found + 6;
    }
    const int raw = std::system(line.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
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
    for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2}) {
        SCOPED_TRACE(strsignal(sig));
        Sandbox box;
        box.write("a.dat", orbits);
        ASSERT_EQ(mkfifo(box.file("b.dat").c_str(), 0600), 0);
        fs::create_directory(box.file("out"));
        box.write("out/a.dat", "old a\r\n");
        box.write("out/b.dat", "old b\r\n");
        const pid_t pid = start_eqconv(box, "summary -d out a.dat b.dat >/dev/null 2>&1");
        ASSERT_GT(pid, 0);
        // Opening the FIFO waits for the program to open it: a.dat is done.
        const int fifo = ::open(box.file("b.dat").c_str(), O_WRONLY);
        ASSERT_GE(fifo, 0);
        const std::string line = "XVNP11 19921230 180111 192.4  14.8 2.3 58.0 1.04 0.119 0.921 246.3 278.7 143.4\r\n";
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(::write(fifo, line.data(), line.size()), static_cast<ssize_t>(line.size()));
        // Both temporary files are there while the program waits for more.
        EXPECT_EQ(temporaries_in(box.file("out"), 2), 2);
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

// A stream named as output is written through the descriptor the program
// was given, its append mode kept: a log it is appended to keeps its head.
// A name that reaches a regular file through /proc is that file: replaced,
// a link as a link.
TEST(CommandLineFiles, StreamsNamedAsOutputAreWrittenThroughTheirDescriptor) {
    if (!posix_program()) GTEST_SKIP() << "no /dev/fd or /proc for this program";
    const std::string converted = dialogue_output(kinds()[1], meteors);
    const std::string log = "old log line 1\nold log line 2\n";
    for (const std::string command : {"eqconv wqf --to 2000 in.dat -o /dev/stdout >> log.txt",
                                      "eqconv wqf --to 2000 in.dat -o /dev/fd/3 3>> log.txt",
                                      "eqconv wqf --to 2000 in.dat -o /proc/self/fd/1 >> log.txt"}) {
        SCOPED_TRACE(command);
        Sandbox box;
        box.write("in.dat", meteors);
        box.write("log.txt", log);
        EXPECT_EQ(shell(box, command), 0);
        EXPECT_EQ(box.read("log.txt"), log + converted);
    }
    Sandbox box;
    box.write("in.dat", meteors);
    box.write("target.txt", log);
    fs::create_symlink("target.txt", box.file("link"));
    EXPECT_EQ(shell(box, "eqconv wqf --to 2000 in.dat -o /proc/self/cwd/link"), 0);
    EXPECT_FALSE(fs::is_symlink(box.file("link")));
    EXPECT_EQ(box.read("link"), converted);
    EXPECT_EQ(box.read("target.txt"), log);
}

// A link flipped between /dev/null and a victim while the program runs: the
// victim is never written in place, whatever the moment of the flip.
TEST(CommandLineFiles, ALinkFlippedDuringTheRunNeverLeadsIntoAFile) {
    if (!posix_program()) GTEST_SKIP() << "no symbolic links for this program";
    Sandbox box;
    box.write("in.dat", orbits);
    box.write("victim.txt", "victim\n");
    fs::create_symlink("/dev/null", box.file("out"));
    std::atomic<bool> done{false};
    std::thread flipper([&] {
        for (int i = 0; !done; ++i) {
            const std::string next = box.file("next");
            fs::remove(next);
            fs::create_symlink(i % 2 ? "/dev/null" : "victim.txt", next);
            fs::rename(next, box.file("out"));
        }
    });
    for (int run = 0; run < 100; ++run) shell(box, "eqconv summary in.dat -o out 2>/dev/null");
    done = true;
    flipper.join();
    EXPECT_EQ(box.read("victim.txt"), "victim\n");
}

// Standard input that is also standard output would grow while it is read,
// until the disk is full: refused, as a named input that is also standard
// output is.
TEST(CommandLineFiles, StandardInputThatIsStandardOutputIsRefused) {
    if (!posix_program()) GTEST_SKIP() << "files have no identity for this program";
    const std::string standard_input = "standard input is also standard output";
    const struct {
        std::string command;
        std::string refusal;
    } cases[] = {
        {"eqconv wqf --to 2000 - < loop.dat >> loop.dat", standard_input},
        {"eqconv summary < loop.dat >> loop.dat", standard_input},
        {"eqconv radec < loop.dat >> loop.dat", standard_input},
        {"eqconv elements - < loop.dat >> loop.dat", standard_input},
        {"eqconv wqf --to 2000 -o /dev/stdout < loop.dat >> loop.dat",
         "output file \"/dev/stdout\" is standard input"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Sandbox box;
        box.write("loop.dat", "0 0\n");
        // A limit on the size of files, so that a failing run cannot fill the disk.
        EXPECT_EQ(shell(box, "ulimit -f 1024 && " + c.command + " 2> err.txt"), 1);
        EXPECT_EQ(box.read("loop.dat"), "0 0\n");
        EXPECT_EQ(box.read("err.txt"), "eqconv: " + c.refusal + ": refused, nothing was written\n");
    }
}

// A directory put in the place of a later target while the run waits for
// its input: every target is checked again before the first is replaced,
// so that none is.  A rename that fails after others (an immutable target)
// says which outputs were replaced.
TEST(CommandLineFiles, TargetsAreCheckedAgainBeforeAnyIsReplaced) {
    if (!posix_program()) GTEST_SKIP() << "no FIFOs for this program";
    Sandbox box;
    box.write("a.dat", orbits);
    ASSERT_EQ(mkfifo(box.file("b.dat").c_str(), 0600), 0);
    fs::create_directory(box.file("out"));
    box.write("out/a.dat", "old a\r\n");
    std::thread writer([&] {
        // Opening the FIFO waits for the program to open it: out/a.dat is
        // prepared, out/b.dat about to be (its temporary file).
        const int fifo = ::open(box.file("b.dat").c_str(), O_WRONLY);
        EXPECT_EQ(temporaries_in(box.file("out"), 2), 2);
        fs::create_directory(box.file("out/b.dat"));
        EXPECT_EQ(::write(fifo, orbits.data(), orbits.size()), static_cast<ssize_t>(orbits.size()));
        ::close(fifo);
    });
    const auto run = run_eqconv({"summary", "-d", "out", "a.dat", "b.dat"}, "", box);
    writer.join();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "eqconv: cannot replace output file \"out/b.dat\" now: Is a directory\n");
    EXPECT_EQ(box.read("out/a.dat"), "old a\r\n");
    EXPECT_EQ(names(box.file("out")), (std::vector<std::string>{"a.dat", "b.dat"}));

    fs::remove(box.file("b.dat"));
    fs::remove(box.file("out/b.dat"));
    box.write("b.dat", orbits);
    box.write("out/b.dat", "old b\r\n");
    if (shell(box, "chattr +i out/b.dat 2>/dev/null") != 0) GTEST_SKIP() << "no immutable files here";
    const auto second = run_eqconv({"summary", "-d", "out", "a.dat", "b.dat"}, "", box);
    shell(box, "chattr -i out/b.dat");
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.err, "eqconv: cannot complete output file \"out/b.dat\" (it was left as it was): "
                          "permission denied; already replaced: \"out/a.dat\"\n");
    EXPECT_EQ(box.read("out/b.dat"), "old b\r\n");
}

// A name echoed in a report cannot break its line or drive the terminal:
// its control characters are shown escaped.
TEST(CommandLineFiles, ControlCharactersInNamesAreShownEscaped) {
    Sandbox box;
    const auto run = run_eqconv({"summary", "in\x1b[31m\n\t.dat"}, "", box);
    EXPECT_EQ(run.status, 1);
    // (Windows takes no such name at all: "Invalid argument".)
    EXPECT_EQ(run.err.rfind("eqconv: cannot open input file \"in\\x1b[31m\\n\\t.dat\": ", 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    if (posix_program()) {
        // And in front of the line and column of a value out of range.
        box.write("in\x1b.dat", "XVNP12 19921230 180111 392.4  14.8\r\n");
        const auto bad = run_eqconv({"summary", "in\x1b.dat"}, "", box);
        EXPECT_EQ(bad.status, 1);
        EXPECT_EQ(bad.err.rfind("eqconv: in\\x1b.dat:1:", 0), 0u) << bad.err;
    }
}

// The output's folder renamed while the run waits for its input: the
// temporary file goes with it and is removed there, after a bad line as
// after a signal.
TEST(CommandLineFiles, AFolderRenamedDuringTheRunKeepsNoTemporary) {
    if (!posix_program()) GTEST_SKIP() << "no signals or FIFOs for this program";
    for (const bool signalled : {false, true}) {
        SCOPED_TRACE(signalled ? "a signal" : "a bad line");
        Sandbox box;
        ASSERT_EQ(mkfifo(box.file("in.dat").c_str(), 0600), 0);
        fs::create_directory(box.file("out"));
        box.write("out/in.dat", "old\r\n");
        const pid_t pid = start_eqconv(box, "summary -d out in.dat >/dev/null 2>&1");
        ASSERT_GT(pid, 0);
        const int fifo = ::open(box.file("in.dat").c_str(), O_WRONLY);
        ASSERT_GE(fifo, 0);
        ASSERT_EQ(temporaries_in(box.file("out"), 1), 1);
        fs::rename(box.file("out"), box.file("moved"));
        if (signalled) {
            ASSERT_EQ(kill(pid, SIGTERM), 0);
        } else {
            const std::string bad = "XVNP12 19921230 180111 1x2.4  14.8\r\n";
            EXPECT_EQ(::write(fifo, bad.data(), bad.size()), static_cast<ssize_t>(bad.size()));
        }
        ::close(fifo);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(signalled ? WIFSIGNALED(status) : WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        EXPECT_EQ(names(box.file("moved")), std::vector<std::string>{"in.dat"});
        EXPECT_EQ(box.read("moved/in.dat"), "old\r\n");
    }
}

}  // namespace
}  // namespace eqconv::e2e
