// The "Demosaicing 2" page: its read, its sends, its lock and its failures.

#include "demosaic2-board.h"
#include "read-check.h"

#include "control/slider-spin-widget.h"
#include "main-window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <functional>

namespace lumidesk::test::demosaic2 {
namespace {

using DeMosaic2WidgetTest = DeMosaic2Test;

// Looked up on the whole page rather than a tab, since the switch sits outside the tab widget and
// stays usable while the tabs are locked.
QCheckBox* enableBox(DeMosaic2Widget& page)
{
    return controlOf<QCheckBox>(page, "Enable DeMosaic 2");
}

QPushButton* resetButton(DeMosaic2Widget& page)
{
    return controlOf<QPushButton>(page, "Reset");
}

TEST_F(DeMosaic2WidgetTest, ShowingReadsTheModuleAndSendsNothing)
{
    board.requestsClear();
    // Unlike show(), this neither refreshes nor clears, so the requests the page makes on its own
    // when shown are the ones checked.
    windowShow();
    DeMosaic2Widget& page = board.showPage<DeMosaic2Widget>(PageName);
    EXPECT_TRUE(onlyReads(board));
    board.requestsClear();
    board.refreshStatus();
    EXPECT_TRUE(onlyReads(board)) << "Refresh Status reads again";
    // A refresh reads the switch first and then the record, and nothing else.
    EXPECT_EQ(requestIds(board), std::vector<int>({EnableGet, ConfigGet}));
    // Guards the loop below, which would pass vacuously with no requests.
    ASSERT_FALSE(board.requests().empty());
    for (const Json::Value& request : board.requests()) {
        EXPECT_EQ(request["generation"].asInt(), 1) << request["function"].asString();
    }
    EXPECT_FALSE(requestsOf(board, "rest::DeMosaic::enableGet(...)").empty());
    EXPECT_FALSE(requestsOf(board, "rest::DeMosaic::configGet(...)").empty());

    EXPECT_EQ(page.objectName(), PageName);
    QStringList titles;
    for (int i = 0; i < page.pTabWidget->count(); ++i) {
        titles << page.pTabWidget->tabText(i);
    }
    EXPECT_EQ(titles, QStringList({"Global", "DeMoire", "DePurple", "Sharppen", "Skin"}));
    EXPECT_EQ(page.pTabWidget->currentIndex(), int(Global));
    EXPECT_EQ(page.pTabWidget->widget(Global), page.pDeMosaic2PageGlobal);
    EXPECT_EQ(page.pTabWidget->widget(Sharppen), page.pDeMosaic2PageSharppen);
    // shift2 has no row, so its byte can only travel back as read.
    EXPECT_EQ(page.pDeMosaic2PageSharppen->pSliderSpinWidgetSharppenLineShift2, nullptr) << "shift2 has no row";
    EXPECT_FALSE(enableBox(page)->isChecked());
    EXPECT_TRUE(page.pTabWidget->isEnabled());
    // The kept record equals boardRecord byte for byte, including the mode 9, the bypass byte and
    // the cac block.
    EXPECT_TRUE(sameBytes(page.config, boardRecord()));
    EXPECT_EQ(page.pDeMosaic2PageGlobal->pSliderSpinWidgetThreshold->value(), 12);
    EXPECT_EQ(page.pDeMosaic2PageGlobal->pSliderSpinWidgetInterplationDirectionThresholdMax->value(), 3000);

    // The page keeps the status bar's LED to itself: no module state there.
    const Led led = ledOf(board);
    EXPECT_FALSE(led.isGreen);
    EXPECT_FALSE(led.isRed);
    EXPECT_TRUE(led.tip.isEmpty());
}

// An edit on one tab sends the others' fields as last read or edited.
// A record unlike boardRecord() in every value the tabs show.
Config otherRecord()
{
    // Every value a tab shows differs from boardRecord's and lies inside its row's range (the
    // DePurple threshold 12 is above its minimum of 8), so each read visibly changes every control
    // of the tab in view.
    Config config = zeroRecord<Config>();
    V2& r = config.v2;
    r.threshold = 40;
    r.interplationDirectionThreshold = {50, 60};
    r.deMoire.isEnable = false;
    r.deMoire.areaThreshold = 3;
    r.deMoire.saturationShrink = 4;
    r.deMoire.threshold.r2 = 50;
    r.deMoire.threshold.r1 = 40;
    r.deMoire.threshold.t2Shift = 2;
    r.deMoire.threshold.t1 = 30;
    r.deMoire.edge.r2 = 60;
    r.deMoire.edge.r1 = 30;
    r.deMoire.edge.t2Shift = 3;
    r.deMoire.edge.t1 = 100;
    r.sharpen.isEnable = true;
    r.sharpen.factor.black = 100;
    r.sharpen.factor.white = 120;
    r.sharpen.clip.black = 200;
    r.sharpen.clip.white = 400;
    r.sharpen.threshold.t4Shift = 3;
    r.sharpen.threshold.t3 = 500;
    r.sharpen.threshold.t2Shift = 4;
    r.sharpen.threshold.t1 = 300;
    r.sharpen.ratio = {10, 12, 14};
    r.sharpenLine.isEnable = false;
    r.sharpenLine.shift1 = 2;
    r.sharpenLine.shift2 = 3;
    r.sharpenLine.t1 = 300;
    r.sharpenLine.strength = 1000;
    r.sharpenLine.ratio = {10, 12};
    r.sharpenFilter = {9, 10, 11, 12, 13, 14, 15, 16, 17};
    r.dePurple.isEnable = true;
    r.dePurple.cbCrMode = V2::DePurple::RedBlue;
    r.dePurple.saturationShrink = 3;
    r.dePurple.threshold = 12;
    r.skin.isEnable = false;
    r.skin.cbThreshold = {900, 100};
    r.skin.crThreshold = {800, 200};
    r.skin.yThreshold = {1000, 50};
    r.denoiseStrength = 5;
    r.sharpenSize = 7;
    return config;
}

TEST_F(DeMosaic2WidgetTest, AReadThatChangesEveryControlOfTheTabInViewSendsNothingBack)
{
    DeMosaic2Widget& page = show();
    // Each tab in turn, the board's record going back and forth between the
    // two and the module switched on (the page locks then, so it is
    // switched off again before the next tab is chosen).
    for (int tab = 0; tab < page.pTabWidget->count(); ++tab) {
        SCOPED_TRACE(page.pTabWidget->tabText(tab).toStdString());
        // The previous round left the module on and the tab bar locked; switching it off and
        // reading again unlocks the page so the next tab can be clicked.
        rest::DeMosaic().enableSet(false, rest::DeMosaic::V2);
        board.refreshStatus();
        tabClick(page, tab);
        // Alternates the two records so each round's read differs from what the page holds: tab 0
        // brings otherRecord, tab 1 brings boardRecord back.
        const Config next = tab % 2 == 0 ? otherRecord() : boardRecord();
        EXPECT_TRUE(readChangesOnlyTheScreen(board, page, [next] { boardSet(next, true); }));
    }
}

TEST_F(DeMosaic2WidgetTest, EditsOnOneTabTravelWithTheOthers)
{
    DeMosaic2Widget& page = show();
    userType(page.pDeMosaic2PageGlobal->pSliderSpinWidgetThreshold, "200");
    tabClick(page, Skin);
    userType(page.pDeMosaic2PageSkin->pSliderSpinWidgetYMin, "4000");
    // Two sends and no read between them: switching tabs only shows the kept record.
    ASSERT_EQ(requestIds(board), std::vector<int>({ConfigSet, ConfigSet})) << "no read for a tab switch";
    Config expected = boardRecord();
    expected.v2.threshold = 200;
    expected.v2.skin.yThreshold.min2047 = 4000;
    // The second send carries the Global edit too, and Skin's Y Min of 4000 goes out above its Max
    // of 100 without being clamped or swapped.
    EXPECT_TRUE(sameBytes(recordOf<Config>(board.requests()[1]), expected)) << "Min above Max goes as set";

    tabClick(page, Global);
    EXPECT_EQ(page.pDeMosaic2PageGlobal->pSliderSpinWidgetThreshold->value(), 200);
    EXPECT_EQ(requestIds(board).size(), 2u);
}

TEST_F(DeMosaic2WidgetTest, RefreshShowsTheCurrentTabAtOnceAndTheOthersWhenSelected)
{
    DeMosaic2Widget& page = show();
    tabClick(page, Sharppen);
    Config changed = boardRecord();
    changed.v2.sharpenLine.strength = 123;
    changed.v2.denoiseStrength = 3;
    boardSet(changed, false);
    board.requestsClear();
    board.refreshStatus();
    EXPECT_TRUE(onlyReads(board));
    // The Sharppen tab in view takes the new strength as soon as the read arrives.
    EXPECT_EQ(page.pDeMosaic2PageSharppen->pSliderSpinWidgetSharppenLineStrength->value(), 123);
    EXPECT_EQ(page.pDeMosaic2PageGlobal->pSliderSpinWidgetDenoiseStrength->value(), 20) << "a hidden tab waits";

    board.requestsClear();
    tabClick(page, Global);
    // Global shows the new denoise strength only once it is selected, from the record kept at the
    // refresh.
    EXPECT_EQ(page.pDeMosaic2PageGlobal->pSliderSpinWidgetDenoiseStrength->value(), 3);
    EXPECT_TRUE(board.requests().empty()) << "a tab shows the kept record";
}

// While the module is on everything but the enable box is locked, tabs
// included; the box sends the switch alone.
TEST_F(DeMosaic2WidgetTest, TheSwitchSendsItsStateAndLocksThePageWhileOn)
{
    // The module is on before the page first reads, so the page starts locked.
    boardSet(boardRecord(), true);
    DeMosaic2Widget& page = show();
    EXPECT_TRUE(enableBox(page)->isChecked());
    EXPECT_TRUE(enableBox(page)->isEnabled());
    EXPECT_FALSE(page.pTabWidget->isEnabled());
    EXPECT_FALSE(page.pTabWidget->tabBar()->isEnabled()) << "tabs cannot be switched";
    EXPECT_FALSE(resetButton(page)->isEnabled());
    EXPECT_FALSE(page.pDeMosaic2PageGlobal->pSliderSpinWidgetThreshold->isEnabled());

    // The first click turns the module off and unlocks the page; the second turns it on and locks
    // it again.
    for (bool isEnable : {false, true}) {
        SCOPED_TRACE(isEnable);
        board.requestsClear();
        userClick(enableBox(page));
        ASSERT_EQ(board.requests().size(), 1u);
        const Json::Value request = board.requests()[0];
        EXPECT_EQ(request["function"].asString(), "rest::DeMosaic::enableSet(...)");
        EXPECT_EQ(request["id"].asInt(), EnableSet);
        EXPECT_EQ(request["generation"].asInt(), 1);
        EXPECT_EQ(request["enable"].asBool(), isEnable);
        EXPECT_EQ(page.pTabWidget->isEnabled(), !isEnable);
        EXPECT_EQ(resetButton(page)->isEnabled(), !isEnable);
    }
}

TEST_F(DeMosaic2WidgetTest, AFailedSwitchIsShownAndLocksNothing)
{
    DeMosaic2Widget& page = show();
    // Makes the board refuse the next EnableSet with that text.
    board.boardFails(EnableSet, "switch refused");
    userClick(enableBox(page));
    EXPECT_EQ(board.statusText(), "Server: switch refused");
    // The box stays ticked, yet the page below stays unlocked because the switch was refused.
    EXPECT_TRUE(enableBox(page)->isChecked()) << "the box stays as the user left it";
    EXPECT_TRUE(page.pTabWidget->isEnabled());
    // No read follows the refused switch.
    EXPECT_EQ(requestIds(board), std::vector<int>({EnableSet}));
}

TEST_F(DeMosaic2WidgetTest, ResetAsksTheBoardAndShowsWhatItNowHolds)
{
    DeMosaic2Widget& page = show();
    // The DePurple tab is in view, so its controls take the reset record as soon as it is read.
    tabClick(page, DePurple);
    userClick(resetButton(page));
    const std::vector<Json::Value> requests = board.requests();
    // The reset is followed by the same two reads a refresh makes, in the same order.
    ASSERT_EQ(requestIds(board), std::vector<int>({Reset, EnableGet, ConfigGet}));
    EXPECT_EQ(requests[0]["function"].asString(), "rest::DeMosaic::reset(...)");
    EXPECT_EQ(requests[0]["generation"].asInt(), 1);
    // The simulated board's own record: threshold 64, red and blue.
    EXPECT_EQ(page.pDeMosaic2PageDePurple->pSliderSpinWidgetThreshold->value(), 64);
    EXPECT_EQ(page.pDeMosaic2PageDePurple->pComboBoxCbCrMode->currentText(), "Red & Blue");
}

TEST_F(DeMosaic2WidgetTest, AFailedResetIsShownAndNothingIsRead)
{
    DeMosaic2Widget& page = show();
    board.boardFails(Reset, "reset refused");
    userClick(resetButton(page));
    EXPECT_EQ(board.statusText(), "Server: reset refused");
    // A refused reset reads nothing back, so the controls keep boardRecord's threshold of 12.
    EXPECT_EQ(requestIds(board), std::vector<int>({Reset}));
    EXPECT_EQ(page.pDeMosaic2PageGlobal->pSliderSpinWidgetThreshold->value(), 12);
}

// A read that fails, or brings a record of the wrong size, shows its text
// and changes neither the kept record, the controls, the box nor the lock,
// although the board now holds another record with the module on.
TEST_F(DeMosaic2WidgetTest, AFailedOrWrongSizedReadChangesNothing)
{
    DeMosaic2Widget& page = show();
    Config changed = boardRecord();
    changed.v2.threshold = 99;
    // The board now holds threshold 99 with the module on, so any read that got through would show
    // 99 and lock the page.
    boardSet(changed, true);
    board.requestsClear();
    // Four failures: a refused record read, a refused switch read, a record reply of the wrong
    // size, and a record read that gets no reply.
    const std::function<void()> failures[] = {
        [this] { board.boardFails(ConfigGet, "no demosaic"); },
        [this] { board.boardFails(EnableGet, "no switch"); },
        [this] { board.boardReplies(ConfigGet, replyRecord("config", 122)); },
        [this] { board.boardSilent(ConfigGet); },
    };
    for (const auto& fail : failures) {
        fail();
        board.refreshStatus();
        EXPECT_FALSE(board.statusText().isEmpty());
        // Even an unanswered read must leave a status other than the pending text.
        EXPECT_NE(board.statusText(), "Request update...");
        EXPECT_TRUE(sameBytes(page.config, boardRecord()));
        EXPECT_EQ(page.pDeMosaic2PageGlobal->pSliderSpinWidgetThreshold->value(), 12);
        EXPECT_FALSE(enableBox(page)->isChecked());
        EXPECT_TRUE(page.pTabWidget->isEnabled());
        // Both reads recover before the next failure, so each round tests one failure alone.
        board.boardRecovers(ConfigGet);
        board.boardRecovers(EnableGet);
    }
    board.boardFails(ConfigGet, "no demosaic");
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Server: no demosaic");
    board.boardReplies(ConfigGet, replyRecord("config", 122));
    board.refreshStatus();
    // A record of the wrong size is reported by its own message, not as a server error.
    EXPECT_EQ(board.statusText(), "Base64 decode failed: object size not match");
    EXPECT_TRUE(onlyReads(board));
}

// A refused send is shown; the edit stays and goes again with the next one.
TEST_F(DeMosaic2WidgetTest, AFailedSendIsShownAndTheEditTravelsWithTheNext)
{
    DeMosaic2Widget& page = show();
    board.boardFails(ConfigSet, "busy");
    userType(page.pDeMosaic2PageGlobal->pSliderSpinWidgetSharpenSize, "2");
    EXPECT_EQ(board.statusText(), "Server: busy");
    // The refused send leaves both the row and the kept record at the typed 2.
    EXPECT_EQ(page.pDeMosaic2PageGlobal->pSliderSpinWidgetSharpenSize->value(), 2);
    EXPECT_EQ(page.config.v2.sharpenSize, 2);

    board.boardRecovers(ConfigSet);
    board.requestsClear();
    tabClick(page, DeMoire);
    userType(page.pDeMosaic2PageDeMoire->pSliderSpinWidgetEdgeT1, "511");
    Config expected = boardRecord();
    expected.v2.sharpenSize = 2;
    expected.v2.deMoire.edge.t1 = 511;
    // The next edit sends both changes: sharpenSize 2 from the refused send and edge.t1 at its
    // row's max of 511.
    EXPECT_TRUE(sameBytes(onlySend(board), expected));
}

// Before the board's record was read, an edit would send zeros for every
// other field: nothing is sent, and the status bar says why.
TEST_F(DeMosaic2WidgetTest, NothingIsSentBeforeTheRecordWasRead)
{
    // The first read of the record fails, so the page holds no board record yet.
    board.boardFails(ConfigGet, "not ready");
    DeMosaic2Widget& page = show();
    EXPECT_EQ(board.statusText(), "Server: not ready");
    userType(page.pDeMosaic2PageGlobal->pSliderSpinWidgetDenoiseStrength, "5");
    EXPECT_TRUE(board.requests().empty());
    // The status explains why nothing went out.
    EXPECT_TRUE(board.statusText().startsWith("Nothing sent")) << board.statusText().toStdString();

    board.boardRecovers(ConfigGet);
    // Now the record is read, so the next edit has the board's other fields to send along.
    board.refreshStatus();
    board.requestsClear();
    userType(page.pDeMosaic2PageGlobal->pSliderSpinWidgetDenoiseStrength, "6");
    Config expected = boardRecord();
    // The refused 5 never reached the board; the record just read replaced it, and only the 6
    // differs from boardRecord.
    expected.v2.denoiseStrength = 6;
    EXPECT_TRUE(sameBytes(onlySend(board), expected));
}

}  // namespace
}  // namespace lumidesk::test::demosaic2
