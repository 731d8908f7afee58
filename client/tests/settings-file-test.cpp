// The settings file underneath every settings object: where it lives, how
// it is read, and that writing it at exit never loses what was there.

#include "config/abstract.h"

#include "message-capture.h"
#include "row-name.h"
#include "settings-folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

using lumidesk::test::MessageCapture;
using lumidesk::test::RowName;
using lumidesk::test::SettingsFolder;

namespace {

// Every test uses this one name inside the folder that SettingsFolder gives.
const QString fileName = "sample.json";

TEST(SettingsFile, LivesInTheFolderLumideskOfHome)
{
    const cfg::Abstract file(fileName);
    // The folder is ".lumidesk" under HOME whether or not a file name is given; only fullFileName
    // depends on the name.
    EXPECT_EQ(file.dConfig.path(), QDir::homePath() + "/.lumidesk");
    EXPECT_EQ(file.fullFileName, QDir::homePath() + "/.lumidesk/" + fileName);

    const cfg::Abstract noFile;
    EXPECT_EQ(noFile.dConfig.path(), QDir::homePath() + "/.lumidesk");
    EXPECT_TRUE(noFile.fullFileName.isEmpty());
}

// With a missing file the root stays empty, so destruction writes nothing and not even the folder
// is made, and no warning is logged.
TEST(SettingsFile, MissingFileReadsEmptyAndAnEmptyDocumentIsNotWritten)
{
    MessageCapture messages;
    SettingsFolder folder;
    {
        const cfg::Abstract file(fileName);
        EXPECT_TRUE(file.jRoot.isEmpty());
    }
    EXPECT_FALSE(QDir(folder.path()).exists());
    EXPECT_TRUE(messages.warnings().isEmpty());
}

TEST(SettingsFile, WritingCreatesTheFolderAndWritesIndentedJson)
{
    SettingsFolder folder;
    {
        cfg::Abstract file(fileName);
        file.jRoot.insert("chip.name", "Alpha");
        file.jRoot.insert("input.index", 2);
    }
    EXPECT_EQ(folder.read(fileName), (QJsonObject{{"chip.name", "Alpha"}, {"input.index", 2}}));
    // Written indented: each key sits on its own line after four spaces.
    EXPECT_TRUE(folder.readBytes(fileName).contains("\n    \"chip.name\": \"Alpha\""));
    // The folder holds only the file, so no temporary copy remains.
    EXPECT_EQ(folder.entries(), QStringList{fileName});
}

TEST(SettingsFile, AnObjectWithoutFileWritesNothing)
{
    SettingsFolder folder;
    {
        cfg::Abstract noFile;
        // Without a file name the object writes nothing, even with a non-empty root.
        noFile.jRoot.insert("key", 1);
    }
    EXPECT_TRUE(folder.entries().isEmpty());
}

TEST(SettingsFile, EveryKeyOfTheFileSurvivesTheRoundTrip)
{
    SettingsFolder folder;
    // Keys no member knows, nested arrays and objects included, must come back as they were; only
    // "changed" differs.
    const QJsonObject stored{
        {"unknown", "kept"},
        {"nested", QJsonObject{{"list", QJsonArray{1, "two", QJsonObject{{"three", 3}}}}}},
        {"changed", 1},
    };
    folder.write(fileName, stored);
    {
        cfg::Abstract file(fileName);
        EXPECT_EQ(file.jRoot, stored);
        file.jRoot.insert("changed", 2);
    }
    QJsonObject expected = stored;
    expected.insert("changed", 2);
    EXPECT_EQ(folder.read(fileName), expected);
}

// A file that exists but holds no JSON object.
struct BrokenFile {
    const char* name;
    // Written to the file as they are, not as JSON.
    QByteArray bytes;
    const char* problem;  // part of the warning
};

void PrintTo(const BrokenFile& file, std::ostream* pOut)
{
    *pOut << file.name;
}

class BrokenSettingsFile : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenSettingsFile, IsKeptAsBadBeforeTheFileIsWrittenAgain)
{
    SettingsFolder folder;
    folder.writeBytes(fileName, GetParam().bytes);
    MessageCapture messages;
    {
        cfg::Abstract file(fileName);
        // A file that holds no object leaves the root empty.
        EXPECT_TRUE(file.jRoot.isEmpty());
        // Moved aside at once, not only when the program ends.
        EXPECT_EQ(folder.entries(), QStringList{fileName + ".bad"});
        file.jRoot.insert("chip.name", "Alpha");
    }
    // The .bad copy keeps the broken bytes exactly, while the original name is reused for the new
    // root.
    EXPECT_EQ(folder.readBytes(fileName + ".bad"), GetParam().bytes);
    EXPECT_EQ(folder.read(fileName), (QJsonObject{{"chip.name", "Alpha"}}));
    // Exactly one warning, naming the .bad path and the kind of problem.
    ASSERT_EQ(messages.warnings().size(), 1) << messages.warnings().join("\n").toStdString();
    EXPECT_TRUE(messages.hasWarning({folder.path(fileName + ".bad"), GetParam().problem}))
        << messages.warnings().join("\n").toStdString();
}

