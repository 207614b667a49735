// What each kind of name given as the output of a file mode becomes, through
// the real program: a regular file is replaced, a symbolic link is replaced as
// a link (never its target), a character device or a FIFO is written as it is
// and stays, a directory is refused and nothing is removed.  The old output
// is never harmed by a run that writes no line, by a disk that refuses the
// lines, or by a signal.
#include "console_screens.hpp"
#include "program.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <future>
#include <string>

namespace eqconv::e2e {
namespace {

namespace fs = std::filesystem;

const std::string dialogue = menu_screen + " 入力ファイル(1950.0) :" + " 出力ファイル(2000.0) :";
const std::string input = "       1  2  3.45    - 1  2  3.4  0\r\n";
const std::string marker = "[1950.0→2000.0 変換済]";

// What "4 " writes for `input`: the marker on its only line.
std::string converted() {
    return "       1  4 36.85    -00 45 59.4  0" + std::string(20, ' ') + utf8_to_sjis(marker) + "\r\n";
}

e2e::Run convert(const Sandbox& box, const std::string& output) {
    return run_eqconv("4\nin.dat\n" + output + "\n", box);
}

// The replaced file keeps its permission bits, and its owner and group when
// the program may set them (run as root).
TEST(OutputFiles, RegularFilesAreReplacedWhateverTheirMode) {
    const struct {
        const char* what;
        fs::perms mode;
    } cases[] = {
        {"a regular file", fs::perms::owner_read | fs::perms::owner_write},
        {"a read-only file", fs::perms::owner_read},
        {"a file nobody may read", fs::perms::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sandbox box;
        box.write("in.dat", input);
        box.write("out.dat", "old\r\n");
        fs::permissions(box.file("out.dat"), c.mode);
        const bool root = posix_program() && geteuid() == 0;
        if (root) {
            ASSERT_EQ(::chown(box.file("out.dat").c_str(), 65534, 65534), 0);
        }
        const auto run = convert(box, "out.dat");
        EXPECT_EQ(run.status, 0) << sjis_to_utf8(run.out);
        EXPECT_EQ(sjis_to_utf8(run.out), dialogue);
        if (posix_program()) {
            EXPECT_EQ(fs::status(box.file("out.dat")).permissions(), c.mode);
        }
        struct stat st {};
        ASSERT_EQ(::stat(box.file("out.dat").c_str(), &st), 0);
        if (root) {
            EXPECT_TRUE(st.st_uid == 65534 && st.st_gid == 65534) << st.st_uid << ":" << st.st_gid;
        }
        fs::permissions(box.file("out.dat"), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(box.read("out.dat"), converted());
    }
}

TEST(OutputFiles, SymbolicLinksAreReplacedAsLinks) {
    if (!posix_program()) GTEST_SKIP() << "no symbolic links for this program";
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "a dangling link" : "a link to a file");
        Sandbox box;
        box.write("in.dat", input);
        if (!dangling) box.write("target.dat", "the link's target\r\n");
        fs::create_symlink("target.dat", box.file("out.dat"));
        const auto run = convert(box, "out.dat");
        EXPECT_EQ(run.status, 0) << sjis_to_utf8(run.out);
        EXPECT_FALSE(fs::is_symlink(box.file("out.dat")));
        EXPECT_EQ(box.read("out.dat"), converted());
        if (dangling)
            EXPECT_FALSE(box.exists("target.dat"));
        else
            EXPECT_EQ(box.read("target.dat"), "the link's target\r\n");
    }
}

TEST(OutputFiles, CharacterDevicesAreWrittenAndNeverRemoved) {
    if (!posix_program()) GTEST_SKIP() << "no /dev for this program";
    Sandbox box;
    box.write("in.dat", input);
    fs::create_symlink("/dev/null", box.file("null-link"));
    for (const std::string name : {"/dev/null", "null-link"}) {
        SCOPED_TRACE(name);
        const auto run = convert(box, name);
        EXPECT_EQ(run.status, 0) << sjis_to_utf8(run.out);
        EXPECT_EQ(sjis_to_utf8(run.out), dialogue);
        EXPECT_TRUE(fs::is_character_file("/dev/null"));
    }
    EXPECT_TRUE(fs::is_symlink(box.file("null-link")));
}

TEST(OutputFiles, AFifoWithAReaderGetsTheLines) {
    if (!posix_program()) GTEST_SKIP() << "no FIFOs for this program";
    Sandbox box;
    box.write("in.dat", input);
    ASSERT_EQ(mkfifo(box.file("pipe").c_str(), 0600), 0);
    // The reader takes everything written until the writer closes the FIFO.
    auto reader = std::async(std::launch::async, [&] {
        const int fd = ::open(box.file("pipe").c_str(), O_RDONLY);
        std::string got;
        char buf[4096];
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) got.append(buf, static_cast<std::size_t>(n));
        ::close(fd);
        return got;
    });
    const auto run = convert(box, "pipe");
    EXPECT_EQ(run.status, 0) << sjis_to_utf8(run.out);
    EXPECT_EQ(reader.get(), converted());
    struct stat st {};
    ASSERT_EQ(lstat(box.file("pipe").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(OutputFiles, ADirectoryIsRefusedAndNothingIsRemoved) {
    Sandbox box;
    box.write("in.dat", input);
    fs::create_directory(box.file("folder"));
    box.write("folder/inside.dat", "kept\r\n");
    const auto run = convert(box, "folder");
    EXPECT_EQ(run.status, 1);
    const std::string out = sjis_to_utf8(run.out);
    ASSERT_EQ(out.substr(0, dialogue.size()), dialogue);
    EXPECT_TRUE(is_report(run.out.substr(utf8_to_sjis(dialogue).size()), true));
    EXPECT_NE(out.find("output file \"folder\": it is a directory"), std::string::npos) << out;
    EXPECT_EQ(box.read("folder/inside.dat"), "kept\r\n");
}

// A bad field on the first line: the run writes no line, so an existing
// output stays as it was and no file is left where there was none.  After a
// line is written, the output holds every line written.
TEST(OutputFiles, ARunThatWritesNoLineLeavesTheOutputAlone) {
    Sandbox box;
    box.write("in.dat", "       1  x  3.45    - 1  2  3.4  0\r\n" + input);
    box.write("out.dat", "old\r\n");
    auto run = convert(box, "out.dat");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(box.read("out.dat"), "old\r\n");
    run = convert(box, "new.dat");
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(box.exists("new.dat"));

    box.write("in.dat", input + "       1  x  3.45    - 1  2  3.4  0\r\n");
    run = convert(box, "out.dat");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(box.read("out.dat"), converted());
    int files = 0;
    for (const auto& e : fs::directory_iterator(box.path())) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2) << "a temporary file was left behind";
}

// A typed name is used whole: a line of exactly 1024 bytes is a name (here
// too long for the file system, which says so), a longer one is refused
// because it was cut.
TEST(OutputFiles, NamesOfALineLengthAreWhole) {
    Sandbox box;
    box.write("in.dat", input);
    const std::string exact(1024, 'n');
    auto run = convert(box, exact);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(sjis_to_utf8(run.out).find("too long:"), std::string::npos) << "a whole name was taken as cut";
    run = convert(box, exact + "n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(sjis_to_utf8(run.out).find("file name longer than 1024 bytes"), std::string::npos);
}

// A disk that refuses the lines (here a file-size limit of 4 KiB, as a
// full disk would): the old output stays whole and no temporary file is
// left, in each file mode; the screens are those of the run, then the
// report.
TEST(OutputFiles, ARefusedWriteKeepsTheOldOutput) {
    if (!posix_program()) GTEST_SKIP() << "no file-size limit for this program";
    std::string big;
    for (int i = 0; i < 1000; ++i) big += input;
    for (const std::string mode : {"3", "4", "14"}) {
        SCOPED_TRACE(mode);
        Sandbox box;
        box.write("in.dat", mode == "3" ? "XVNP11 19921230 180111 192.4  14.8\r\n" + big : big);
        box.write("out.dat", "old\r\n");
        // A word of the shell run before the program: the limit for it.
        const auto run = run_eqconv({}, mode + "\nin.dat\nout.dat\n", box, {"ulimit -f 4 &&"});
        EXPECT_EQ(run.status, 1);
        const std::string out = sjis_to_utf8(run.out);
        EXPECT_NE(out.find("\neqconv: cannot write output file \"out.dat\": File too large"), std::string::npos) << out;
        EXPECT_EQ(box.read("out.dat"), "old\r\n");
        EXPECT_EQ(temporaries_in(box.path()), 0);
    }
}

// The dialogue killed by a signal while it converts a file that comes from
// a FIFO: the old output stays, the temporary file is removed, and the
// program ends by the signal.
TEST(OutputFiles, AnInterruptedRunLeavesNoTemporary) {
    if (!posix_program()) GTEST_SKIP() << "no signals or FIFOs for this program";
    for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2}) {
        SCOPED_TRACE(strsignal(sig));
        Sandbox box;
        ASSERT_EQ(mkfifo(box.file("in.dat").c_str(), 0600), 0);
        box.write("out.dat", "old\r\n");
        box.write("answers", "4\nin.dat\nout.dat\n");
        const pid_t pid = start_eqconv(box, "< answers >/dev/null 2>&1");
        ASSERT_GT(pid, 0);
        const int fifo = ::open(box.file("in.dat").c_str(), O_WRONLY);
        ASSERT_GE(fifo, 0);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(::write(fifo, input.data(), input.size()), static_cast<ssize_t>(input.size()));
        EXPECT_EQ(temporaries_in(box.path(), 1), 1);
        ASSERT_EQ(kill(pid, sig), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ::close(fifo);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
        EXPECT_EQ(temporaries_in(box.path()), 0);
        EXPECT_EQ(box.read("out.dat"), "old\r\n");
    }
}

}  // namespace
}  // namespace eqconv::e2e
