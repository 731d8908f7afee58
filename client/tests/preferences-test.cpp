// "preferences.json": the sections, their defaults, and round trips through
// the file in the test's HOME.

#include "config/preferences.h"

#include "message-capture.h"
#include "row-name.h"
#include "settings-folder.h"

#include <QDir>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

using lumidesk::test::MessageCapture;
using lumidesk::test::RowName;
using lumidesk::test::SettingsFolder;

namespace {

// The file's name inside the test's SettingsFolder.
const QString fileName = "preferences.json";

using Host = cfg::Server::Http::Host;

// The port is a JSON number (double), so ports outside 0–65535 can be written to the file.
QJsonObject host(const QString& ip, double port)
{
    return {{"ip", ip}, {"port", port}};
}

TEST(Preferences, FirstStartHasTheDefaultsAndWritesThemAtExit)
{
    SettingsFolder folder;
    // The settings folder does not exist yet, so this is a true first start.
    ASSERT_FALSE(QDir(folder.path()).exists());
    {
        cfg::Preferences preferences;
        preferences.restore();
        EXPECT_EQ(preferences.calibration.path, QDir::currentPath());
        EXPECT_EQ(preferences.capture.path, QDir::homePath() + "/Pictures");
        EXPECT_FALSE(preferences.capture.isAe);
        EXPECT_FALSE(preferences.capture.isAf);
        EXPECT_FALSE(preferences.capture.isAwb);
        EXPECT_EQ(preferences.capture.snapshotType, rest::Camera::Raw08);
        EXPECT_EQ(preferences.server.type, "http");
        EXPECT_EQ(preferences.server.http.index, 0);
        EXPECT_TRUE(preferences.server.http.collection.isEmpty());
        EXPECT_TRUE(preferences.server.uart.port.isEmpty());
        EXPECT_FALSE(preferences.window.isAutoResize);
    }
    // image.type 0 is what Raw08 is written as. The empty hosts array is written for http, and no
    // uart port key is written.
    const QJsonObject expected{
        {"calibration", QJsonObject{{"save.path", QDir::currentPath()}}},
        {"capture", QJsonObject{{"ae.enable", false},
                                {"af.enable", false},
                                {"awb.enable", false},
                                {"save.path", QDir::homePath() + "/Pictures"},
                                {"image.type", 0}}},
        {"server", QJsonObject{{"type", "http"}, {"index", 0}, {"hosts", QJsonArray{}}}},
        {"window", QJsonObject{{"auto.resize", false}}},
    };
    EXPECT_EQ(folder.read(fileName), expected);
    // Writing the defaults creates the folder and this one file, and nothing else.
    EXPECT_EQ(folder.entries(), QStringList{fileName});
}

TEST(Preferences, TheFileIsReadAtOnceButTakenOnlyByRestore)
{
    SettingsFolder folder;
    folder.write(fileName, {{"window", QJsonObject{{"auto.resize", true}}}});
    // The constructor has already read the file, so removing it leaves restore() with what was
    // read; until restore(), the fields keep their defaults.
    cfg::Preferences preferences;
    // The file may change (or vanish) before restore(): what was read counts.
    QFile::remove(folder.path(fileName));
    EXPECT_FALSE(preferences.window.isAutoResize);
    preferences.restore();
    EXPECT_TRUE(preferences.window.isAutoResize);
}

// One "preferences.json" and what the restored preferences hold.
struct Stored {
    // The instance name that PrintTo prints, passed on to RowName().
    const char* name;
    QJsonObject root;
    // Runs against the preferences after restore().
    std::function<void(cfg::Preferences&)> check;
};

// gtest prints the parameter with this, so a failure shows the row's name instead of raw bytes.
void PrintTo(const Stored& stored, std::ostream* pOut)
{
    *pOut << stored.name;
}

class PreferencesRestore : public ::testing::TestWithParam<Stored> {};

TEST_P(PreferencesRestore, TakesTheFileAsDescribed)
{
    SettingsFolder folder;
    folder.write(fileName, GetParam().root);
    cfg::Preferences preferences;
    preferences.restore();
    // The preferences are destroyed after the check, so the file they write back is not looked at
    // here.
    GetParam().check(preferences);
}

// One capture lock stored as set, the others as not: each lock is read
// from its own key.
struct StoredLock {
    const char* name;
    const char* key;
    // Points to the bool in cfg::Capture that `key` belongs to.
    bool cfg::Capture::*member;
};

void PrintTo(const StoredLock& lock, std::ostream* pOut)
{
    *pOut << lock.name;
}

class PreferencesCaptureLock : public ::testing::TestWithParam<StoredLock> {};

TEST_P(PreferencesCaptureLock, IsReadFromItsOwnKeyAndWrittenBackThere)
{
    // All three locks are listed; the parameter picks the one stored as true, and the other two
    // are stored as false.
    const std::vector<StoredLock> locks = {{"Ae", "ae.enable", &cfg::Capture::isAe},
                                           {"Af", "af.enable", &cfg::Capture::isAf},
                                           {"Awb", "awb.enable", &cfg::Capture::isAwb}};
    QJsonObject capture;
    for (const StoredLock& lock : locks) {
        // Member pointers are compared, so only the chosen lock's key holds true. A reader that
        // swapped two keys would show up as two wrong members.
        capture.insert(lock.key, lock.member == GetParam().member);
    }
    SettingsFolder folder;
    folder.write(fileName, {{"capture", capture}});
    {
        cfg::Preferences preferences;
        preferences.restore();
        for (const StoredLock& lock : locks) {
            EXPECT_EQ(preferences.capture.*lock.member, lock.member == GetParam().member) << lock.key;
        }
    }
    // Read after the scope, so this is what the destroyed preferences wrote back.
    const QJsonObject written = folder.read(fileName).value("capture").toObject();
    for (const StoredLock& lock : locks) {
        EXPECT_EQ(written.value(lock.key), lock.member == GetParam().member) << lock.key;
    }
}

// Each row stores one lock as set; RowName() names the instances.
INSTANTIATE_TEST_SUITE_P(Files, PreferencesCaptureLock,
                         ::testing::Values(StoredLock{"OnlyAe", "ae.enable", &cfg::Capture::isAe},
                                           StoredLock{"OnlyAf", "af.enable", &cfg::Capture::isAf},
                                           StoredLock{"OnlyAwb", "awb.enable", &cfg::Capture::isAwb}),
                         RowName());

INSTANTIATE_TEST_SUITE_P(
    Files, PreferencesRestore,
    ::testing::Values(
        Stored{"EveryCaptureKey",
               {{"capture", QJsonObject{{"ae.enable", true},
                                        {"af.enable", true},
                                        {"awb.enable", true},
                                        {"save.path", "/data/shots"},
                                        {"image.type", 5}}}},
               [](cfg::Preferences& p) {
                   EXPECT_TRUE(p.capture.isAe);
                   EXPECT_TRUE(p.capture.isAf);
                   EXPECT_TRUE(p.capture.isAwb);
                   EXPECT_EQ(p.capture.path, "/data/shots");
                   // image.type 5 is read as rest::Camera::Yuv.
                   EXPECT_EQ(p.capture.snapshotType, rest::Camera::Yuv);
               }},
        Stored{"EmptyCapturePathKeepsTheDefault",
               {{"capture", QJsonObject{{"save.path", ""}, {"image.type", 4}}}},
               [](cfg::Preferences& p) {
                   EXPECT_EQ(p.capture.path, QDir::homePath() + "/Pictures");
                   // An empty save.path keeps the default, while image.type 4 in the same section
                   // is still read, as Rgb.
                   EXPECT_EQ(p.capture.snapshotType, rest::Camera::Rgb);
               }},
        Stored{"UnknownImageTypeIsKeptAsRead",
               {{"capture", QJsonObject{{"image.type", 9}}}},
               [](cfg::Preferences& p) { EXPECT_EQ(static_cast<int>(p.capture.snapshotType), 9); }},
        Stored{"CalibrationPath",
               {{"calibration", QJsonObject{{"save.path", "/data/calibration"}}}},
               [](cfg::Preferences& p) { EXPECT_EQ(p.calibration.path, "/data/calibration"); }},
        Stored{"EmptyCalibrationPathKeepsTheWorkingDirectory",
               {{"calibration", QJsonObject{{"save.path", ""}}}},
               [](cfg::Preferences& p) { EXPECT_EQ(p.calibration.path, QDir::currentPath()); }},
        Stored{"SectionsThatAreNoObjectsGiveTheDefaults",
               {{"calibration", 1}, {"capture", "x"}, {"server", QJsonArray{}}, {"window", true}},
               [](cfg::Preferences& p) {
                   EXPECT_EQ(p.calibration.path, QDir::currentPath());
                   EXPECT_EQ(p.capture.path, QDir::homePath() + "/Pictures");
                   EXPECT_EQ(p.server.type, "http");
                   EXPECT_FALSE(p.window.isAutoResize);
               }},
        Stored{"ThreeHostsAndIndexOneMakeTheSecondCurrent",
               {{"server", QJsonObject{{"type", "http"},
                                       {"index", 1},
                                       {"hosts", QJsonArray{host("10.0.0.1", 8080),
                                                            host("10.0.0.2", 8081),
                                                            host("10.0.0.3", 8082)}}}}},
               [](cfg::Preferences& p) {
                   ASSERT_EQ(p.server.http.collection.size(), 3);
                   EXPECT_EQ(p.server.http.collection.at(0), Host("10.0.0.1", 8080));
                   EXPECT_EQ(p.server.http.collection.at(2), Host("10.0.0.3", 8082));
                   EXPECT_EQ(p.server.http.server(), Host("10.0.0.2", 8081));
               }},
        Stored{"UartTypeReadsThePortNameButNoHosts",
               {{"server", QJsonObject{{"type", "uart"},
                                       {"port", "/dev/ttyUSB0"},
                                       {"index", 0},
                                       {"hosts", QJsonArray{host("10.0.0.1", 8080)}}}}},
               [](cfg::Preferences& p) {
                   EXPECT_EQ(p.server.type, "uart");
                   EXPECT_EQ(p.server.uart.port, "/dev/ttyUSB0");
                   // With type uart, the hosts in the file are not read into the collection.
                   EXPECT_TRUE(p.server.http.collection.isEmpty());
               }},
        Stored{"EmptyUartPortGivesAnEmptyName",
               {{"server", QJsonObject{{"type", "uart"}, {"port", ""}}}},
               [](cfg::Preferences& p) {
                   EXPECT_EQ(p.server.type, "uart");
                   EXPECT_TRUE(p.server.uart.port.isEmpty());
               }},
        Stored{"UnknownTypeReadsAsHttp",
               {{"server", QJsonObject{{"type", "serial"},
                                       {"port", "/dev/ttyS0"},
                                       {"hosts", QJsonArray{host("10.0.0.1", 80)}}}}},
               [](cfg::Preferences& p) {
                   // An unknown type is read as http: the hosts are read, and the port key is
                   // ignored.
                   EXPECT_EQ(p.server.type, "http");
                   EXPECT_EQ(p.server.http.server(), Host("10.0.0.1", 80));
                   EXPECT_TRUE(p.server.uart.port.isEmpty());
               }},
        Stored{"AutoResize",
               {{"window", QJsonObject{{"auto.resize", true}}}},
               [](cfg::Preferences& p) { EXPECT_TRUE(p.window.isAutoResize); }}),
    RowName());

TEST(Preferences, UnknownKeysSurviveAtTheTopAndInsideSections)
{
    SettingsFolder folder;
    folder.write(fileName,
                 {{"theme", "dark"},
                  {"capture", QJsonObject{{"ae.enable", true}, {"format.note", "keep me"}}},
                  {"server", QJsonObject{{"type", "http"}, {"timeout", 5}, {"hosts", QJsonArray{}}}},
                  {"window", QJsonObject{{"auto.resize", false}, {"x", 1}}}});
    {
        cfg::Preferences preferences;
        preferences.restore();
        // Changed after restore(), so the written file must hold both this change and every key
        // the program does not know.
        preferences.capture.isAf = true;
    }
    const QJsonObject written = folder.read(fileName);
    EXPECT_EQ(written.value("theme"), "dark");
    const QJsonObject capture = written.value("capture").toObject();
    EXPECT_EQ(capture.value("format.note"), "keep me");
    EXPECT_EQ(capture.value("ae.enable"), true);
    EXPECT_EQ(capture.value("af.enable"), true);
    EXPECT_EQ(written.value("server").toObject().value("timeout"), 5);
    EXPECT_EQ(written.value("window").toObject().value("x"), 1);
}

TEST(Preferences, HttpHostsRoundTripInOrder)
{
    SettingsFolder folder;
    const QJsonObject server{{"type", "http"},
                             {"index", 1},
                             {"hosts", QJsonArray{host("10.0.0.1", 8080), host("10.0.0.2", 80),
                                                  host("192.168.1.7", 65535)}}};
    folder.write(fileName, {{"server", server}});
    {
        cfg::Preferences preferences;
        preferences.restore();
    }
    // The written server section equals the one stored, including host order and port 65535.
    EXPECT_EQ(folder.read(fileName).value("server").toObject(), server);

    // Replaced as the preferences dialog does it: cleared, then added.
    {
        cfg::Preferences preferences;
        preferences.restore();
        // The list is emptied before the adds, so the third host of the file must be gone from
        // what is written.
        preferences.server.http.collection.clear();
        preferences.server.http.add("10.1.1.1", 9000);
        preferences.server.http.add("10.1.1.2", 9001);
        preferences.server.http.index = 0;
    }
    EXPECT_EQ(folder.read(fileName).value("server").toObject(),
              (QJsonObject{{"type", "http"},
                           {"index", 0},
                           {"hosts", QJsonArray{host("10.1.1.1", 9000), host("10.1.1.2", 9001)}}}));
}

TEST(Preferences, UartRoundTripWritesItsKeysAndLeavesTheHostsAlone)
{
    SettingsFolder folder;
    const QJsonObject server{{"type", "uart"},
                             {"port", "/dev/ttyUSB0"},
                             {"index", 2},
                             {"hosts", QJsonArray{host("10.0.0.1", 8080)}}};
    folder.write(fileName, {{"server", server}});
    {
        cfg::Preferences preferences;
        preferences.restore();
        EXPECT_EQ(preferences.server.uart.port, "/dev/ttyUSB0");
    }
    // With type uart, index 2 and the hosts are written back as found, even though the list was
    // not read and holds only one host.
    EXPECT_EQ(folder.read(fileName).value("server").toObject(), server);
}

TEST(Preferences, SwitchingTheTransportWritesTheNewTypeAndItsKeys)
{
    SettingsFolder folder;
    folder.write(fileName, {{"server", QJsonObject{{"type", "http"},
                                                   {"index", 0},
                                                   {"hosts", QJsonArray{host("10.0.0.1", 8080)}}}}});
    {
        cfg::Preferences preferences;
        preferences.restore();
        // Only the type and port change; index and hosts stay as read and are written back with
        // them.
        preferences.server.type = "uart";
        preferences.server.uart.port = "/dev/ttyS1";
    }
    EXPECT_EQ(folder.read(fileName).value("server").toObject(),
              (QJsonObject{{"type", "uart"},
                           {"port", "/dev/ttyS1"},
                           {"index", 0},
                           {"hosts", QJsonArray{host("10.0.0.1", 8080)}}}));
}

// A stored port and what it becomes.
struct StoredPort {
    const char* name;
    // The port as written into the file; `port` is what it must become and `isWarned` whether a
    // warning is expected.
    double stored;
    unsigned short port;
    bool isWarned;
};

void PrintTo(const StoredPort& port, std::ostream* pOut)
{
    *pOut << port.name;
}

class PreferencesPort : public ::testing::TestWithParam<StoredPort> {};

TEST_P(PreferencesPort, OutsideThePortRangeIsInvalidNotWrapped)
{
    SettingsFolder folder;
    folder.write(fileName, {{"server", QJsonObject{{"type", "http"},
                                                   {"hosts", QJsonArray{host("10.0.0.9", GetParam().stored)}}}}});
    MessageCapture messages;
    {
        cfg::Preferences preferences;
        preferences.restore();
        ASSERT_EQ(preferences.server.http.collection.size(), 1);
        EXPECT_EQ(preferences.server.http.collection.at(0), Host("10.0.0.9", GetParam().port));
    }
    // The written file holds the port as corrected, so a bad value does not stay in the file.
    EXPECT_EQ(folder.read(fileName).value("server").toObject().value("hosts").toArray(),
              QJsonArray{host("10.0.0.9", GetParam().port)});
    if (GetParam().isWarned) {
        // The warning must name the host, the stored number printed with up to 17 significant
        // digits (1e10 prints as "10000000000", -1 as "-1"), and the allowed range.
        EXPECT_TRUE(messages.hasWarning({"10.0.0.9", QString::number(GetParam().stored, 'g', 17),
                                         "not between 0 and 65535"}))
            << messages.warnings().join("\n").toStdString();
    } else {
        EXPECT_TRUE(messages.warnings().isEmpty()) << messages.warnings().join("\n").toStdString();
    }
}

// Both ends of the range are kept. Values outside it become 0 instead of wrapping: 70000 would
// wrap to 4464 and -1 to 65535.
INSTANTIATE_TEST_SUITE_P(Ports, PreferencesPort,
                         ::testing::Values(StoredPort{"Zero", 0, 0, false},
                                           StoredPort{"Usual", 8080, 8080, false},
                                           StoredPort{"Highest", 65535, 65535, false},
                                           StoredPort{"JustAbove", 65536, 0, true},
                                           StoredPort{"SeventyThousand", 70000, 0, true},
                                           StoredPort{"Negative", -1, 0, true},
                                           StoredPort{"Huge", 1e10, 0, true}),
                         RowName());

// The current server for a host list and an index.
struct Current {
    const char* name;
    int hosts;
    int index;
    // Otherwise the exact text of the expected std::logic_error.
    const char* error;  // nullptr: the host at `index`
};

void PrintTo(const Current& current, std::ostream* pOut)
{
    *pOut << current.name;
}

class CurrentServer : public ::testing::TestWithParam<Current> {};

TEST_P(CurrentServer, IsTheHostAtTheIndexOrAClearError)
{
    cfg::Server::Http http;
    for (int i = 0; i < GetParam().hosts; ++i) {
        http.add(QString("10.0.0.%1").arg(i + 1), static_cast<unsigned short>(8080 + i));
    }
    http.index = GetParam().index;
    if (!GetParam().error) {
        Host& current = http.server();
        EXPECT_EQ(current, Host(QString("10.0.0.%1").arg(GetParam().index + 1),
                                static_cast<unsigned short>(8080 + GetParam().index)));
        // server() returns a reference: changing its port must change the list entry.
        current.second = 1;  // a reference into the list
        EXPECT_EQ(http.collection.at(GetParam().index).second, 1);
        return;
    }
    try {
        http.server();
        ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), GetParam().error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, CurrentServer,
    ::testing::Values(Current{"First", 3, 0, nullptr},
                      Current{"Last", 3, 2, nullptr},
                      Current{"EmptyList", 0, 0, "Server list is empty"},
                      Current{"EmptyListAnyIndex", 0, 4, "Server list is empty"},
                      Current{"PastTheEnd", 3, 3, "Server index 3 is outside the server list (3 servers)"},
                      Current{"NoRowChosen", 2, -1, "Server index -1 is outside the server list (2 servers)"}),
    RowName());

TEST(Preferences, AnIndexOutsideTheListIsAnOutOfRangeError)
{
    cfg::Server::Http http;
    http.add("10.0.0.1", 80);
    http.index = 1;
    EXPECT_THROW(http.server(), std::out_of_range);
}

TEST(Preferences, AddAppendsAtTheEnd)
{
    cfg::Server::Http http;
    http.add("10.0.0.2", 2);
    http.add("10.0.0.1", 1);
    // Hosts stay in the order added, not sorted by address or port.
    EXPECT_EQ(http.collection, (QVector<Host>{{"10.0.0.2", 2}, {"10.0.0.1", 1}}));
}

TEST(Preferences, ABrokenFileIsKeptAsideAndTheDefaultsAreWritten)
{
    SettingsFolder folder;
    // A JSON text cut off in the middle.
    folder.writeBytes(fileName, "{\"server\": {\"type\": \"uart\", ");
    MessageCapture messages;
    {
        cfg::Preferences preferences;
        preferences.restore();
        // A type that was never completely read does not count; the defaults are used instead.
        EXPECT_EQ(preferences.server.type, "http");
    }
    // The broken bytes are moved unchanged to preferences.json.bad, the defaults go to
    // preferences.json, and the warning names the .bad path.
    EXPECT_EQ(folder.readBytes(fileName + ".bad"), "{\"server\": {\"type\": \"uart\", ");
    EXPECT_EQ(folder.read(fileName).value("server").toObject().value("type"), "http");
    EXPECT_TRUE(messages.hasWarning({folder.path(fileName + ".bad")}));
}

}  // namespace