// An empty file fails to parse at offset 0, and a top-level array parses but is not an object, so
// both count as broken.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSettingsFile,
    ::testing::Values(BrokenFile{"NotJson", "chip.name = Alpha\n", "illegal value"},
                      BrokenFile{"TruncatedObject", "{\n    \"chip.name\": \"Al", "at offset"},
                      BrokenFile{"TopLevelArray", "[{\"chip.name\": \"Alpha\"}]", "not a JSON object"},
                      BrokenFile{"Empty", "", "at offset 0"}),
    RowName());

TEST(SettingsFile, AnOlderBadCopyGivesWayToTheNewOne)
{
    SettingsFolder folder;
    folder.writeBytes(fileName + ".bad", "older");
    folder.writeBytes(fileName, "newer");
    MessageCapture messages;
    { const cfg::Abstract file(fileName); }
    // The newer broken file replaces the older copy; as the root stays empty, nothing is written
    // back under the original name.
    EXPECT_EQ(folder.readBytes(fileName + ".bad"), "newer");
    EXPECT_FALSE(folder.exists(fileName));
}

TEST(SettingsFile, ABrokenFileThatCannotBeKeptAsideIsNotOverwritten)
{
    SettingsFolder folder;
    folder.writeBytes(fileName, "not json");
    // A folder in the way of the copy, with something in it.
    ASSERT_TRUE(QDir().mkpath(folder.path(fileName + ".bad/inside")));
    MessageCapture messages;
    {
        cfg::Abstract file(fileName);
        EXPECT_TRUE(file.jRoot.isEmpty());
        file.jRoot.insert("chip.name", "Alpha");
    }
    // The move aside fails because a non-empty folder holds the .bad name, so the broken file is
    // left unwritten at exit even though the root changed.
    EXPECT_EQ(folder.readBytes(fileName), "not json");
    EXPECT_TRUE(QDir(folder.path(fileName + ".bad/inside")).exists());
    EXPECT_TRUE(messages.hasWarning({folder.path(fileName), "cannot be kept", "left as it is"}))
        << messages.warnings().join("\n").toStdString();
}

TEST(SettingsFile, AFolderInPlaceOfTheFileIsLeftAlone)
{
    SettingsFolder folder;
    // A non-empty folder takes the file's name.
    ASSERT_TRUE(QDir().mkpath(folder.path(fileName + "/inside")));
    MessageCapture messages;
    {
        cfg::Abstract file(fileName);
        EXPECT_TRUE(file.jRoot.isEmpty());
        file.jRoot.insert("chip.name", "Alpha");
    }
    EXPECT_TRUE(QDir(folder.path(fileName + "/inside")).exists());
    // The folder alone remains: nothing is written beside it.
    EXPECT_EQ(folder.entries(), QStringList{fileName});
    EXPECT_TRUE(messages.hasWarning({folder.path(fileName), "is a folder"}));
}

