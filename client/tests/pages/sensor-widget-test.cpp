// The input page and its "Sensor Control" page on the simulated board.

#include "board-access-test-support.h"
#include "read-check.h"

#include "base64.h"
#include "config/config.h"
#include "main-window.h"
#include "module/input-widget.h"
#include "module/sensor-resolution.h"
#include "module/sensor-widget.h"

#include <rest/camera.h>
#include <rest/sensor.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace lumidesk::test {
namespace {

// Each string is the "function" field the board records for that sensor call; the tests compare
// requests against it and pass it to requestsOf, boardFails and boardReplies.
const char* const ConfigGet = "rest::Sensor::configGet(...)";
const char* const ConfigSet = "rest::Sensor::configSet(...)";
const char* const StatusGet = "rest::Sensor::statusGet(...)";
const char* const DriverChange = "rest::Sensor::driverChange(...)";

// Whether a request changes something on the board.
bool isWrite(const Json::Value& jRequest)
{
    // A request is a write when its function name contains "Set(", "driverChange" or
    // "inputSwitch"; anything else is a read. For example, "rest::Sensor::configSet(...)" contains
    // "Set(" and counts as a write, while "rest::Sensor::statusGet(...)" and
    // "rest::FileSystem::list(...)" count as reads.
    const std::string function = jRequest["function"].asString();
    return function.find("Set(") != std::string::npos || function.find("driverChange") != std::string::npos ||
           function.find("inputSwitch") != std::string::npos;
}

// Keeps only the requests isWrite flags, in the order the board recorded them, so an empty result
// means the page sent nothing that changes the board.
std::vector<Json::Value> writesOf(const BoardWindow& board)
{
    std::vector<Json::Value> writes;
    for (const Json::Value& jRequest : board.requests()) {
        if (isWrite(jRequest)) {
            writes.push_back(jRequest);
        }
    }
    return writes;
}

// Each test starts with the input page shown on a simulated board whose only page is "Input
// Control". The sensor page inside it is found by type, and the request log is cleared so that a
// test counts only the requests it causes.
class SensorWidgetTest : public ::testing::Test {
public:
    SensorWidgetTest() { show(); }

    void show()
    {
        // showPage shows the named page and returns it; the sensor page is a child of the input
        // page, so it is looked up beneath it.
        input = &board.showPage<InputWidget>("Input Control");
        sensor = input->findChild<SensorWidget*>();
        ASSERT_NE(sensor, nullptr);
        // Clearing here drops the reads made by showing the page, so a later count of 1 means one
        // read caused by the test itself.
        board.requestsClear();
    }

    // Another input page, shown on its own (its first read is its own).
    static std::unique_ptr<InputWidget> shownAlone()
    {
        // With no parent the page is a top-level window of its own, apart from the board's main
        // window. processEvents lets the show run before the page is returned, and the unique_ptr
        // deletes the page at the end of the test.
        auto page = std::make_unique<InputWidget>(nullptr);
        page->show();
        QCoreApplication::processEvents();
        return page;
    }

    // The controls are found as a user finds them: the driver menu button, the "Change Driver"
    // button by its caption, and the other controls by the label beside them.
    QPushButton* driverButton() { return menuButton(*sensor); }
    QPushButton* changeDriver() { return controlOf<QPushButton>(*sensor, "Change Driver"); }
    QComboBox* resolution() { return beside<QComboBox>(*sensor, "Resolution"); }
    QCheckBox* testPattern() { return beside<QCheckBox>(*sensor, "Enable Test Pattern"); }
    QLabel* connection() { return beside<QLabel>(*sensor, "Connection Status"); }
    QLabel* bayer() { return beside<QLabel>(*sensor, "Bayer Pattern"); }

    // The sensor's configuration as the board holds it now.
    static rest::Sensor::Config boardConfig()
    {
        // Reads the configuration straight from the board through rest::Sensor, not through the
        // page. The record starts value-initialised before configGet fills it.
        rest::Sensor::Config config{};
        rest::Sensor().configGet(config);
        return config;
    }

