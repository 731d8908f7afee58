// Files that arrive in a folder the user picked: board names checked, no
// file replaced unless the user chose that, nothing half-written.

#include "capture-test-files.h"

#include "local-files.h"

#include <QFileInfo>

#include "row-name.h"

#include <gtest/gtest.h>

#include <ostream>

#include <stdexcept>
#include <string>

namespace lumidesk::test {
namespace {

// Every HostileName from the shared header must make boardName throw invalid_argument.
class RefusedNameTest : public ::testing::TestWithParam<HostileName> {};

TEST_P(RefusedNameTest, IsRefused)
{
    EXPECT_THROW(LocalFiles::boardName(GetParam().boardName), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(BoardName, RefusedNameTest, ::testing::ValuesIn(hostileNames()),
                         RowName());

TEST(BoardName, PlainNamesPass)
{
    // Dots inside a name, a leading dot and "&" are plain, and each name comes back unchanged;
    // "..." passes while "." and ".." are refused.
    for (const char* name : {"calibration_2026.xml", "YUV_20260302_140307.yuv", "...", "a..b", ".hidden", "a&b.xml"}) {
        EXPECT_EQ(LocalFiles::boardName(name), QString(name));
    }
    // As long as a folder entry may be.
    const std::string longest = std::string(251, 'n') + ".xml";
    EXPECT_EQ(LocalFiles::boardName(longest), QString::fromStdString(longest));
    EXPECT_EQ(LocalFiles::plainName(longest), longest);
}

TEST(BoardName, ControlCharactersAreRefused)
{
    // Bytes below 0x20 and DEL (0x7f) are refused by both isPlainName and boardName; UTF-8 bytes
    // above 0x7f are not.
    for (const std::string& name : {std::string("line\nend.pgm"), std::string("tab\t.xml"), std::string("bell\a"),
                                    std::string("del\x7f.yuv"), std::string("\r")}) {
        EXPECT_FALSE(LocalFiles::isPlainName(name));
        EXPECT_THROW(LocalFiles::boardName(name), std::invalid_argument);
    }
    EXPECT_TRUE(LocalFiles::isPlainName("caf\xc3\xa9.pgm")) << "UTF-8 letters are no control characters";
}

TEST(BoardName, TheMessageShowsTheNulReadably)
{
    try {
        LocalFiles::boardName(std::string("a\0b", 3));
        FAIL() << "not refused";
    } catch (const std::invalid_argument& e) {
        // The NUL appears as backslash-zero, so the whole name shows in the message.
        EXPECT_STREQ(e.what(), "The board's file name \"a\\0b\" is not a plain file name; nothing was saved");
    }
}

TEST(BoardName, TheMessageShowsControlCharactersOnOneLine)
{
    const struct {
        std::string name;
        const char* shown;
    } cases[] = {
        {"line\nend.pgm", "line\\x0aend.pgm"},
        {"tab\t.xml", "tab\\x09.xml"},
        {"del\x7f", "del\\x7f"},
        {std::string("a\0\r", 3), "a\\0\\x0d"},
        {"caf\xc3\xa9/", "caf\xc3\xa9/"},
        {"YUV_1_\xE2\x80\xAE" "gpj.yuv", "YUV_1_\\u202egpj.yuv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(LocalFiles::shownName(c.name), c.shown);
        try {
            LocalFiles::boardName(c.name);
            FAIL() << "not refused";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), "The board's file name \"" + std::string(c.shown) +
                                                 "\" is not a plain file name; nothing was saved");
        }
    }
}

TEST(LocalWrite, ANewNameIsWrittenWholeAndNothingElseStays)
{
    const QString folder = folderMake("out");
    // FreeName keeps the name when it is free; afterwards the folder holds only a.ppm, so nothing
    // temporary stays.
    const QString path = LocalFiles::write("content", folder, "a.ppm", LocalFiles::FreeName);
    EXPECT_EQ(path, folder + "/a.ppm");
    EXPECT_EQ(bytesOf(path), QByteArray("content"));
    EXPECT_EQ(entriesOf(folder), QStringList{"a.ppm"});
}

struct FreeNameCase {
    const char* name;
    QString file;
    QStringList existing;
    QString expected;
};

void PrintTo(const FreeNameCase& row, std::ostream* os)
{
    *os << row.name;
}

// `count` times `text`.
QString times(int count, const QString& text)
{
    return text.repeated(count);
}

// é takes 2 bytes in UTF-8 and the grinning face 4, so cutting a name must stop at a character's
// edge.
const QString eAcute = QString::fromUtf8("\xc3\xa9");
const QString grinning = QString::fromUtf8("\xf0\x9f\x98\x80");

// Names of a full folder entry (255 bytes) keep their "_n" within it, cut
// between two characters (é takes 2 bytes, the face 4).
const FreeNameCase FreeNameCases[] = {
    {"Taken", "a.ppm", {"a.ppm"}, "a_1.ppm"},
    {"TakenTwice", "a.ppm", {"a.ppm", "a_1.ppm"}, "a_2.ppm"},
    {"SuffixBeforeTheFirstDot", "cal.tar.xml", {"cal.tar.xml"}, "cal_1.tar.xml"},
    {"NoExtension", "RAW08_x", {"RAW08_x"}, "RAW08_x_1"},
    {"FullEntryTaken", times(251, "n") + ".yuv", {times(251, "n") + ".yuv"}, times(249, "n") + "_1.yuv"},
    {"FullEntryTakenWithItsShortenedName",
     times(251, "n") + ".yuv",
     {times(251, "n") + ".yuv", times(249, "n") + "_1.yuv"},
     times(249, "n") + "_2.yuv"},
    {"FullEntryOfTwoByteLetters", "a" + times(125, eAcute) + ".yuv", {"a" + times(125, eAcute) + ".yuv"},
     "a" + times(124, eAcute) + "_1.yuv"},
    {"FullEntryOfFourByteCharacters", "abc" + times(62, grinning) + ".yuv", {"abc" + times(62, grinning) + ".yuv"},
     "abc" + times(61, grinning) + "_1.yuv"},
    {"FullEntryWithAnExtensionAsLongAsItsName", "a." + times(253, "x"), {"a." + times(253, "x")},
     "a." + times(251, "x") + "_1"},
    // A converted capture's name, its new extension beyond the entry.
    {"LongerThanAnEntry", "RGB_" + times(251, "n") + ".ppm", {}, "RGB_" + times(247, "n") + ".ppm"},
};

class FreeNameTest : public ::testing::TestWithParam<FreeNameCase> {};

// "_n" goes before the first dot ("cal.tar.xml" gives "cal_1.tar.xml"). At 255 bytes the name
// gives way: 249 + 2 + 4 = 255. One é goes: 1 + 248 + 2 + 4 = 255. One face goes: 3 + 244 + 2 + 4
// = 253, since half a character cannot stay. Where "a" cannot shrink, the extension loses two x's
// and "_1" ends the name: 2 + 251 + 2 = 255. A free 259-byte name is cut to 4 + 247 + 4 = 255 with
// no suffix.
TEST_P(FreeNameTest, AnExistingFileStaysAndTheNewOneTakesAFreeName)
{
    const FreeNameCase& c = GetParam();
    const QString folder = folderMake("out");
    for (const QString& name : c.existing) {
        // Each existing file holds "old " and its name, so replacing any of them would show.
        bytesWrite(folder + "/" + name, "old " + name.toUtf8());
    }
    const QString path = LocalFiles::write("new", folder, c.file, LocalFiles::FreeName);
    EXPECT_EQ(path, folder + "/" + c.expected);
    EXPECT_EQ(bytesOf(path), QByteArray("new"));
    for (const QString& name : c.existing) {
        EXPECT_EQ(bytesOf(folder + "/" + name), "old " + name.toUtf8());
    }
    // Exactly one entry more than before: the new file, and no temporary one.
    EXPECT_EQ(entriesOf(folder).size(), c.existing.size() + 1) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(LocalWrite, FreeNameTest, ::testing::ValuesIn(FreeNameCases),
                         RowName());

TEST(LocalWrite, ASymbolicLinkOfTheNameIsNotFollowed)
{
    const QString folder = folderMake("out");
    const QString outside = folderMake("elsewhere") + "/victim";
    bytesWrite(outside, "victim");
    // A symbolic link named a.ppm points outside the folder. FreeName counts it as taken and
    // writes a_1.ppm, and the file behind the link keeps "victim".
    ASSERT_TRUE(QFile::link(outside, folder + "/a.ppm"));
    const QString path = LocalFiles::write("new", folder, "a.ppm", LocalFiles::FreeName);
    EXPECT_EQ(path, folder + "/a_1.ppm");
    EXPECT_EQ(bytesOf(outside), QByteArray("victim"));
}

TEST(LocalWrite, ReplaceReplacesTheFileTheUserChose)
{
    const QString folder = folderMake("out");
    bytesWrite(folder + "/a.ppm", "old");
    // Replace writes over the chosen file in place and leaves no other entry.
    EXPECT_EQ(LocalFiles::write("new", folder, "a.ppm", LocalFiles::Replace), folder + "/a.ppm");
    EXPECT_EQ(bytesOf(folder + "/a.ppm"), QByteArray("new"));
    EXPECT_EQ(entriesOf(folder), QStringList{"a.ppm"});
}

TEST(LocalWrite, AMissingFolderIsAnErrorAndWritesNothing)
{
    // Writing into a folder that does not exist throws runtime_error, and the folder is not
    // created.
    EXPECT_THROW(LocalFiles::write("new", QDir::currentPath() + "/missing", "a.ppm", LocalFiles::FreeName),
                 std::runtime_error);
    EXPECT_FALSE(QFileInfo::exists("missing"));
}

TEST(LocalWrite, AFailedMoveLeavesNoTemporaryFileAndKeepsWhatIsThere)
{
    const QString folder = folderMake("out");
    // A folder of the name cannot be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(folder + "/a.ppm/inside"));
    EXPECT_THROW(LocalFiles::write("new", folder, "a.ppm", LocalFiles::Replace), std::runtime_error);
    EXPECT_EQ(entriesOf(folder), QStringList{"a.ppm"});
    EXPECT_EQ(entriesOf(folder + "/a.ppm"), QStringList{"inside"});
}

}  // namespace
}  // namespace lumidesk::test
