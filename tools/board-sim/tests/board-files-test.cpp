/*
 * Tests of BoardFiles, which stores files under one root folder. Names that could leave the root,
 * or that lack a file name, throw std::invalid_argument and touch nothing, while missing files and
 * folders throw std::runtime_error. A write replaces a file whole or not at all. Each test gets a
 * fresh "root" folder in its sandbox.
 */
#include "board-sim/board-files.h"

#include "test-environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace board_sim {
namespace {

namespace fs = std::filesystem;

class BoardFilesTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so root must stay declared above files, which is
    // built from it.
    BoardFilesTest() : root(fs::path(lumidesk::test::sandboxDir()) / "root"), files(root)
    {
        fs::create_directories(root);
    }

    fs::path root;
    BoardFiles files;
};

TEST_F(BoardFilesTest, NamesThatCouldLeaveTheRootAreRefused)
{
    // A file of the test's own next to the root, which every name below
    // would reach if it were let through.
    const fs::path kept = root.parent_path() / "kept";
    std::ofstream(kept) << "kept";
    // Passing an explicit length keeps the NUL bytes inside these strings. "a/.." resolves to the
    // root itself, and kept.string() is an absolute path.
    const std::vector<std::string> names{"../kept", "a/../../kept", "..", kept.string(), "a/..",
                                         std::string("a\0b", 3), std::string("\0", 1)};
    for (const std::string& name : names) {
        EXPECT_THROW(files.file(name), std::invalid_argument) << name;
        EXPECT_THROW(files.write(name, "x"), std::invalid_argument) << name;
        EXPECT_THROW(files.read(name), std::invalid_argument) << name;
        EXPECT_THROW(files.remove(name), std::invalid_argument) << name;
    }
    EXPECT_THROW(files.list("..", ""), std::invalid_argument);
    // Every refused call must leave nothing behind: the root stays empty, kept keeps its text, and
    // the parent gains no other entry.
    EXPECT_TRUE(fs::is_empty(root));
    std::ifstream stream(kept);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stream), {}), "kept");
    EXPECT_EQ(lumidesk::test::folderNames(root.parent_path()), (std::vector<std::string>{"kept", "root"}));
}

TEST_F(BoardFilesTest, NamesWithoutAFileNameAreRefused)
{
    for (const std::string& name : std::vector<std::string>{"", ".", "./", "dir/", "dir/."}) {
        EXPECT_THROW(files.file(name), std::invalid_argument) << name;
    }
}

TEST_F(BoardFilesTest, WriteReadListRemove)
{
    files.write("sub/dir/a.xml", "<a/>");
    files.write("sub/dir/b.pgm", std::string("\0\1\2", 3));
    files.write("sub/dir/c.tar.xml", "<c/>");
    EXPECT_EQ(files.read("sub/dir/a.xml"), "<a/>");
    // Redundant "./" and doubled slashes reach the same file.
    EXPECT_EQ(files.read("./sub//dir/b.pgm"), std::string("\0\1\2", 3));
    // The suffix matches with or without its dot, and "c.tar.xml" counts as xml. The expected
    // vector fixes a.xml before c.tar.xml.
    EXPECT_EQ(files.list("sub/dir", "xml"), (std::vector<std::string>{"a.xml", "c.tar.xml"}));
    EXPECT_EQ(files.list("sub/dir", ".pgm"), std::vector<std::string>{"b.pgm"});
    EXPECT_EQ(files.list("sub/dir", "").size(), 3u);
    // Listing is not recursive: "sub" holds only the folder "dir".
    EXPECT_EQ(files.list("sub", ""), std::vector<std::string>{});

    files.write("sub/dir/a.xml", "<new/>");
    EXPECT_EQ(files.read("sub/dir/a.xml"), "<new/>");
    files.remove("sub/dir/a.xml");
    EXPECT_FALSE(files.exists("sub/dir/a.xml"));
    // A missing file, a folder taken as a file, and a missing folder are runtime errors, not bad
    // names.
    EXPECT_THROW(files.remove("sub/dir/a.xml"), std::runtime_error);
    EXPECT_THROW(files.read("sub/dir"), std::runtime_error);
    EXPECT_THROW(files.remove("sub/dir"), std::runtime_error);
    EXPECT_THROW(files.list("nowhere", ""), std::runtime_error);
}

TEST_F(BoardFilesTest, ReadsAFilesBeginning)
{
    files.write("a.bin", "0123456789");
    EXPECT_EQ(files.read("a.bin", 3), "012");
    // A limit past the end returns the whole file, and a limit of 0 returns an empty string.
    EXPECT_EQ(files.read("a.bin", 100), "0123456789");
    EXPECT_EQ(files.read("a.bin", 0), "");
}

TEST_F(BoardFilesTest, AWriteThatFailsHalfwayLeavesTheFileAsItWas)
{
    files.write("a.bin", "old");
    EXPECT_THROW(files.write("a.bin",
                             [](std::ostream& out) {
                                 out << "half of the new";
                                 throw std::runtime_error("the source stopped");
                             }),
                 std::runtime_error);
    EXPECT_EQ(files.read("a.bin"), "old");
    // A single entry in the root shows that the failed write left no temporary file.
    EXPECT_EQ(files.list("", "").size(), 1u);
    EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 1);

    files.write("b.bin", [](std::ostream& out) { out << "piece " << 1 << ", piece " << 2; });
    EXPECT_EQ(files.read("b.bin"), "piece 1, piece 2");
}

TEST_F(BoardFilesTest, AFolderIsNeverReplacedByAFile)
{
    fs::create_directories(root / "taken");
    EXPECT_THROW(files.write("taken", "x"), std::runtime_error);
    EXPECT_TRUE(fs::is_directory(root / "taken"));
}

}  // namespace
}  // namespace board_sim