TEST(SettingsFile, OnlyOneFolderLevelIsCreated)
{
    // HOME points two levels below a folder that does not exist, so ".lumidesk" has no parent to
    // be made in.
    const QString home = QDir::currentPath() + "/no/such/home";
    ::setenv("HOME", home.toUtf8().constData(), 1);  // the test's sandbox restores it
    MessageCapture messages;
    {
        cfg::Abstract file(fileName);
        file.jRoot.insert("chip.name", "Alpha");
    }
    // Only the ".lumidesk" level is attempted, so neither "no" nor "such" is made; the failure is
    // reported instead.
    EXPECT_FALSE(QDir(QDir::currentPath() + "/no").exists());
    EXPECT_TRUE(messages.hasWarning({home + "/.lumidesk", "cannot be created"}));
}

// Files the process writes may grow to `bytes` at most; a write beyond that
// fails as on a full disk (instead of raising SIGXFSZ).
class FileSizeLimit {
public:
    // Saves the old limit and the SIGXFSZ handler before changing them; only the soft limit is
    // lowered, and isSet stays false if setrlimit refuses.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous);
        // Ignoring SIGXFSZ makes a write past the limit return an error (EFBIG) instead of ending
        // the process.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous;
        limit.rlim_cur = bytes;
        isSet = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    // Puts back the limit and the handler saved by the constructor.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }
    // Copying is deleted so the saved state is restored once only.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool isSet = false;

private:
    rlimit previous{};
    void (*previousHandler)(int) = SIG_DFL;
};

TEST(SettingsFile, AWriteThatFailsHalfWayLeavesTheOldFile)
{
    SettingsFolder folder;
    const QJsonObject stored{{"chip.name", "Alpha"}, {"view.template", true}};
    folder.write(fileName, stored);
    const QByteArray before = folder.readBytes(fileName);

    // Built before the limit is set, so reading the file is unaffected; the limit applies only to
    // the write at destruction.
    auto pFile = std::make_unique<cfg::Abstract>(fileName);
    // 256 Ki characters, far over the 64 Ki bytes the limit allows, so the write fails part way.
    pFile->jRoot.insert("large", QString(256 * 1024, 'x'));
    MessageCapture messages;
    {
        FileSizeLimit limit(64 * 1024);
        ASSERT_TRUE(limit.isSet);
        pFile.reset();  // writes at destruction
    }
    EXPECT_EQ(folder.readBytes(fileName), before);
    // No half-written temporary file is left behind either.
    EXPECT_EQ(folder.entries(), QStringList{fileName});
    EXPECT_TRUE(messages.hasWarning({folder.path(fileName), "cannot be written", "left as it was"}))
        << messages.warnings().join("\n").toStdString();
}

TEST(SettingsFile, TheOldFileIsReplacedNotRewrittenInPlace)
{
    SettingsFolder folder;
    folder.write(fileName, {{"chip.name", "Alpha"}});
    // A second (hard) link to the old file still sees the old contents
    // afterwards: the new contents went to a new file that took the name.
    ASSERT_EQ(::link(QFile::encodeName(folder.path(fileName)).constData(),
                     QFile::encodeName(folder.path("alias.json")).constData()),
              0);
    {
        cfg::Abstract file(fileName);
        file.jRoot.insert("chip.name", "Beta");
    }
    EXPECT_EQ(folder.read(fileName), (QJsonObject{{"chip.name", "Beta"}}));
    // The alias still holds Alpha, so the write went to a new file that then took the name.
    EXPECT_EQ(folder.read("alias.json"), (QJsonObject{{"chip.name", "Alpha"}}));
}

TEST(SettingsFile, ASymbolicLinkStaysALinkAndItsTargetIsWritten)
{
    SettingsFolder folder;
    folder.write("target.json", {{"chip.name", "Alpha"}});
    // The relative target resolves from the link's own folder.
    ASSERT_TRUE(QFile::link("target.json", folder.path(fileName)));
    {
        cfg::Abstract file(fileName);
        EXPECT_EQ(file.jRoot.value("chip.name"), "Alpha");
        file.jRoot.insert("chip.name", "Beta");
    }
    // Still a link afterwards, and the new contents went to the file it points to.
    EXPECT_TRUE(QFileInfo(folder.path(fileName)).isSymLink());
    EXPECT_EQ(folder.read("target.json"), (QJsonObject{{"chip.name", "Beta"}}));
}

}  // namespace
