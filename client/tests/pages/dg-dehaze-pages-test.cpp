// The digital gain and dehaze pages on the simulated board.

#include "board-window.h"
#include "tone-page-probe.h"
#include "read-check.h"
#include "user-actions.h"
#include "widget-shot.h"

#include "control/slider-spin-widget.h"
#include "main-window.h"
#include "module/dehaze-widget.h"
#include "module/dg-widget.h"
#include "rest/dehaze.h"
#include "rest/dg.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include <gtest/gtest.h>

namespace lumidesk::test {
namespace {

constexpr int DgConfigGet = 4001401;
constexpr int DgConfigSet = 4001402;

class DgPage : public ::testing::Test {
protected:
    DgPage()
        : board(QVector<ChipPage>{ChipPage("Digital Gain")}), page(board.showPage<DgWidget>("Digital Gain"))
    {
    }

    SliderSpinWidget* gain() { return rowOf(page, "Digital Gain"); }
    QCheckBox* enable() { return qobject_cast<QCheckBox*>(buttonOf(page, "Enable Digital Gain")); }

    BoardWindow board;
    DgWidget& page;
};

// Showing the page must read without writing; before any board change the row shows 1.0 and the
// page has no visible Reset button.
TEST_F(DgPage, ShowingFillsTheGainAndSendsNothing)
{
    EXPECT_EQ(page.objectName(), "Digital Gain");
    EXPECT_FALSE(anyWrite(board.requests()));
    EXPECT_EQ(gain()->value(), 1.0);
    EXPECT_FALSE(buttonOf(page, "Reset")->isVisible());

    // Changes the board's record as another client would; the requests are cleared only after
    // that, so the next check sees just what the refresh sends.
    rest::Dg().configSet(rest::Dg::Config{12.5}).enableSet(true);
    board.requestsClear();
    board.refreshStatus();
    EXPECT_EQ(gain()->value(), 12.5);
    EXPECT_TRUE(enable()->isChecked());
    EXPECT_FALSE(anyWrite(board.requests()));
}

// The lambda puts a gain of 12.5 and the module on, so every control changes on the read, and the
// helper checks that none of these changes is written back.
TEST_F(DgPage, AReadThatChangesEveryControlSendsNothingBack)
{
    EXPECT_TRUE(readChangesOnlyTheScreen(board, page, [] { rest::Dg().configSet(rest::Dg::Config{12.5}).enableSet(true); }));
}

TEST_F(DgPage, TheGainTravelsAsItsRecordWithinItsRange)
{
    // The cases cover both ends of the spin box range, 1.00 and 255.99, and one value inside it;
    // each typed text must arrive as the same double in the one configSet.
    const struct {
        QString typed;
        double sent;
    } cases[] = {{"255.99", 255.99}, {"1.00", 1.0}, {"17.25", 17.25}};
    for (const auto& edit : cases) {
        board.requestsClear();
        userType(gain(), edit.typed);
        const Json::Value jSet = onlyRequest(board.requests(), "rest::Dg::configSet(...)", DgConfigSet);
        // The gain record is sent without a generation member, unlike the noise reduction records.
        EXPECT_FALSE(jSet.isMember("generation"));
        EXPECT_EQ(recordOf<rest::Dg::Config>(jSet).gain, edit.sent) << edit.typed.toStdString();
    }
    // The range is read from the spin box inside the row, the widget the user types into.
    auto* pBox = gain()->findChild<QDoubleSpinBox*>();
    EXPECT_EQ(pBox->minimum(), 1.0);
    EXPECT_EQ(pBox->maximum(), 255.99);
}

TEST_F(DgPage, TheEnableBoxSendsAndLocksNothing)
{
    // One click sends an enableSet with the new state true.
    userClick(enable());
    ASSERT_EQ(board.requests().back()["function"].asString(), "rest::Dg::enableSet(...)");
    EXPECT_TRUE(board.requests().back()["enable"].asBool());
    // Unlike the noise reduction pages, switching the module on locks no row here.
    EXPECT_TRUE(gain()->isEnabled()) << "the gain can be changed while the module is on";
}

TEST_F(DgPage, AWrongSizeRecordIsReportedAndChangesNothing)
{
    // The typed 3 is the page's value before the read; the read then answers a record of the wrong
    // size, whose decode error reaches the status bar while the row still shows 3.
    userType(gain(), "3");
    board.boardReplies(DgConfigGet, wrongSizeReply("config"));
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Base64 decode failed: object size not match");
    EXPECT_EQ(gain()->value(), 3.0);
}

TEST_F(DgPage, AFailingSendIsReportedAndTheGainKeepsTheNewValue)
{
    // While writes of the record fail, the typed 4 stays on screen and the board's text is shown
    // with a "Server: " prefix; after recovery the next edit, 5, is the first request sent.
    board.boardFails(DgConfigSet, "gain refused");
    userType(gain(), "4");
    EXPECT_EQ(board.statusText(), "Server: gain refused");
    EXPECT_EQ(gain()->value(), 4.0);
    board.boardRecovers(DgConfigSet);
    board.requestsClear();
    userType(gain(), "5");
    EXPECT_EQ(recordOf<rest::Dg::Config>(board.requests().at(0)).gain, 5.0);
}

// A page whose first read failed holds a zero record: an edit must not send it.
TEST(DgPageUnread, NothingIsSentBeforeTheRecordWasRead)
{
    // The window shows its first page at once: the gain page comes second.
    BoardWindow board(QVector<ChipPage>{ChipPage("Dehaze"), ChipPage("Digital Gain")});
    // The read is made to fail before the page is shown, so the page never gets a record from the
    // board.
    board.boardFails(DgConfigGet, "no gain");
    DgWidget& page = board.showPage<DgWidget>("Digital Gain");
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Server: no gain");
    board.requestsClear();
    // The edit is refused on the client: no configSet goes out and the status text names the
    // unread record instead.
    userType(rowOf(page, "Digital Gain"), "3");
    EXPECT_TRUE(requestsOf(board.requests(), "rest::Dg::configSet(...)").empty());
    EXPECT_NE(board.statusText().indexOf("not been read"), -1) << board.statusText().toStdString();
}

TEST_F(DgPage, RendersReadably)
{
    // The captured image of the smallest window must show content.
    EXPECT_TRUE(showsContent(shootSmallest(board, "dg-page")));
}

class DehazePage : public ::testing::Test {
protected:
    DehazePage()
        : board(QVector<ChipPage>{ChipPage("Dehaze")}), page(board.showPage<DehazeWidget>("Dehaze"))
    {
    }

