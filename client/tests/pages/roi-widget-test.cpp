// The "Region Of Interested" page on the simulated board: the AE windows.

#include "board-access-test-support.h"
#include "read-check.h"

#include "control/slider-spin-widget.h"
#include "main-window.h"
#include "module/roi-widget.h"

#include <rest/ae.h>
#include <rest/roi.h>
#include <rest/sensor.h>

#include <QComboBox>
#include <QGridLayout>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <cstring>

namespace lumidesk::test {
namespace {

// These function names filter the request log and select which call the board fails.
const char* const ConfigSet = "rest::Roi::configSet(...)";
const char* const ConfigGet = "rest::Roi::configGet(...)";

using Config = rest::Roi::Config;

// Windows a board might hold: weights that two decimals do not show, and
// windows behind windowNum that are not empty.
Config boardWindows()
{
    // windowNum is 3, yet roi[9] is filled, so hidden windows can be checked for being kept.
    Config config{};
    config.windowNum = 3;
    // The weight 33.333f shows as 33.33 but must be sent back exactly.
    config.roi[0] = {0, 0, 1920, 1080, 33.333f};
    config.roi[1] = {100, 200, 300, 400, 12.5f};
    config.roi[2] = {1600, 900, 320, 180, 0.125f};
    config.roi[9] = {10, 20, 30, 40, 7.777f};
    return config;
}

class RoiWidgetTest : public ::testing::Test {
public:
    RoiWidgetTest()
    {
        // AE is switched on because the page is locked while it is off.
        rest::Ae().enableSet(true, rest::Ae::V2);
        rest::Roi().configSet(boardWindows());
        page = &board.showPage<RoiWidget>("Region Of Interested");
        // The page was shown with the window, before the board held these.
        board.refreshStatus();
        board.requestsClear();
    }

    // Takes the page's first QGroupBox, which holds the window table.
    QGroupBox* table() { return page->findChild<QGroupBox*>(); }
    SliderSpinWidget* windowNum() { return sliderRow(*page, "WindowNum"); }
    // What the table's grid holds in window row `row` (1 to 16), shown or
    // hidden: its label in column 0, then x, y, width, height and weight.
    QWidget* cell(int row, int column)
    {
        // Grid row r (1 to 16) holds window r−1. An empty cell throws, so a change of layout fails
        // with the position named instead of a null dereference.
        QLayoutItem* pItem = qobject_cast<QGridLayout*>(table()->layout())->itemAtPosition(row, column);
        if (!pItem || !pItem->widget()) {
            throw std::logic_error("nothing in the window table at " + std::to_string(row) + "," +
                                   std::to_string(column));
        }
        return pItem->widget();
    }
    QLabel* rowLabel(int row) { return qobject_cast<QLabel*>(cell(row, 0)); }
    QSpinBox* box(int row, int column) { return qobject_cast<QSpinBox*>(cell(row, column)); }
    QDoubleSpinBox* weight(int row) { return qobject_cast<QDoubleSpinBox*>(cell(row, 5)); }
    QPushButton* apply() { return controlOf<QPushButton>(*page, "Apply"); }
    QComboBox* resolution() { return page->findChild<QComboBox*>(); }

    // The rows a user sees.
    int rowsShown()
    {
        // Counts the rows whose label is visible and checks that each row's spin box and weight
        // are visible exactly when its label is.
        int shown = 0;
        for (int row = 1; row <= 16; ++row) {
            const bool isShown = !rowLabel(row)->isHidden();
            EXPECT_EQ(!box(row, 1)->isHidden(), isShown);
            EXPECT_EQ(!weight(row)->isHidden(), isShown);
            shown += isShown ? 1 : 0;
            EXPECT_TRUE(isShown || row > shown) << "rows 1 to n are the shown ones";
        }
        return shown;
    }

    // The board's windows are `config`; the page reads them.
    void boardHolds(const Config& config)
    {
        // The window is put on the board and the page reads it by refreshing, not by typing; the
        // log is then cleared.
        rest::Roi().configSet(config);
        board.refreshStatus();
        board.requestsClear();
    }

