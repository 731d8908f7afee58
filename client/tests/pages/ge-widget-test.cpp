// The "Green Equilibrate" page on the simulated board.

#include "bayer-test-support.h"
#include "read-check.h"

#include "control/slider-spin-widget.h"
#include "module/ge-widget.h"

#include <rest/ge.h>

#include <QCheckBox>

#include <gtest/gtest.h>

namespace lumidesk::test {
namespace {

class GeWidgetTest : public ::testing::Test {
public:
    // The board holds a strength of 600 with the module off before the page first reads it. The
    // refresh and clear leave each test with no requests recorded.
    GeWidgetTest()
    {
        // A strength above what the row shows.
        rest::Ge().configSet(rest::Ge::Config{600}).enableSet(false);
        page = &board.showPage<GeWidget>("Green Equilibrate");
        board.refreshStatus();
        board.requestsClear();
    }

    SliderSpinWidget* strength() { return sliderRow(*page, "Strength"); }
    QCheckBox* enable() { return controlOf<QCheckBox>(*page, "Enable Green Equilibrate"); }

    // A board whose chip names only the Green Equilibrate page.
    BoardWindow board{{{"Green Equilibrate"}}};
    GeWidget* page = nullptr;
};

TEST_F(GeWidgetTest, ShowingFillsThePageAndSendsNothing)
{
    // The module is switched on at the board; showing the page again and refreshing must only
    // read.
    rest::Ge().enableSet(true);
    board.requestsClear();
    board.showPage("Green Equilibrate");
    board.refreshStatus();
    EXPECT_TRUE(onlyReads(board));
    EXPECT_FALSE(board.functions().empty());
    EXPECT_EQ(page->objectName(), "Green Equilibrate");
    ASSERT_NE(enable(), nullptr);
    EXPECT_TRUE(enable()->isChecked());
    // 600 is clamped to 511 on screen, and the check at the end shows the clamp causes no write.
    EXPECT_DOUBLE_EQ(strength()->value(), 511) << "a strength above 511 shows as 511";
    EXPECT_EQ(buttonOf(*page, "Reset")->isVisible(), false);
    EXPECT_TRUE(onlyReads(board)) << "the clamped 511 is not written back";
}

// Each typed strength sends one record, truncated toward zero, whether the
// module is off or on: the row is never locked.
TEST_F(GeWidgetTest, AReadThatChangesEveryControlSendsNothingBack)
{
    // The board moves to strength 100 with the module on, and the page must only update its
    // controls.
    EXPECT_TRUE(readChangesOnlyTheScreen(board, *page, [] { rest::Ge().configSet(rest::Ge::Config{100}).enableSet(true); }));
}

TEST_F(GeWidgetTest, ATypedStrengthSendsOneRecordTruncated)
{
    struct Case {
        bool isOn;
        const char* typed;
        int32_t sent;
    };
    // Each case gives the module state, the typed text and the strength sent. 10.75 sends 10 and
    // 0.5 sends 0, since the fraction is cut off.
    for (const Case& c : {Case{false, "10.75", 10}, Case{true, "300", 300}, Case{true, "0.5", 0}}) {
        SCOPED_TRACE(c.typed);
        // Each case sets the module state at the board and refreshes, so the row is checked both
        // with the module off and with it on.
        rest::Ge().enableSet(c.isOn);
        board.refreshStatus();
        board.requestsClear();
        ASSERT_TRUE(strength()->isEnabled());
        userType(strength(), c.typed);
        ASSERT_EQ(board.requests().size(), 1u);
        const Json::Value request = board.requests()[0];
        EXPECT_EQ(request["function"].asString(), "rest::Ge::configSet(...)");
        EXPECT_EQ(request["id"].asInt(), int(rest::Ge::ConfigSet));
        EXPECT_EQ(recordOf<rest::Ge::Config>(request).strength, c.sent);
    }
}

TEST_F(GeWidgetTest, TheEnableBoxSwitchesTheModuleAndLocksNothing)
{
    userClick(enable());
    // The fixture starts with the module off, so the click must ask for enable true.
    const auto sets = requestsOf(board, "rest::Ge::enableSet");
    ASSERT_EQ(board.requests().size(), 1u);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_TRUE(sets[0]["enable"].asBool());
    EXPECT_TRUE(strength()->isEnabled());
    // The window's LED does not take the Green Equilibrate state.
    EXPECT_NE(ledOf(board).tip, "GE ON") << "the page has no LED of its own";
}

TEST_F(GeWidgetTest, FailuresAreReportedAndThePageKeepsItsValues)
{
    // Only configuration sends fail, so the typed 7 is reported as refused.
    board.boardFails("rest::Ge::configSet(...)", "strength refused");
    userType(strength(), "7");
    EXPECT_EQ(board.statusText(), "Server: strength refused");

    board.boardFails("rest::Ge::enableSet(...)", "switch refused");
    userClick(enable());
    EXPECT_EQ(board.statusText(), "Server: switch refused");
    EXPECT_TRUE(enable()->isChecked()) << "the box stays as the user left it";

    // A failed read must not overwrite the row: the strength stays at the typed 7 rather than
    // going back to the board's clamped value.
    board.boardFails("rest::Ge::configGet(...)", "no strength");
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Server: no strength");
    EXPECT_DOUBLE_EQ(strength()->value(), 7);
}

TEST_F(GeWidgetTest, RendersReadably)
{
    EXPECT_TRUE(showsContent(shootSmallest(board, "bayer-ge")));
}

}  // namespace
}  // namespace lumidesk::test
