// "setting.json" and "widget.json", and the three files together as the
// settings object of the program holds them.

#include "config/config.h"

#include "message-capture.h"
#include "row-name.h"
#include "process-sandbox.h"
#include "settings-folder.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

using lumidesk::test::MessageCapture;
using lumidesk::test::RowName;
using lumidesk::test::SettingsFolder;

namespace {

// Built in an empty folder, a Setting holds the defaults; its life ends with the inner block, and
// the file read afterwards shows that destruction writes all five keys even though none was
// changed.
TEST(Setting, FirstStartHasTheDefaultsAndWritesThemAtExit)
{
    SettingsFolder folder;
    {
        const cfg::Setting setting;
        EXPECT_TRUE(setting.chipName.isEmpty());
        EXPECT_EQ(setting.inputIndex, 0);
        EXPECT_EQ(setting.ispIndex, 0);
        EXPECT_FALSE(setting.isViewTemplate);
        EXPECT_FALSE(setting.isViewTransfer);
    }
    EXPECT_EQ(folder.read("setting.json"), (QJsonObject{{"chip.name", ""},
                                                        {"input.index", 0},
                                                        {"isp.index", 0},
                                                        {"view.template", false},
                                                        {"view.transfer", false}}));
}

// A "setting.json" and the members it gives.
struct StoredSetting {
    // Printed by PrintTo below as the case's name.
    const char* name;
    // Written as "setting.json" before the Setting is built; the members after it are what it must
    // restore.
    QJsonObject root;
    QString chipName;
    int inputIndex;
    int ispIndex;
    bool isViewTemplate;
    bool isViewTransfer;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const StoredSetting& stored, std::ostream* pOut)
{
    *pOut << stored.name;
}

class SettingRestore : public ::testing::TestWithParam<StoredSetting> {};

TEST_P(SettingRestore, TakesEveryKeyWithThePlainConversions)
{
    SettingsFolder folder;
    folder.write("setting.json", GetParam().root);
    // Built only after the file is written, since construction is where the file is read.
    const cfg::Setting setting;
    EXPECT_EQ(setting.chipName, GetParam().chipName);
    EXPECT_EQ(setting.inputIndex, GetParam().inputIndex);
    EXPECT_EQ(setting.ispIndex, GetParam().ispIndex);
    EXPECT_EQ(setting.isViewTemplate, GetParam().isViewTemplate);
    EXPECT_EQ(setting.isViewTransfer, GetParam().isViewTransfer);
}

// Keys left out restore as empty, 0 or false, and a value of the wrong JSON type is not converted:
// the string "1" gives input index 0 and the number 1 gives view.transfer false.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingRestore,
    ::testing::Values(
        StoredSetting{"Every",
                      {{"chip.name", "Alpha"}, {"input.index", 1}, {"isp.index", 2},
                       {"view.template", true}, {"view.transfer", true}},
                      "Alpha", 1, 2, true, true},
        StoredSetting{"WithoutViewTemplateTheDockIsHidden",
                      {{"chip.name", "Beta"}, {"view.transfer", true}},
                      "Beta", 0, 0, false, true},
        StoredSetting{"WrongTypesReadAsDefaults",
                      {{"chip.name", 7}, {"input.index", "1"}, {"isp.index", true},
                       {"view.template", "true"}, {"view.transfer", 1}},
                      "", 0, 0, false, false}),
    RowName());

TEST(Setting, ChangesAndUnknownKeysAreWrittenBack)
{
    SettingsFolder folder;
    // "recent" is a key Setting has no member for, and view.transfer is absent.
    folder.write("setting.json", {{"chip.name", "Alpha"}, {"input.index", 3}, {"isp.index", 1},
                                  {"view.template", true}, {"recent", QJsonArray{"a", 2}}});
    {
        cfg::Setting setting;
        setting.chipName = "Beta";
        setting.isViewTransfer = true;
    }
    // Changed members overwrite their keys, the absent view.transfer is added, and the unknown
    // "recent" array comes back unchanged.
    EXPECT_EQ(folder.read("setting.json"), (QJsonObject{{"chip.name", "Beta"},
                                                        {"input.index", 3},
                                                        {"isp.index", 1},
                                                        {"view.template", true},
                                                        {"view.transfer", true},
                                                        {"recent", QJsonArray{"a", 2}}}));
}