    // The braces give the board a list of one page, "Input Control"; show sets both pointers.
    BoardWindow board{{{"Input Control"}}};
    InputWidget* input = nullptr;
    SensorWidget* sensor = nullptr;
};

TEST_F(SensorWidgetTest, ShowingFillsThePageFromTheBoardAndWritesNothing)
{
    EXPECT_EQ(input->objectName(), "Input Control");
    EXPECT_EQ(sensor->objectName(), "Sensor Control");
    EXPECT_TRUE(sensor->isVisible()) << "the sensor page is shown first";

    // After the clear in show, a single refresh must give exactly one configGet, one statusGet and
    // one inputInfo, and no write.
    board.refreshStatus();
    EXPECT_TRUE(writesOf(board).empty());
    EXPECT_EQ(requestsOf(board, ConfigGet).size(), 1u);
    EXPECT_EQ(requestsOf(board, StatusGet).size(), 1u);
    EXPECT_EQ(requestsOf(board, "rest::Camera::inputInfo").size(), 1u);

    // Every value checked here comes from the simulated board's 1080p driver, which is the
    // default.
    EXPECT_EQ(driverButton()->text(), "sim-sensor-1080p");
    ASSERT_EQ(resolution()->count(), 1);
    EXPECT_EQ(resolution()->currentText(), "1920x1080");
    // resolutionCurrent reads the resolution the current item carries, not just its text, so the
    // item must hold width 1920 and height 1080.
    rest::Sensor::Config::Resolution carried{};
    ASSERT_TRUE(resolutionCurrent(resolution(), carried));
    EXPECT_EQ(carried.width, 1920u);
    EXPECT_EQ(carried.height, 1080u);
    EXPECT_FALSE(testPattern()->isChecked());
    EXPECT_EQ(connection()->text(), "Connected");
    EXPECT_EQ(connection()->styleSheet(), "QLabel { color : green; }");
    EXPECT_EQ(bayer()->text(), "RGGB");
    EXPECT_TRUE(ledOf(board).isGreen);
    EXPECT_EQ(ledOf(board).tip, "Sensor Connected");

    // A second read must replace the resolution list rather than append to it, so the count stays
    // 1.
    board.refreshStatus();
    EXPECT_EQ(resolution()->count(), 1) << "repeated reads keep one item";
}

TEST_F(SensorWidgetTest, AReadThatChangesEveryControlSendsNothingBack)
{
    // The board has been read once before the check begins. The lambda then changes the board
    // behind the page's back (test pattern on, 1280x720), and the check requires that the read
    // changes the controls without sending anything back.
    board.refreshStatus();
    // "Module" chooses the input page's page; it is the user's.
    EXPECT_TRUE(readChangesOnlyTheScreen(board, *input,
                                         [] {
                                             rest::Sensor::Config config = boardConfig();
                                             config.isTestPattern = true;
                                             config.resolution.width = 1280;
                                             config.resolution.height = 720;
                                             rest::Sensor().configSet(config);
                                         },
                                         ReadCheck().keeping({"Module"})));
}

TEST_F(SensorWidgetTest, TheFirstStatusReadAfterConstructionSendsNothing)
{
    // This widget is built outside the board window. ensureBuilt builds its controls, and the
    // clear drops whatever building sent. The first updateStatus must send nothing at all; only
    // the second sends a statusGet, exactly once.
    SensorWidget alone(nullptr);
    alone.ensureBuilt();
    board.requestsClear();
    alone.updateStatus();
    EXPECT_TRUE(board.requests().empty());
    alone.updateStatus();
    EXPECT_EQ(requestsOf(board, StatusGet).size(), 1u);
}

TEST_F(SensorWidgetTest, TheStartUpTimerRefreshesOnceASecondAfterConstruction)
{
    SensorWidget alone(nullptr);
    QSignalSpy refreshes(&alone, &AbstractWidget::refresh);
    // The second as the page sets it, running from construction on.
    QTimer* pTimer = pageTimer(alone);
    EXPECT_EQ(pTimer->interval(), 1000);
    EXPECT_TRUE(pTimer->isSingleShot());
    EXPECT_TRUE(pTimer->isActive());
    // waitUntil polls until the first refresh arrives. Because the timer is single-shot it is
    // inactive afterwards, and waiting 1.2 s more, past its 1000 ms interval, shows it fired only
    // once.
    EXPECT_TRUE(waitUntil([&] { return refreshes.count() > 0; }));
    EXPECT_FALSE(pTimer->isActive()) << "it has fired and does not start again";
    // And only once: a second later there is still one.
    QTest::qWait(1200);
    EXPECT_EQ(refreshes.count(), 1);
}

TEST_F(SensorWidgetTest, TheInputPageSwitchesBetweenItsPages)
{
    // The "Module" box holds the input page's two pages in this order. Choosing an item switches
    // the stacked widget, and visibility follows the choice in both directions.
    auto* pModule = beside<QComboBox>(*input, "Module");
    ASSERT_NE(pModule, nullptr);
    ASSERT_EQ(pModule->count(), 2);
    EXPECT_EQ(pModule->itemText(0), "Sensor Control");
    EXPECT_EQ(pModule->itemText(1), "Image Control");
    userChoose(pModule, "Image Control");
    EXPECT_FALSE(sensor->isVisible());
    EXPECT_TRUE(input->findChild<QStackedWidget*>()->currentWidget()->isVisible());
    EXPECT_EQ(input->findChild<QStackedWidget*>()->currentWidget()->objectName(), "Image Control");
    userChoose(pModule, "Sensor Control");
    EXPECT_TRUE(sensor->isVisible());
}

// A driver is chosen from the board's list and loaded by "Change Driver";
// the next read shows what the new driver gives.
TEST_F(SensorWidgetTest, ADriverChosenFromTheBoardIsLoaded)
{
    // Opening the menu asks the board once for the files with extension "drv" in ".", and the menu
    // lists their names with the extension.
    EXPECT_EQ(menuOpen(driverButton()->menu()), (QStringList{"sim-sensor-1080p.drv", "sim-sensor-720p.drv"}));
    const auto lists = requestsOf(board, "rest::FileSystem::list");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0]["file.extension"].asString(), "drv");
    EXPECT_EQ(lists[0]["path"].asString(), ".");

    // Choosing an item only sets the button's text. After the clear, the one request that "Change
    // Driver" sends is the driverChange carrying the chosen file, and the page then emits refresh
    // once.
    menuChoose(driverButton()->menu(), "sim-sensor-720p.drv");
    EXPECT_EQ(driverButton()->text(), "sim-sensor-720p.drv");
    board.requestsClear();
    QSignalSpy refreshes(sensor, &AbstractWidget::refresh);
    userClick(changeDriver());
    ASSERT_EQ(board.requests().size(), 1u);
    const Json::Value request = board.requests()[0];
    EXPECT_EQ(request["function"].asString(), DriverChange);
    EXPECT_EQ(request["id"].asInt(), int(rest::Sensor::DriverChange));
    EXPECT_EQ(request["driver.file"].asString(), "sim-sensor-720p.drv");
    EXPECT_EQ(refreshes.count(), 1);

    // The next read shows the 720p driver's resolution and Bayer pattern. The button now shows the
    // driver name as the board reports it, without ".drv".
    board.refreshStatus();
    EXPECT_EQ(resolution()->currentText(), "1280x720");
    EXPECT_EQ(bayer()->text(), "BGGR");
    EXPECT_EQ(driverButton()->text(), "sim-sensor-720p") << "the driver's name as the board gives it";

    // After a read the button names the board's driver, which "Change
    // Driver" sends as it is.
    board.requestsClear();
    // "Change Driver" sends the button's text as it stands, so driver.file is "sim-sensor-720p"
    // here rather than the file name from the menu.
    userClick(changeDriver());
    ASSERT_EQ(requestsOf(board, DriverChange).size(), 1u);
    EXPECT_EQ(requestsOf(board, DriverChange)[0]["driver.file"].asString(), "sim-sensor-720p");
}

