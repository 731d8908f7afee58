/*
 * Tests FileSystem's path, listing, folder and working-directory helpers against files made with
 * relative paths in the current working directory. A fixture fills dir with names that share or
 * differ in suffix and case, to pin how ls filters, appends and sorts. The failure messages that
 * mkdirP and pwd write to stdout are captured and compared word for word.
 */
#include "file-system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <list>
#include <string>
#include <unistd.h>

using t_common::FileSystem;

namespace fs = std::filesystem;

namespace {

void touch(const std::string& name)
{
    // The temporary stream writes one byte and closes the file at the end of the statement.
    std::ofstream(name) << "x";
}

}  // namespace

TEST(FileSystem, FilenameGetFromPath)
{
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"/data/calib/sensor.xml", "sensor.xml"},
        {"sensor.xml", "sensor.xml"},
        {"/data/calib/", ""},
        {"/", ""},
        {"", ""},
        {"C:\\data\\sensor.xml", "C:\\data\\sensor.xml"},
        {"a/b\\c.txt", "b\\c.txt"},
    };
    // Only '/' separates: a backslash stays in the name, and a path ending in '/' has an empty
    // name.
    for (const auto& c : cases) {
        EXPECT_EQ(FileSystem::filenameGetFromPath(c.path), c.name) << c.path;
    }
}

TEST(FileSystem, IsExists)
{
    touch("present.txt");
    fs::create_directory("folder");
    EXPECT_TRUE(FileSystem::isExists("present.txt"));
    EXPECT_TRUE(FileSystem::isExists("folder"));
    EXPECT_FALSE(FileSystem::isExists("absent.txt"));
}

class FileSystemLs : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directory("dir");
        // The names cover a double suffix, a suffix that is not the last one, a name that is the
        // suffix itself, upper case, and a name without a dot.
        for (const char* name : {"b.xml", "a.xml", "c.tar.gz", "d.xml.bak", "xml", "Upper.XML", "noext"}) {
            touch(std::string("dir/") + name);
        }
    }
};

TEST_F(FileSystemLs, FiltersOnTheLastSuffix)
{
    const struct {
        const char* extension;
        std::list<std::string> names;
    } cases[] = {
        {"xml", {"a.xml", "b.xml", "xml"}},
        {"gz", {"c.tar.gz"}},
        {"tar", {}},
        {"bak", {"d.xml.bak"}},
        {"XML", {"Upper.XML"}},
        {"noext", {"noext"}},
        {"", {".", "..", "Upper.XML", "a.xml", "b.xml", "c.tar.gz", "d.xml.bak", "noext", "xml"}},
    };
    // The suffix is what follows the last dot, or the whole name when there is no dot, compared
    // case by case; an empty extension lists every entry, including . and .., sorted bytewise so
    // upper case comes first.
    for (const auto& c : cases) {
        std::list<std::string> list;
        EXPECT_EQ(FileSystem::ls(list, c.extension, "dir"), 0);
        EXPECT_EQ(list, c.names) << "extension: " << c.extension;
    }
}

TEST_F(FileSystemLs, AppendsAndSortsTheWholeList)
{
    std::list<std::string> list{"zz", "0"};
    // Results are appended to the given list, and the whole list is sorted, old entries included.
    EXPECT_EQ(FileSystem::ls(list, "xml", "dir"), 0);
    EXPECT_EQ(list, (std::list<std::string>{"0", "a.xml", "b.xml", "xml", "zz"}));
    EXPECT_EQ(FileSystem::ls(list, "gz", "dir"), 0);
    EXPECT_EQ(list, (std::list<std::string>{"0", "a.xml", "b.xml", "c.tar.gz", "xml", "zz"}));
}

TEST_F(FileSystemLs, MissingFolderReturnsOneAndKeepsTheList)
{
    std::list<std::string> list{"kept"};
    // A folder that cannot be opened gives 1 and leaves the list as it was.
    EXPECT_EQ(FileSystem::ls(list, "", "no-such-dir"), 1);
    EXPECT_EQ(list, std::list<std::string>{"kept"});
}

TEST(FileSystem, MkdirPCreatesEveryLevelAndReportsExistingOnes)
{
    testing::internal::CaptureStdout();
    FileSystem::mkdirP("one/two/three");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(fs::is_directory("one/two/three"));

    testing::internal::CaptureStdout();
    // Creating the tree again prints one failure line for each existing level before the last, and
    // none for the last level with its trailing slash.
    FileSystem::mkdirP("one/two/three/");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "mkdir failed: one\nmkdir failed: one/two\n");
}

TEST(FileSystem, MkdirPAndPwdHandleLongPaths)
{
    // Far beyond 255 characters, with every level well within NAME_MAX.
    std::string path;
    for (int i = 0; i < 40; ++i) {
        // Each level has 34 or 35 characters, so the 40 levels give well over 1000.
        path += (i ? "/" : "") + std::string("level-") + std::to_string(i) + "-abcdefghijklmnopqrstuvwxyz";
    }
    ASSERT_GT(path.size(), 1000u);

    testing::internal::CaptureStdout();
    FileSystem::mkdirP(path);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_TRUE(fs::is_directory(path));

    const std::string before = FileSystem::pwd();
    // Inside the deep folder, pwd must return the whole absolute path, which ends with the
    // relative one; the earlier directory is restored afterwards.
    ASSERT_EQ(::chdir(path.c_str()), 0);
    const std::string inside = FileSystem::pwd();
    EXPECT_EQ(inside, fs::current_path().string());
    EXPECT_GT(inside.size(), path.size());
    EXPECT_EQ(inside.substr(inside.size() - path.size()), path);
    ASSERT_EQ(::chdir(before.c_str()), 0);
}

TEST(FileSystem, PwdIsTheWorkingDirectory)
{
    EXPECT_EQ(FileSystem::pwd(), fs::current_path().string());
    fs::create_directory("sub");
    fs::current_path("sub");
    EXPECT_EQ(FileSystem::pwd(), fs::current_path().string());
}

TEST(FileSystem, PwdOfARemovedWorkingDirectoryIsEmptyAndSaysSo)
{
    fs::create_directory("gone");
    fs::current_path("gone");
    // With its working directory removed, pwd must give an empty string and print the message
    // checked below.
    ASSERT_TRUE(fs::remove(fs::current_path()));

    testing::internal::CaptureStdout();
    EXPECT_EQ(FileSystem::pwd(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "get current dir failed\n");
}