TEST(Widget, IsWrittenOnlyOnceAPageHasMadeAnEntry)
{
    SettingsFolder folder;
    { const cfg::Widget widget; }
    // An empty widget object leaves no file behind at all.
    EXPECT_FALSE(folder.exists("widget.json"));

    {
        cfg::Widget widget;
        widget.jRoot["AeWidget"] = QJsonObject{{"size", QJsonObject{{"width", 800}, {"height", 600}}}};
        // operator[] on a QJsonObject inserts the key with a null value, so this page counts as an
        // entry and is written as null.
        widget.jRoot["AwbWidget"];  // a page that has no size yet
    }
    const QJsonObject written = folder.read("widget.json");
    EXPECT_EQ(written.value("AeWidget").toObject().value("size").toObject().value("width"), 800);
    EXPECT_TRUE(written.contains("AwbWidget"));
    EXPECT_TRUE(written.value("AwbWidget").isNull());

    {
        const cfg::Widget widget;
        // Reading the file back gives the same object, the null page included.
        EXPECT_EQ(widget.jRoot, written);
    }
}

TEST(Config, HoldsTheThreeFilesOfOneFolder)
{
    SettingsFolder folder;
    // Written before Config is built, since the members restored at construction read their files
    // then.
    folder.write("setting.json", {{"chip.name", "Alpha"}});
    folder.write("widget.json", {{"AeWidget", QJsonValue()}});
    folder.write("preferences.json", {{"window", QJsonObject{{"auto.resize", true}}}});
    {
        cfg::Config settings;
        EXPECT_EQ(settings.setting.chipName, "Alpha");  // restored when built
        EXPECT_FALSE(settings.preferences.window.isAutoResize);  // not yet
        settings.preferences.restore();
        EXPECT_TRUE(settings.preferences.window.isAutoResize);
        EXPECT_TRUE(settings.widget.jRoot.contains("AeWidget"));
        // All three members work in one folder, compared through their dConfig.
        EXPECT_EQ(settings.widget.dConfig, settings.setting.dConfig);
        EXPECT_EQ(settings.preferences.dConfig, settings.setting.dConfig);

        settings.setting.chipName = "Beta";
        settings.preferences.window.isAutoResize = false;
        settings.widget.jRoot["AwbWidget"] = QJsonObject{{"size", QJsonObject{{"width", 1}, {"height", 2}}}};
    }
    EXPECT_EQ(folder.read("setting.json").value("chip.name"), "Beta");
    EXPECT_EQ(folder.read("preferences.json").value("window").toObject().value("auto.resize"), false);
    EXPECT_TRUE(folder.read("widget.json").contains("AwbWidget"));
    // Exactly these three files, with nothing else left in the folder.
    EXPECT_EQ(folder.entries(), (QStringList{"preferences.json", "setting.json", "widget.json"}));
}

TEST(Config, FirstStartWritesSettingAndPreferencesButNoWidgetFile)
{
    SettingsFolder folder;
    MessageCapture messages;
    {
        cfg::Config settings;
        settings.preferences.restore();
    }
    // The empty widget object writes no file while the other two do, and the first start logs no
    // warning.
    EXPECT_EQ(folder.entries(), (QStringList{"preferences.json", "setting.json"}));
    EXPECT_TRUE(messages.warnings().isEmpty());
}

// The program's own settings object is built before main(), after the test
// process has moved into its sandbox: it must never see the real home.
TEST(Config, TheGlobalLivesInTheProcessSandbox)
{
    const QString sandbox = QString::fromStdString(lumidesk::test::processSandboxDir());
    ASSERT_FALSE(sandbox.isEmpty());
    // config is the program's global settings object, compared against the sandbox folder.
    EXPECT_EQ(config.preferences.dConfig.path(), QDir(sandbox + "/.lumidesk").path());
    EXPECT_EQ(config.setting.fullFileName, QDir(sandbox).path() + "/.lumidesk/setting.json");
    EXPECT_EQ(config.widget.fullFileName, QDir(sandbox).path() + "/.lumidesk/widget.json");
    // The working directory when it was built: the sandbox too.
    EXPECT_EQ(QFileInfo(config.preferences.calibration.path).canonicalFilePath(),
              QFileInfo(sandbox).canonicalFilePath());

    // getpwuid reads the account's home from the password database, independent of HOME, so
    // realHome is the real home even while HOME points elsewhere.
    const passwd* pUser = getpwuid(getuid());
    ASSERT_NE(pUser, nullptr);
    const QString realHome = QDir(QString::fromLocal8Bit(pUser->pw_dir)).path();
    EXPECT_FALSE(config.preferences.dConfig.path().startsWith(realHome + "/"));
    // And it is not the folder of the running test either.
    EXPECT_NE(config.preferences.dConfig.path(), QDir::homePath() + "/.lumidesk");
}

}  // namespace