TEST_F(SensorWidgetTest, ABoardWithoutDriversOffersOneInertEntry)
{
    // Both driver files are deleted from the board's folder, so the list comes back empty and the
    // menu offers only "Not Found".
    for (const char* name : {"sim-sensor-1080p.drv", "sim-sensor-720p.drv"}) {
        ASSERT_TRUE(QFile::remove(board.boardPath(name)));
    }
    const QString before = driverButton()->text();
    EXPECT_EQ(menuOpen(driverButton()->menu()), QStringList{"Not Found"});
    board.requestsClear();
    // Choosing "Not Found" leaves the button as it was; after the clear, the only function
    // recorded is a list.
    menuChoose(driverButton()->menu(), "Not Found");
    EXPECT_EQ(driverButton()->text(), before);
    EXPECT_EQ(board.functions(), std::vector<std::string>{"rest::FileSystem::list(...)"}) << "the entry sends nothing";
}

TEST_F(SensorWidgetTest, AFailedListLeavesTheMenuEmpty)
{
    // When the list fails the menu stays empty, and the board's message shows in the status bar
    // after "Server: ".
    board.boardFails("rest::FileSystem::list(...)", "no storage");
    EXPECT_TRUE(menuOpen(driverButton()->menu()).isEmpty());
    EXPECT_EQ(board.statusText(), "Server: no storage");
}

