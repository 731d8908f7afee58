// The "Demosaicing" page on the simulated board.

#include "sharpen-test-support.h"
#include "read-check.h"

#include "control/slider-spin-widget.h"
#include "module/demosaic-widget.h"

#include <rest/demosaic.h>

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace lumidesk::test {
namespace {

using Config = rest::DeMosaic::Config;

class DeMosaicWidgetTest : public ::testing::Test {
public:
    DeMosaicWidgetTest()
    {
        boardSet(false, 200);
        page = &board.showPage<DeMosaicWidget>("Demosaicing");
        board.refreshStatus();
        board.requestsClear();
    }

    // The board's state; bytes of the second generation's record are set
    // too, so that a send that copied them back would show.
    static void boardSet(bool isEnable, uint8_t threshold)
    {
        Config config{};
        config.v2.threshold = threshold;
        config.v2.isBypass = true;
        config.v2.denoiseStrength = 9;
        config.v2.sharpen.factor.white = 300;
        rest::DeMosaic().configSet(config, rest::DeMosaic::V1).enableSet(isEnable, rest::DeMosaic::V1);
    }

    SliderSpinWidget* threshold() { return sliderRow(*page, "Texture Detection Threshold"); }
    QCheckBox* enable() { return controlOf<QCheckBox>(*page, "Enable DeMosaic"); }
    QAbstractButton* reset() { return buttonOf(*page, "Reset"); }

    // The one request of the board since requestsClear(), a configSet of
    // the first generation; its record.
    Config sentConfig()
    {
        EXPECT_EQ(board.functions(), std::vector<std::string>{"rest::DeMosaic::configSet(...)"});
        const Json::Value request = board.requests().at(0);
        EXPECT_EQ(request["id"].asInt(), int(rest::DeMosaic::ConfigSet));
        EXPECT_EQ(request["generation"].asInt(), 0);
        return recordOf<Config>(request);
    }

    BoardWindow board{{{"Demosaicing"}}};
    DeMosaicWidget* page = nullptr;
};

// The board's state reaches the box, the row and the lock; nothing goes
// back, and the page has no LED of its own.
TEST_F(DeMosaicWidgetTest, ShowingFillsThePageAndSendsNothing)
{
    for (bool isEnable : {true, false}) {
        SCOPED_TRACE(isEnable);
        boardSet(isEnable, isEnable ? 17 : 200);
        board.requestsClear();
        board.showPage("Demosaicing");
        board.refreshStatus();
        EXPECT_TRUE(onlyReads(board));
        EXPECT_EQ(requestsOf(board, "rest::DeMosaic::configGet").at(0)["generation"].asInt(), 0);
        EXPECT_EQ(page->objectName(), "Demosaicing");
        EXPECT_EQ(enable()->isChecked(), isEnable);
        EXPECT_DOUBLE_EQ(threshold()->value(), isEnable ? 17 : 200);
        EXPECT_EQ(threshold()->isEnabled(), !isEnable) << "locked while the module is on";
        EXPECT_EQ(reset()->isEnabled(), !isEnable);
        EXPECT_TRUE(enable()->isEnabled());
        EXPECT_EQ(ledOf(board).tip, QString()) << "only the framework's grey LED of the read";
    }
}

// Each committed edit of the row sends one first-generation record: the
// threshold truncated toward zero, the box's state as the bypass flag, and
// nothing else.
TEST_F(DeMosaicWidgetTest, AReadThatChangesEveryControlSendsNothingBack)
{
    EXPECT_TRUE(readChangesOnlyTheScreen(board, *page, [] { boardSet(true, 17); }));
}

TEST_F(DeMosaicWidgetTest, AnEditSendsTheThresholdAndTheBoxAsBypass)
{
    struct Case {
        const char* name;
        std::function<void(SliderSpinWidget*)> edit;
        std::function<uint8_t(SliderSpinWidget*)> expected;
    };
    const Case cases[] = {
        {"slid", [](SliderSpinWidget* pRow) { userSlide(pRow); },
         [](SliderSpinWidget* pRow) { return uint8_t(pRow->value()); }},
        {"typed", [](SliderSpinWidget* pRow) { userType(pRow, "77.9"); }, [](SliderSpinWidget*) { return uint8_t(77); }},
        {"top", [](SliderSpinWidget* pRow) { userType(pRow, "255"); }, [](SliderSpinWidget*) { return uint8_t(255); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board.requestsClear();
        c.edit(threshold());
        const Config config = sentConfig();
        EXPECT_EQ(config.v1.threshold, c.expected(threshold()));
        EXPECT_FALSE(config.v1.isBypass);
        Config zeros{};
        zeros.v1 = config.v1;
        EXPECT_EQ(std::memcmp(&config, &zeros, sizeof config), 0) << "the rest of the record is zero";
    }
}

TEST_F(DeMosaicWidgetTest, TheEnableBoxSwitchesTheModuleAndLocksTheRow)
{
    userClick(enable());
    ASSERT_EQ(board.functions(), std::vector<std::string>{"rest::DeMosaic::enableSet(...)"});
    EXPECT_EQ(board.requests()[0]["id"].asInt(), int(rest::DeMosaic::EnableSet));
    EXPECT_EQ(board.requests()[0]["generation"].asInt(), 0);
    EXPECT_TRUE(board.requests()[0]["enable"].asBool());
    EXPECT_FALSE(threshold()->isEnabled());
    EXPECT_FALSE(reset()->isEnabled());

    board.requestsClear();
    userClick(enable());
    ASSERT_EQ(board.requests().size(), 1u);
    EXPECT_FALSE(board.requests()[0]["enable"].asBool());
    EXPECT_TRUE(threshold()->isEnabled());
    EXPECT_TRUE(reset()->isEnabled());
}

// A switch the board refused leaves the box ticked and the row open; the
// next edit then carries the bypass flag set.
TEST_F(DeMosaicWidgetTest, AfterARefusedSwitchAnEditCarriesTheBypassFlag)
{
    board.boardFails("rest::DeMosaic::enableSet(...)", "switch refused");
    userClick(enable());
    EXPECT_EQ(board.statusText(), "Server: switch refused");
    EXPECT_TRUE(enable()->isChecked()) << "the box stays as the user left it";
    EXPECT_TRUE(threshold()->isEnabled()) << "a refused switch locks nothing";

    board.requestsClear();
    userType(threshold(), "12");
    const Config config = sentConfig();
    EXPECT_EQ(config.v1.threshold, 12);
    EXPECT_TRUE(config.v1.isBypass);
    EXPECT_FALSE(threshold()->isEnabled()) << "the send applies the lock of the box";
}

TEST_F(DeMosaicWidgetTest, ResetAsksTheBoardAndShowsItsValues)
{
    expectResetThenRead(board, reset(), "rest::DeMosaic", "rest::DeMosaic::reset(...)");
    const Json::Value request = requestsOf(board, "rest::DeMosaic::reset").at(0);
    EXPECT_EQ(request["id"].asInt(), int(rest::DeMosaic::Reset));
    EXPECT_EQ(request["generation"].asInt(), 0);
    EXPECT_EQ(request.size(), 3u) << "function, id and generation only";
    EXPECT_DOUBLE_EQ(threshold()->value(), 4) << "the board's own threshold after a reset";
}

// A board that fails or answers with a record of the wrong size: its text
// in the status bar, and the page as it was.
TEST_F(DeMosaicWidgetTest, AFailingBoardIsShownAndChangesNothing)
{
    for (const ReadFailure& c : readFailures("rest::DeMosaic", 2)) {
        SCOPED_TRACE(c.name);
        boardSet(true, 99);
        c.spoil(board);
        board.requestsClear();
        board.refreshStatus();
        EXPECT_EQ(board.statusText(), c.text);
        EXPECT_TRUE(onlyReads(board));
        EXPECT_FALSE(enable()->isChecked());
        EXPECT_DOUBLE_EQ(threshold()->value(), 200);
        EXPECT_TRUE(threshold()->isEnabled()) << "the lock stays as it was";
        readsRecover(board, "rest::DeMosaic");
        boardSet(false, 200);
    }

    board.boardFails("rest::DeMosaic::configSet(...)", "threshold refused");
    userType(threshold(), "31");
    EXPECT_EQ(board.statusText(), "Server: threshold refused");
    EXPECT_DOUBLE_EQ(threshold()->value(), 31);
}

TEST_F(DeMosaicWidgetTest, RendersReadably)
{
    EXPECT_TRUE(showsContent(shootSmallest(board, "sharpen-demosaic")));
}

}  // namespace
}  // namespace lumidesk::test