    // The tooltip of the window's LED, which tells whether the board reports the module on or off.
    QString led() { return ledTip(board); }

    BoardWindow board;
    DehazeWidget& page;
};

TEST_F(DehazePage, IsOnlyAnEnableBoxNamedAfterThePage)
{
    EXPECT_EQ(page.objectName(), "Dehaze");
    EXPECT_TRUE(buttonOf(page, "Enable Dehaze")->isVisible());
    EXPECT_FALSE(buttonOf(page, "Reset")->isVisible());
    // The page holds no slider rows, only the enable box.
    EXPECT_TRUE(page.findChildren<SliderSpinWidget*>().isEmpty());
    EXPECT_FALSE(anyWrite(board.requests()));
    EXPECT_TRUE(showsContent(shootSmallest(board, "dehaze-page")));
}

TEST_F(DehazePage, AReadThatChangesTheStateSendsNothingBack)
{
    EXPECT_TRUE(readChangesOnlyTheScreen(board, page, [] { rest::Dehaze().enableSet(true); }));
}

TEST_F(DehazePage, TheBoxSendsTheStateAndTheLedFollowsTheBoardOnEveryRead)
{
    board.requestsClear();
    userClick(buttonOf(page, "Enable Dehaze"));
    ASSERT_EQ(board.requests().size(), 1u);
    // The one request carries the dehaze enable id and the new state true.
    EXPECT_EQ(board.requests()[0]["id"].asInt(), 7000102);
    EXPECT_TRUE(board.requests()[0]["enable"].asBool());

    board.refreshStatus();
    EXPECT_EQ(led(), "Dehaze ON");
    // The board is switched off behind the page's back; the next refresh must show OFF and uncheck
    // the box although the user's last click turned it on.
    rest::Dehaze().enableSet(false);
    board.refreshStatus();
    EXPECT_EQ(led(), "Dehaze OFF") << "the board's state, not the user's last click";
    EXPECT_FALSE(static_cast<QCheckBox*>(buttonOf(page, "Enable Dehaze"))->isChecked());
}

TEST_F(DehazePage, AFailingBoardIsReported)
{
    // With the simulated board stopped the refresh fails, and the status bar must hold some error
    // text rather than stay empty or keep the in-progress text.
    board.board().stop();
    board.refreshStatus();
    EXPECT_FALSE(board.statusText().isEmpty());
    EXPECT_NE(board.statusText(), "Request update...");
}

}  // namespace
}  // namespace lumidesk::test