// The caption is no driver: "Change Driver" refuses it instead of asking
// the board for a file of that name.
TEST_F(SensorWidgetTest, ChangeDriverRefusesTheCaption)
{
    // With statusGet failing, a page shown alone never fills its driver button, so the button
    // keeps its caption. Clicking "Change Driver" then sends no driverChange and shows the reason
    // in the status bar.
    board.boardFails(StatusGet, "no status");
    const auto other = shownAlone();
    auto* pSensor = other->findChild<SensorWidget*>();
    ASSERT_EQ(menuButton(*pSensor)->text(), "Select Sensor Driver (*.drv)");
    board.requestsClear();
    userClick(controlOf<QPushButton>(*pSensor, "Change Driver"));
    EXPECT_TRUE(requestsOf(board, DriverChange).empty());
    EXPECT_EQ(board.statusText(), "Nothing sent: choose a sensor driver first");
}

// The test pattern box reads the configuration and writes it back with
// only the test pattern (and the resolution shown) changed.
TEST_F(SensorWidgetTest, TheTestPatternWritesTheConfigurationWithOnlyItChanged)
{
    // before is read straight from the board. The click must re-read the configuration once and
    // send exactly one write, a configSet whose record matches before except that isTestPattern is
    // set.
    const rest::Sensor::Config before = boardConfig();
    board.requestsClear();
    userClick(testPattern());
    const auto writes = writesOf(board);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0]["function"].asString(), ConfigSet);
    EXPECT_EQ(writes[0]["id"].asInt(), int(rest::Sensor::ConfigSet));
    const auto sent = recordOf<rest::Sensor::Config>(writes[0]);
    EXPECT_TRUE(sent.isTestPattern);
    rest::Sensor::Config expected = before;
    expected.isTestPattern = true;
    // memcmp compares every byte of the two records, so any field other than isTestPattern that
    // differs from before fails here.
    EXPECT_EQ(std::memcmp(&sent, &expected, sizeof sent), 0) << "every other field as the board gave it";
    EXPECT_EQ(requestsOf(board, ConfigGet).size(), 1u) << "read afresh first";

    // A second click unchecks the box, and the board ends with the test pattern off.
    userClick(testPattern());
    EXPECT_FALSE(boardConfig().isTestPattern);
}

// With no resolution shown (the first read failed) the configuration keeps
// the resolution the board just gave, never 0x0.
TEST_F(SensorWidgetTest, AnEmptyResolutionBoxKeepsTheBoardsResolution)
{
    // With statusGet failing, the new page's resolution box is empty. The configSet sent by the
    // test pattern box must still carry 1920x1080, the resolution in the configuration just read,
    // and the board accepts that record.
    board.boardFails(StatusGet, "no status");
    const auto other = shownAlone();
    auto* pSensor = other->findChild<SensorWidget*>();
    auto* pResolution = beside<QComboBox>(*pSensor, "Resolution");
    ASSERT_EQ(pResolution->count(), 0);
    board.requestsClear();
    userClick(beside<QCheckBox>(*pSensor, "Enable Test Pattern"));
    const auto sets = requestsOf(board, ConfigSet);
    ASSERT_EQ(sets.size(), 1u);
    const auto sent = recordOf<rest::Sensor::Config>(sets[0]);
    EXPECT_EQ(sent.resolution.width, 1920u);
    EXPECT_EQ(sent.resolution.height, 1080u);
    EXPECT_TRUE(boardConfig().isTestPattern) << "the board took it";
}

