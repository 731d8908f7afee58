// The "Color Noise Reduction" page (first generation) on the simulated board.

#include "colour2-test-support.h"
#include "read-check.h"
#include "user-actions.h"

#include "control/slider-spin-widget.h"
#include "module/cnr-widget.h"

#include <rest/cnr.h>

#include <QAbstractButton>

#include <gtest/gtest.h>

namespace lumidesk::test {
namespace {

// Labels of the two threshold rows, used to find them on the page.
const char* const C1 = "Threshold Color Channel 1";
const char* const C2 = "Threshold Color Channel 2";

// Sets the board's thresholds to 1500 and 40000 before the page is shown, so the first read fills
// the rows with them. It then refreshes and clears the request log, so each test starts with an
// empty log.
class CnrWidgetTest : public ::testing::Test {
public:
    CnrWidgetTest()
    {
        // tc2 above what its row shows.
        rest::Cnr().configSet(rest::Cnr::Config{1500, 40000});
        page = &board.showPage<CnrWidget>("Color Noise Reduction");
        board.refreshStatus();
        board.requestsClear();
    }

    // The slider row whose label is `text`.
    SliderSpinWidget* row(const QString& text) { return sliderRow(*page, text); }
    QAbstractButton* enableBox() { return buttonOf(*page, "Enable Color Noise Reduction"); }

    // Declared before `page`, so the board exists before the constructor shows the page in it.
    BoardWindow board{{{"Color Noise Reduction"}}};
    CnrWidget* page = nullptr;
};

// Showing the page again must read enableGet and then configGet, with no set requests. A tc2 of
// 40000 is clamped to 32767 on screen.
TEST_F(CnrWidgetTest, ShowingFillsTheControlsAndSendsNothing)
{
    board.showPage("Color Noise Reduction");
    board.refreshStatus();
    EXPECT_EQ(board.functions(), (std::vector<std::string>{"rest::Cnr::enableGet(...)", "rest::Cnr::configGet(...)"}));
    EXPECT_EQ(page->objectName(), "Color Noise Reduction");
    EXPECT_FALSE(enableBox()->isChecked());
    EXPECT_DOUBLE_EQ(row(C1)->value(), 1500);
    EXPECT_DOUBLE_EQ(row(C2)->value(), 32767) << "a threshold above 32767 shows as 32767";
    EXPECT_TRUE(row(C1)->isEnabled());
}

TEST_F(CnrWidgetTest, AReadThatChangesEveryControlSendsNothingBack)
{
    // Changes the board's enable state and both thresholds from outside the page; the check
    // asserts that re-reading them sends no request back.
    EXPECT_TRUE(readChangesOnlyTheScreen(board, *page, [] { rest::Cnr().configSet(rest::Cnr::Config{700, 800}).enableSet(true); }));
}

// Typing 2000 into one row sends a single configSet with id 4000902. The other threshold goes as
// the board gave it, not as shown: editing C1 sends tc2 = 40000, not the displayed 32767.
TEST_F(CnrWidgetTest, EditingOneThresholdSendsBothTheOtherAsTheBoardGaveIt)
{
    struct Case {
        const char* row;
        uint32_t tc1;
        uint32_t tc2;
    };
    for (const Case& c : {Case{C1, 2000, 40000}, Case{C2, 1500, 2000}}) {
        SCOPED_TRACE(c.row);
        board.requestsClear();
        userType(row(c.row), "2000");
        ASSERT_EQ(board.requests().size(), 1u);
        const Json::Value request = board.requests()[0];
        EXPECT_EQ(request["function"].asString(), "rest::Cnr::configSet(...)");
        EXPECT_EQ(request["id"].asInt(), 4000902);
        EXPECT_EQ(request["tc1"].asUInt(), c.tc1);
        EXPECT_EQ(request["tc2"].asUInt(), c.tc2);
        // Restores the board's values and re-reads them, so the next case starts from 1500 and
        // 40000.
        rest::Cnr().configSet(rest::Cnr::Config{1500, 40000});
        board.refreshStatus();
    }
}

// Checking the box sends enableSet with id 4000904 and enable true, and disables both rows. They
// stay locked after a refresh, and unchecking the box unlocks them.
TEST_F(CnrWidgetTest, TheEnableBoxLocksAndUnlocksBothThresholds)
{
    userClick(enableBox());
    ASSERT_EQ(board.requests().size(), 1u);
    EXPECT_EQ(board.requests()[0]["function"].asString(), "rest::Cnr::enableSet(...)");
    EXPECT_EQ(board.requests()[0]["id"].asInt(), 4000904);
    EXPECT_TRUE(board.requests()[0]["enable"].asBool());
    EXPECT_FALSE(row(C1)->isEnabled());
    EXPECT_FALSE(row(C2)->isEnabled());

    board.refreshStatus();
    EXPECT_TRUE(enableBox()->isChecked()) << "the board is on now";
    EXPECT_FALSE(row(C1)->isEnabled());

    userClick(enableBox());
    EXPECT_TRUE(row(C1)->isEnabled());
    EXPECT_TRUE(row(C2)->isEnabled());
}

// With the board stopped, the box keeps the user's tick. The rows stay enabled, because the lock
// applies only after the board has taken the new state.
TEST_F(CnrWidgetTest, AFailedEnableKeepsTheBoxButNotTheLock)
{
    board.board().stop();
    userClick(enableBox());
    EXPECT_TRUE(enableBox()->isChecked());
    EXPECT_TRUE(row(C1)->isEnabled()) << "locked only after the board took the state";
    EXPECT_FALSE(board.statusText().isEmpty());
}

// configGet fails while the board's module is on. The box stays unchecked and the row keeps 1500,
// so neither the enable state nor the thresholds from this read reach the screen.
TEST_F(CnrWidgetTest, AnErrorReplyOnReadChangesNothing)
{
    // The module is on, but its thresholds cannot be read.
    rest::Cnr().enableSet(true);
    board.boardFails("rest::Cnr::configGet(...)", "cnr unavailable");
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Server: cnr unavailable");
    EXPECT_FALSE(enableBox()->isChecked());
    EXPECT_TRUE(row(C1)->isEnabled());
    EXPECT_DOUBLE_EQ(row(C1)->value(), 1500);
}

// The page, shot at its smallest size as "colour2-cnr", must show content.
TEST_F(CnrWidgetTest, RendersReadably)
{
    EXPECT_TRUE(showsContent(shootSmallest(board, "colour2-cnr")));
}

}  // namespace
}  // namespace lumidesk::test
