// The "Defect Pixel Cluster Correction" page on the simulated board.

#include "bayer-test-support.h"
#include "read-check.h"

#include "module/dpcc-widget.h"

#include <rest/dpcc.h>

#include <QCheckBox>
#include <QComboBox>

#include <gtest/gtest.h>

namespace lumidesk::test {
namespace {

// The fixture writes set 2 with the module off, shows the page, reads the board, and clears the
// log.
class DpccWidgetTest : public ::testing::Test {
public:
    DpccWidgetTest()
    {
        boardSet(false, 2);
        page = &board.showPage<DpccWidget>("Defect Pixel Cluster Correction");
        board.refreshStatus();
        board.requestsClear();
    }

    // Writes only the board; the page shows the change after the next refreshStatus.
    void boardSet(bool isEnable, uint32_t set) { rest::Dpcc().configSet(rest::Dpcc::Config{set}).enableSet(isEnable); }

    QCheckBox* enable() { return controlOf<QCheckBox>(*page, "Enable Defect Pixel Cluster Correction"); }
    // Finds the combo box placed beside the "set" label.
    QComboBox* set() { return beside<QComboBox>(*page, "set"); }

    BoardWindow board{{{"Defect Pixel Cluster Correction"}}};
    DpccWidget* page = nullptr;
};

// The board's state reaches the box, the set, its lock and the LED, and
// nothing goes back.
TEST_F(DpccWidgetTest, ShowingFillsThePageAndSendsNothing)
{
    struct Case {
        bool isEnable;
        uint32_t set;
        int index;
        const char* tip;
    };
    // Sets 2 and 6 land on indices 1 and 5, so index = set - 1. Sets 0 and 7 have no entry and
    // leave no current item (-1).
    for (const Case& c : {Case{false, 2, 1, "DPCC OFF"}, Case{true, 6, 5, "DPCC ON"}, Case{false, 0, -1, "DPCC OFF"},
                          Case{true, 7, -1, "DPCC ON"}}) {
        SCOPED_TRACE(c.set);
        boardSet(c.isEnable, c.set);
        board.requestsClear();
        board.showPage("Defect Pixel Cluster Correction");
        // The show and the refresh together may only read; any write fails onlyReads.
        board.refreshStatus();
        EXPECT_TRUE(onlyReads(board));
        EXPECT_EQ(page->objectName(), "Defect Pixel Cluster Correction");
        EXPECT_EQ(enable()->isChecked(), c.isEnable);
        EXPECT_EQ(set()->currentIndex(), c.index);
        EXPECT_EQ(set()->isEnabled(), !c.isEnable) << "the set is chosen only while the module is off";
        const Led led = ledOf(board);
        EXPECT_EQ(led.tip, c.tip);
        EXPECT_EQ(led.isGreen, c.isEnable);
        EXPECT_EQ(led.isRed, !c.isEnable);
    }
}

TEST_F(DpccWidgetTest, AReadThatChangesEveryControlSendsNothingBack)
{
    // Switches the module on and changes the set, which moves every control on the page.
    EXPECT_TRUE(readChangesOnlyTheScreen(board, *page, [this] { boardSet(true, 5); }));
}

TEST_F(DpccWidgetTest, ChoosingASetSendsItsNumber)
{
    // Each choice is made by its text, "set" plus the number, and must send that number as
    // index_set.
    for (int n : {4, 1, 6}) {
        SCOPED_TRACE(n);
        board.requestsClear();
        userChoose(set(), QString("set%1").arg(n));
        ASSERT_EQ(board.requests().size(), 1u);
        const Json::Value request = board.requests()[0];
        EXPECT_EQ(request["function"].asString(), "rest::Dpcc::configSet(...)");
        EXPECT_EQ(request["id"].asInt(), int(rest::Dpcc::ConfigSet));
        EXPECT_EQ(recordOf<rest::Dpcc::Config>(request).index_set, uint32_t(n));
    }
}

TEST_F(DpccWidgetTest, TheEnableBoxSwitchesTheModuleAndLocksTheSet)
{
    // Switching on sends only the switch and locks the set box.
    userClick(enable());
    ASSERT_EQ(board.requests().size(), 1u);
    EXPECT_EQ(board.requests()[0]["function"].asString(), "rest::Dpcc::enableSet(...)");
    EXPECT_TRUE(board.requests()[0]["enable"].asBool());
    EXPECT_FALSE(set()->isEnabled());

    board.requestsClear();
    // Switching off sends one request and unlocks the set box without waiting for a read.
    userClick(enable());
    ASSERT_EQ(board.requests().size(), 1u);
    EXPECT_FALSE(board.requests()[0]["enable"].asBool());
    EXPECT_TRUE(set()->isEnabled());
}

TEST_F(DpccWidgetTest, FailuresAreReportedAndThePageKeepsItsState)
{
    board.boardFails("rest::Dpcc::configSet(...)", "set refused");
    userChoose(set(), "set3");
    EXPECT_EQ(board.statusText(), "Server: set refused");

    board.boardFails("rest::Dpcc::enableSet(...)", "switch refused");
    userClick(enable());
    EXPECT_EQ(board.statusText(), "Server: switch refused");
    EXPECT_TRUE(enable()->isChecked()) << "the box stays as the user left it";
    // Unlike the DNR3 page's lock, the set box locks even when the switch is refused.
    EXPECT_FALSE(set()->isEnabled()) << "a failed switch still locks the set";

    board.boardFails("rest::Dpcc::configGet(...)", "no set");
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Server: no set");
    // After a failed read the box still shows the set3 that was chosen and refused.
    EXPECT_EQ(set()->currentText(), "set3");
    EXPECT_EQ(ledOf(board).tip, QString()) << "only the framework's grey LED of the read";
}

TEST_F(DpccWidgetTest, RendersReadably)
{
    EXPECT_TRUE(showsContent(shootSmallest(board, "bayer-dpcc")));
}

}  // namespace
}  // namespace lumidesk::test