    BoardWindow board{{{"Region Of Interested"}}};
    RoiWidget* page = nullptr;
};

TEST_F(RoiWidgetTest, ShowingFillsTheTableAndSendsNothing)
{
    board.refreshStatus();
    EXPECT_TRUE(onlyReads(board));
    EXPECT_EQ(page->objectName(), "Region Of Interested");
    EXPECT_TRUE(page->isEnabled());
    ASSERT_EQ(resolution()->count(), 1) << "repeated reads keep one item";
    EXPECT_EQ(resolution()->currentText(), "1920x1080");
    EXPECT_DOUBLE_EQ(windowNum()->value(), 3);
    EXPECT_EQ(rowsShown(), 3);
    EXPECT_EQ(box(2, 1)->value(), 100);
    EXPECT_EQ(box(2, 2)->value(), 200);
    EXPECT_EQ(box(2, 3)->value(), 300);
    EXPECT_EQ(box(2, 4)->value(), 400);
    EXPECT_DOUBLE_EQ(weight(2)->value(), 12.5);
    EXPECT_EQ(rowLabel(10)->text(), "ROI-10");
    EXPECT_EQ(box(10, 3)->value(), 30) << "hidden rows show the board's windows too";
    // The maxima follow the sensor's 1920x1080: x and width up to 1920, y and height up to 1080.
    EXPECT_EQ(box(1, 1)->maximum(), 1920);
    EXPECT_EQ(box(1, 3)->maximum(), 1920);
    EXPECT_EQ(box(1, 2)->maximum(), 1080);
    EXPECT_EQ(box(1, 4)->maximum(), 1080);
    EXPECT_EQ(weight(1)->maximum(), 100);
    EXPECT_EQ(weight(1)->decimals(), 2);
    for (const char* header : {"X Coordinate", "Y Coordinate", "Image Width", "Image Height", "Weight"}) {
        EXPECT_NO_THROW(labelOf(*table(), header)) << header;
    }
}

TEST_F(RoiWidgetTest, AReadThatChangesEveryControlSendsNothingBack)
{
    EXPECT_TRUE(readChangesOnlyTheScreen(board, *page, [] {
        Config config{};
        config.windowNum = 16;
        for (uint32_t i = 0; i < 16; ++i) {
            // Window i is {50+i, 60+i, 500+i, 400+i, 20+i}. Even i = 15 gives 65+515 = 580 and
            // 75+415 = 490, which lie within the new 1280x720 sensor.
            config.roi[i] = {50 + i, 60 + i, 500 + i, 400 + i, 20.0f + float(i)};
        }
        rest::Roi().configSet(config);
        rest::Sensor::Config sensor{};
        // The sensor record is read first so that only its resolution changes.
        rest::Sensor().configGet(sensor);
        sensor.resolution.width = 1280;
        sensor.resolution.height = 720;
        rest::Sensor().configSet(sensor);
    }));
}

TEST_F(RoiWidgetTest, ThePageIsLockedWhileTheAutoExposureIsOff)
{
    // With AE off, a refresh locks the whole page; switching AE back on unlocks it.
    rest::Ae().enableSet(false, rest::Ae::V2);
    board.refreshStatus();
    EXPECT_FALSE(page->isEnabled());
    rest::Ae().enableSet(true, rest::Ae::V2);
    board.refreshStatus();
    EXPECT_TRUE(page->isEnabled());
}

TEST_F(RoiWidgetTest, WindowNumShowsTheRowsAndSendsNothing)
{
    // Typing a count shows exactly that many rows, up to 16 and down to 1.
    for (const auto& [typed, shown] : {std::pair{"7", 7}, std::pair{"16", 16}, std::pair{"1", 1}}) {
        SCOPED_TRACE(typed);
        userType(windowNum(), typed);
        EXPECT_EQ(rowsShown(), shown);
    }
    userType(box(1, 3), "1000");
    EXPECT_TRUE(board.requests().empty()) << "only Apply sends";
}

// Apply sends the whole record once: what the user changed, and every
// other window as the board gave it (weights unrounded, hidden windows
// kept).
TEST_F(RoiWidgetTest, ApplySendsTheEditsAndKeepsTheRest)
{
    // Table rows are 1-based and windows 0-based. Row 2's width becomes roi[1].width, and row 4's
    // weight becomes roi[3].weight.
    userType(windowNum(), "4");
    userType(box(2, 3), "500");
    userType(weight(4), "42.5");
    board.requestsClear();
    userClick(apply());
    const auto sets = requestsOf(board, ConfigSet);
    ASSERT_EQ(sets.size(), 1u);
    // Apply first reads the sensor's size, then sends the windows.
    EXPECT_EQ(board.requests().size(), 2u) << "the sensor's size, then the windows";
    EXPECT_EQ(sets[0]["id"].asInt(), int(rest::Roi::ConfigSet));
    const Config sent = recordOf<Config>(sets[0]);
    Config expected = boardWindows();
    expected.windowNum = 4;
    expected.roi[1].width = 500;
    expected.roi[3].weight = 42.5f;
    // The whole record must match, including hidden roi[9] and unrounded weights.
    EXPECT_EQ(std::memcmp(&sent, &expected, sizeof sent), 0);
    EXPECT_EQ(sent.roi[0].weight, 33.333f);
    EXPECT_EQ(sent.roi[9].height, 40u);
}

// Every window, shown or hidden, must lie within the sensor; the first
// that does not stops Apply with the dimension named.
TEST_F(RoiWidgetTest, WindowsBeyondTheSensorAreRefused)
{
    using Window = rest::Roi::RoiWindow;
    // Each case places one window on the board. Apply must refuse it when x + width exceeds 1920
    // or y + height exceeds 1080: 1900 + 20 = 1920 is accepted, and 1900 + 21 = 1921 is refused.
    const struct {
        const char* name;
        int index;
        Window window;
        const char* refusal;  // none: sent
    } cases[] = {
        {"right edge on the border", 0, {1900, 0, 20, 10, 1.0f}, nullptr},
        {"one pixel beyond", 0, {1900, 0, 21, 10, 1.0f}, "Width is Out of Bounds"},
        {"start alone beyond", 1, {1921, 0, 0, 10, 1.0f}, "Width is Out of Bounds"},
        {"bottom edge on the border", 2, {0, 1000, 10, 80, 1.0f}, nullptr},
        {"bottom beyond", 2, {0, 1000, 10, 81, 1.0f}, "Height is Out of Bounds"},
        {"hidden window beyond", 12, {0, 0, 4000, 10, 1.0f}, "Width is Out of Bounds"},
        {"width checked before height", 0, {1920, 1080, 1, 1, 1.0f}, "Width is Out of Bounds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Config config = boardWindows();
        config.roi[c.index] = c.window;
        boardHolds(config);
        userClick(apply());
        if (c.refusal) {
            EXPECT_TRUE(requestsOf(board, ConfigSet).empty());
            EXPECT_EQ(board.statusText(), c.refusal);
            // A refusal also turns the status bar red.
            EXPECT_EQ(board.window().statusBar()->styleSheet(), "color:red");
        } else {
            ASSERT_EQ(requestsOf(board, ConfigSet).size(), 1u);
            const Config sent = recordOf<Config>(requestsOf(board, ConfigSet)[0]);
            // An accepted record is sent exactly as the board gave it.
            EXPECT_EQ(std::memcmp(&config, &sent, sizeof config), 0);
        }
    }

    // A window typed beyond the sensor is refused too, and the edit stays.
    boardHolds(boardWindows());
    // Row 3 is roi[2] at x = 1600. Width 321 reaches 1921 and is refused; width 320 reaches 1920
    // and is sent.
    userType(box(3, 3), "321");
    userClick(apply());
    EXPECT_EQ(board.statusText(), "Width is Out of Bounds");
    EXPECT_TRUE(requestsOf(board, ConfigSet).empty());
    userType(box(3, 3), "320");
    userClick(apply());
    ASSERT_EQ(requestsOf(board, ConfigSet).size(), 1u);
    EXPECT_EQ(recordOf<Config>(requestsOf(board, ConfigSet)[0]).roi[2].width, 320u);
}

TEST_F(RoiWidgetTest, NoWindowsFromTheBoardHideEveryRow)
{
    Config config = boardWindows();
    // With windowNum 0 no row shows, and the row falls to its minimum of 1. Apply still sends 0
    // because the user did not touch it.
    config.windowNum = 0;
    boardHolds(config);
    EXPECT_EQ(rowsShown(), 0);
    EXPECT_DOUBLE_EQ(windowNum()->value(), 1) << "the row's minimum";
    userClick(apply());
    ASSERT_EQ(requestsOf(board, ConfigSet).size(), 1u);
    EXPECT_EQ(recordOf<Config>(requestsOf(board, ConfigSet)[0]).windowNum, 0u) << "not changed by the user";
}

TEST_F(RoiWidgetTest, FailuresShowAndChangeNothing)
{
    // A failed configSet shows the server's message.
    board.boardFails(ConfigSet, "AE busy");
    userClick(apply());
    EXPECT_EQ(board.statusText(), "Server: AE busy");

    board.boardRecovers(ConfigSet);
    // The board now holds an empty record, but configGet fails, so the page must keep the windows
    // it showed before.
    rest::Roi().configSet(Config{});
    board.boardFails(ConfigGet, "no windows");
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Server: no windows");
    EXPECT_EQ(box(2, 1)->value(), 100);
    EXPECT_EQ(rowsShown(), 3);

    // A wrong-size record fails to decode, and the window count stays at 3.
    board.boardReplies(ConfigGet, replyRecord("config", 100));
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Base64 decode failed: object size not match");
    EXPECT_DOUBLE_EQ(windowNum()->value(), 3);
}

TEST_F(RoiWidgetTest, ApplyBeforeAnyReadSendsNothing)
{
    board.boardFails(ConfigGet, "no windows");
    // A second page is shown while every configGet fails, so it never holds a record to send.
    RoiWidget other(nullptr);
    other.show();
    QCoreApplication::processEvents();
    board.requestsClear();
    controlOf<QPushButton>(other, "Apply")->click();
    EXPECT_TRUE(requestsOf(board, ConfigSet).empty());
    EXPECT_TRUE(board.statusText().startsWith("Nothing sent")) << board.statusText().toStdString();
}

TEST_F(RoiWidgetTest, TheSimulatedBoardOffersWindowsOfItsOwn)
{
    // A fresh board: its own windows, within its sensor.
    BoardWindow fresh{{{"Region Of Interested"}}};
    Config config{};
    rest::Roi().configGet(config);
    EXPECT_GE(config.windowNum, 1u);
    EXPECT_LE(config.windowNum, 16u);
    for (const rest::Roi::RoiWindow& window : config.roi) {
        EXPECT_LE(window.xStart + window.width, 1920u);
        EXPECT_LE(window.yStart + window.height, 1080u);
    }
}

TEST_F(RoiWidgetTest, RendersReadably)
{
    EXPECT_TRUE(showsContent(shootSmallest(board, "board-access-roi")));
}

}  // namespace
}  // namespace lumidesk::test
