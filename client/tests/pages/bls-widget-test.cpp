// The "Black Level Subtraction" page on the simulated board.

#include "colour2-test-support.h"
#include "json-app.h"
#include "pty-board.h"
#include "read-check.h"
#include "user-actions.h"

#include "control/slider-spin-widget.h"
#include "main-window.h"
#include "module/bls-widget.h"

#include <rest/bls.h>

#include <gtest/gtest.h>

namespace lumidesk::test {
namespace {

class BlsWidgetTest : public ::testing::Test {
public:
    BlsWidgetTest()
    {
        // Green.B above what its row shows.
        rest::Bls().configSet(rest::Bls::Config{100, 5000, 200, 300});
        page = &board.showPage<BlsWidget>("Black Level Subtraction");
        board.refreshStatus();
        board.requestsClear();
    }

    SliderSpinWidget* row(const QString& text) { return sliderRow(*page, text); }

    BoardWindow board{{{"Black Level Subtraction"}}};
    BlsWidget* page = nullptr;
};

TEST_F(BlsWidgetTest, ShowingFillsTheRowsAndSendsNothing)
{
    board.showPage("Black Level Subtraction");
    board.refreshStatus();
    EXPECT_EQ(board.functions(), std::vector<std::string>{"rest::Bls::configGet(...)"});
    EXPECT_EQ(page->objectName(), "Black Level Subtraction");
    EXPECT_DOUBLE_EQ(row("Red")->value(), 100);
    EXPECT_DOUBLE_EQ(row("Green.R")->value(), 200);
    EXPECT_DOUBLE_EQ(row("Green.B")->value(), 4095) << "a level above 4095 shows as 4095";
    EXPECT_DOUBLE_EQ(row("Blue")->value(), 300);
}

// Each row sends the four keys, only its own changed; the board's 5000 for
// Green.B travels back as it is, not as the 4095 shown.
TEST_F(BlsWidgetTest, AReadThatChangesEveryControlSendsNothingBack)
{
    EXPECT_TRUE(readChangesOnlyTheScreen(board, *page, [] { rest::Bls().configSet(rest::Bls::Config{64, 65, 66, 67}); }));
}

TEST_F(BlsWidgetTest, EachRowSendsItsOwnKeyAndTheOthersAsTheBoardGaveThem)
{
    struct Case {
        const char* row;
        const char* key;
    };
    for (const Case& c : {Case{"Red", "red"}, Case{"Green.R", "green.r"}, Case{"Green.B", "green.b"},
                          Case{"Blue", "blue"}}) {
        SCOPED_TRACE(c.row);
        board.requestsClear();
        Json::Value expected;
        expected["red"] = 100;
        expected["green.r"] = 200;
        expected["green.b"] = 5000;
        expected["blue"] = 300;
        userType(row(c.row), "1234");
        expected[c.key] = 1234;

        ASSERT_EQ(board.requests().size(), 1u);
        const Json::Value request = board.requests()[0];
        EXPECT_EQ(request["function"].asString(), "rest::Bls::configSet(...)");
        EXPECT_EQ(request["id"].asInt(), 4000602);
        for (const char* key : {"red", "green.r", "green.b", "blue"}) {
            EXPECT_EQ(request[key].asInt(), expected[key].asInt()) << key;
        }
        // Back to the board's level for the next case.
        rest::Bls().configSet(rest::Bls::Config{100, 5000, 200, 300});
        board.refreshStatus();
    }
}

TEST_F(BlsWidgetTest, ASlideSendsTheNewLevel)
{
    userSlide(row("Blue"));
    const auto sets = requestsOf(board, "rest::Bls::configSet(...)");
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0]["blue"].asInt(), int(row("Blue")->value()));
    EXPECT_GT(sets[0]["blue"].asInt(), 300);
}

TEST_F(BlsWidgetTest, FailuresAreReportedAndTheRowsKeepTheirValues)
{
    board.boardFails("rest::Bls::configGet(...)", "no calibration");
    board.boardFails("rest::Bls::configSet(...)", "levels refused");
    userType(row("Red"), "7");
    EXPECT_EQ(board.statusText(), "Server: levels refused");
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Server: no calibration");
    EXPECT_DOUBLE_EQ(row("Red")->value(), 7);
    EXPECT_DOUBLE_EQ(row("Blue")->value(), 300);
}

// Over a serial line whose board console echoes every request, the echo is
// not the board's reply: the page shows the board's levels, a step sends
// them back with the one changed, and the board's refusal is reported.
TEST(BlsOverTheSerialLine, AnEchoingLineShowsAndKeepsTheBoardsLevels)
{
    BoardWindow board{{{"Black Level Subtraction"}}};
    auto& page = board.showPage<BlsWidget>("Black Level Subtraction");
    PtyBoard line;
    // Each reply comes a little after the echo, in a read of its own.
    line.answerAdd(
        PtyAnswer::echoed(PtyAnswer::late(40, R"({"error":0,"red":64,"green.r":65,"green.b":66,"blue":67})")));
    line.answerAdd(PtyAnswer::echoed(PtyAnswer::late(40, R"({"error":1,"message":"levels refused"})")));
    Json::Value jConfig;
    jConfig["type"] = "uart";
    jConfig["port"] = line.path();
    board.window().clientHolderSet(jConfig);

    board.refreshStatus();
    EXPECT_DOUBLE_EQ(sliderRow(page, "Red")->value(), 64);
    EXPECT_DOUBLE_EQ(sliderRow(page, "Green.R")->value(), 65);
    EXPECT_DOUBLE_EQ(sliderRow(page, "Green.B")->value(), 66);
    EXPECT_DOUBLE_EQ(sliderRow(page, "Blue")->value(), 67);

    userType(sliderRow(page, "Red"), "65");
    EXPECT_EQ(board.statusText(), "Server: levels refused");
    const std::vector<std::string> requests = line.requests();
    ASSERT_EQ(requests.size(), 2u);
    const Json::Value set = t_common::JsonApp::fromString(requests[1]);
    EXPECT_EQ(set["function"].asString(), "rest::Bls::configSet(...)");
    EXPECT_EQ(set["red"].asInt(), 65);
    EXPECT_EQ(set["green.r"].asInt(), 65);
    EXPECT_EQ(set["green.b"].asInt(), 66);
    EXPECT_EQ(set["blue"].asInt(), 67);
}

TEST_F(BlsWidgetTest, RendersReadably)
{
    EXPECT_TRUE(showsContent(shootSmallest(board, "colour2-bls")));
}

}  // namespace
}  // namespace lumidesk::test