TEST_F(SensorWidgetTest, ADisconnectedSensorAndEveryBayerPatternShow)
{
    // The board's real status is read, marked disconnected, base64-encoded into a success reply,
    // and handed to boardReplies so that statusGet answers with it.
    rest::Sensor::Status status{};
    rest::Sensor().statusGet(status);
    status.isConnected = false;
    Json::Value reply = replySuccess();
    reply["status"] = t_common::Base64::encode(status);
    board.boardReplies(StatusGet, reply);

    // Each case casts a raw number into bayerPattern. The values 0 to 3 map to the four names; 4,
    // 7 and -1 fall outside that range and show "Not Found".
    const struct {
        int32_t pattern;
        const char* text;
    } cases[] = {{0, "BGGR"}, {1, "GBRG"}, {2, "GRBG"}, {3, "RGGB"}, {4, "Not Found"}, {7, "Not Found"}, {-1, "Not Found"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each pass starts from the board's real configuration and makes configGet reply with it,
        // changing only the pattern, so a read changes the Bayer label alone.
        rest::Sensor::Config config = boardConfig();
        config.bayerPattern = static_cast<rest::Sensor::Config::BayerPattern>(c.pattern);
        Json::Value configReply = replySuccess();
        configReply["config"] = t_common::Base64::encode(config);
        board.boardReplies(ConfigGet, configReply);
        board.refreshStatus();
        EXPECT_EQ(bayer()->text(), c.text);
    }
    // The disconnected status set above shows as the red "Disconnected" label and a red LED with
    // its own tip.
    EXPECT_EQ(connection()->text(), "Disconnected");
    EXPECT_EQ(connection()->styleSheet(), "QLabel { color : red; }");
    EXPECT_TRUE(ledOf(board).isRed);
    EXPECT_EQ(ledOf(board).tip, "Sensor Disconnected");
}

// Every read marks the board's current input in the main window's sensor
// menu.
TEST_F(SensorWidgetTest, AReadMarksTheBoardsInputInTheSensorMenu)
{
    // The input is switched on the board directly, outside the page, and the out values are
    // unused. The read must then mark the second of the menu's two actions with an icon, leave the
    // first without one, and show the second input's 1280x720 sensor.
    int inputType = 0;
    std::string driver;
    rest::Camera().inputSwitch(1, inputType, driver);
    board.refreshStatus();
    auto* pMenu = board.window().menuBar()->findChild<QMenu*>("Sensor Menu");
    ASSERT_NE(pMenu, nullptr);
    ASSERT_EQ(pMenu->actions().size(), 2);
    EXPECT_TRUE(pMenu->actions()[0]->icon().isNull());
    EXPECT_FALSE(pMenu->actions()[1]->icon().isNull());
    EXPECT_EQ(resolution()->currentText(), "1280x720") << "the second input's sensor";
}

TEST_F(SensorWidgetTest, FailuresShowAndChangeNothing)
{
    // A refused configSet shows the board's message, and the box stays checked as the click left
    // it.
    board.boardFails(ConfigSet, "sensor busy");
    userClick(testPattern());
    EXPECT_EQ(board.statusText(), "Server: sensor busy");
    EXPECT_TRUE(testPattern()->isChecked()) << "the box stays as the user left it";

    // A refused driverChange shows its message and emits no refresh, so nothing is re-read.
    board.boardFails(DriverChange, "driver refused");
    QSignalSpy refreshes(sensor, &AbstractWidget::refresh);
    userClick(changeDriver());
    EXPECT_EQ(board.statusText(), "Server: driver refused");
    EXPECT_EQ(refreshes.count(), 0) << "no re-read after a refused driver";

    board.boardRecovers(ConfigSet);
    // replyRecord makes the status a 12-byte record, which fails to decode. The read shows the
    // decode error and leaves resolution, driver and connection as they were.
    board.boardReplies(StatusGet, replyRecord("status", 12));
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Base64 decode failed: object size not match");
    EXPECT_EQ(resolution()->currentText(), "1920x1080");
    EXPECT_EQ(driverButton()->text(), "sim-sensor-1080p");
    EXPECT_EQ(connection()->text(), "Connected");
}

// The input page remembers the main window's size under its own name in
// "widget.json", apart from the pages it holds and from every other page.
TEST(InputPage, RemembersItsSizeUnderItsOwnName)
{
    // config is global, so the preference is saved here and restored after the test; it is
    // switched on while the test runs.
    const bool isAutoResizeBefore = config.preferences.window.isAutoResize;
    config.preferences.window.isAutoResize = true;
    {
        // The inner braces destroy the board before the preference is restored and the keys are
        // removed.
        BoardWindow board({{"Register"}, {"Input Control"}});
        auto& input = board.showPage<InputWidget>("Input Control");
        // Resizing 40x30 past the minimum gives a size that differs from the minimum. Showing
        // "Register" hides the input page, and settingStore then writes its entry.
        board.window().resize(board.window().minimumSize() + QSize(40, 30));
        QCoreApplication::processEvents();
        const QSize shown = board.window().size();
        board.showPage("Register");  // the input page hides and notes the size
        input.settingStore();
        // The size sits under "Input Control", then "size", then "width" and "height".
        const QJsonObject size = config.widget.jRoot.value("Input Control").toObject().value("size").toObject();
        EXPECT_EQ(size.value("width").toInt(), shown.width());
        EXPECT_EQ(size.value("height").toInt(), shown.height());
        EXPECT_EQ(input.objectName(), "Input Control");
    }
    config.preferences.window.isAutoResize = isAutoResizeBefore;
    // Removes every key this test may have added, for the input page, its two pages and the empty
    // name, so later tests start without them.
    for (const char* key : {"Input Control", "Sensor Control", "Image Control", ""}) {
        config.widget.jRoot.remove(key);
    }
}

TEST_F(SensorWidgetTest, RendersReadably)
{
    // The window is captured under the name "board-access-sensor", and the test passes when
    // showsContent finds content in the shot.
    EXPECT_TRUE(showsContent(shootSmallest(board, "board-access-sensor")));
}

}  // namespace
}  // namespace lumidesk::test
