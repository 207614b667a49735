// Input and output files of the conversions: an output takes the place of
// its target only when committed, never leaves a temporary file behind, and
// refuses names that must not be written.
#include "eqconv/output_files.hpp"

#include "eqconv/errors.hpp"
#include "eqconv/files.hpp"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iterator>
#include <vector>
#include <string>

namespace eqconv::files {
namespace {

namespace fs = std::filesystem;

struct OutputFileTest : ::testing::Test {
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "eqconv-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream f(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    // The names in the directory, to see that no temporary file is left.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path dir;
};

TEST_F(OutputFileTest, ReplacesTheTargetOnlyWhenCommitted) {
    write("out.txt", "old\r\n");
    {
        OutputFile out(path("out.txt"));
        EXPECT_EQ(out.target(), OutputTarget::replaced_file);
        out.sink().write("new\r\n");
        EXPECT_EQ(read("out.txt"), "old\r\n") << "nothing replaced before the commit";
        out.commit();
    }
    EXPECT_EQ(read("out.txt"), "new\r\n");
    EXPECT_EQ(names(), std::vector<std::string>{"out.txt"});
}

// A sealed output is complete on the device but still beside its target:
// the temporary file holds the bytes until the commit renames it, or until a
// discard removes it.
TEST_F(OutputFileTest, ASealedOutputWaitsBesideItsTarget) {
    write("out.txt", "old\r\n");
    for (const bool committed : {false, true}) {
        SCOPED_TRACE(committed ? "committed" : "discarded");
        OutputFile out(path("out.txt"));
        const std::string temporary = out.temporary_path();
        ASSERT_EQ(fs::path(temporary).parent_path(), dir);
        out.sink().write("new\r\n");
        out.seal();
        EXPECT_EQ(read(fs::path(temporary).filename().string()), "new\r\n");
        EXPECT_EQ(read("out.txt"), "old\r\n") << "a seal replaces nothing";
        if (committed)
            out.commit();
        else
            out.discard();
        EXPECT_TRUE(out.temporary_path().empty());
        EXPECT_FALSE(fs::exists(temporary));
    }
    EXPECT_EQ(read("out.txt"), "new\r\n");
    EXPECT_EQ(names(), std::vector<std::string>{"out.txt"});
}

TEST_F(OutputFileTest, DiscardedOrAbandonedLeavesEverythingAsItWas) {
    write("out.txt", "old\r\n");
    {
        OutputFile out(path("out.txt"));
        out.sink().write("new\r\n");
        out.discard();
    }
    {
        OutputFile out(path("out.txt"));
        out.sink().write("new\r\n");
    }  // neither committed nor discarded
    {
        OutputFile out(path("new.txt"));
        EXPECT_EQ(out.target(), OutputTarget::new_file);
    }
    EXPECT_EQ(read("out.txt"), "old\r\n");
    EXPECT_EQ(names(), std::vector<std::string>{"out.txt"});
}

TEST_F(OutputFileTest, RefusesNamesThatMustNotBeWritten) {
    write("in.txt", "input\r\n");
    fs::create_directory(dir / "folder");
    fs::create_symlink("in.txt", dir / "link.txt");
    const struct {
        const char* what;
        std::string name;
        std::string message;
    } cases[] = {
        {"the input", path("in.txt"), "is the input file"},
        {"a link to the input", path("link.txt"), "is the input file"},
        {"a directory", path("folder"), "it is a directory"},
        {"a missing folder", path("nowhere/out.txt"), "no directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            OutputFile out(c.name, path("in.txt"));
            ADD_FAILURE() << "not refused";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_EQ(e.path(), c.name);
        }
    }
    EXPECT_EQ(read("in.txt"), "input\r\n");
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

TEST_F(OutputFileTest, ACharacterDeviceIsWrittenAsItIs) {
    OutputFile out("/dev/null");
    EXPECT_EQ(out.target(), OutputTarget::stream);
    out.sink().write("thrown away\r\n");
    out.commit();
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// The whole-file conversion leaves the old output as it was when the input
// does not convert, and no temporary file.
TEST_F(OutputFileTest, FailedFileConversionLeavesTheOldOutput) {
    write("in.dat", "XVNP11 19921230 180111 192.4  14.8\r\nXVNP12 19921230 180111 1x2.4  14.8\r\n");
    write("out.dat", "old\r\n");
    EXPECT_THROW(convert_summary_orbit_file(path("in.dat"), path("out.dat")), BadFieldError);
    EXPECT_EQ(read("out.dat"), "old\r\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"in.dat", "out.dat"}));
    EXPECT_THROW(convert_summary_orbit_file(path("missing.dat"), path("out.dat")), FileError);
    EXPECT_EQ(read("out.dat"), "old\r\n");
}

}  // namespace
}  // namespace eqconv::files
