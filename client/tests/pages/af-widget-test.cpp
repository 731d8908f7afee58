// The auto focus page on the simulated board.

#include "board-window.h"

#include "page-controls.h"
#include "read-check.h"
#include "user-actions.h"
#include "widget-shot.h"

#include "main-window.h"
#include "module/af-widget.h"
#include "rest/af.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <ostream>

namespace lumidesk::test {
namespace {

// The window holds only the auto focus page. The requests made by showing it are cleared, so each
// test sees only its own.
class AfPage : public ::testing::Test {
protected:
    AfPage()
        : board({{"Auto Focus"}}),
          page(board.showPage<AfWidget>("Auto Focus"))
    {
        board.requestsClear();
    }

    // The board's state, then a read as "Refresh Status" makes it.
    void boardSet(bool isEnable, int algorithm, bool isOneshot)
    {
        // The algorithm is cast from an int, so tests can pass values that no entry of the box
        // stands for.
        rest::Af::Config config{isOneshot, static_cast<FotrixAfSearchAlgorithm_t>(algorithm)};
        rest::Af().enableSet(isEnable).configSet(config);
        // The board's state is written before the read, so the page shows it. The log is cleared
        // after, so only later requests are seen.
        board.refreshStatus();
        board.requestsClear();
    }

    QCheckBox* enable() { return controlOf<QCheckBox>(page, "Enable Auto Focus"); }
    QCheckBox* oneshot() { return controlOf<QCheckBox>(page, "Oneshot"); }
    // The page's first QComboBox is taken to be the algorithm box.
    QComboBox* algorithm() { return page.findChild<QComboBox*>(); }
    QLabel* led() { return board.led(); }

    BoardWindow board;
    AfWidget& page;
};

TEST_F(AfPage, AReadShowsTheBoardAndSendsNothing)
{
    boardSet(false, FOTRIX_AUTOFOCUS_SEARCH_ALGORITHM_HILL_CLIMBING, true);
    board.refreshStatus();
    // A read asks for availability, then the on/off state, then the configuration, in that order.
    EXPECT_EQ(board.functions(), (std::vector<std::string>{"rest::Af::availableGet(...)", "rest::Af::enableGet(...)",
                                                           "rest::Af::configGet(...)"}));
    EXPECT_EQ(page.objectName(), "Auto Focus");
    EXPECT_TRUE(page.isEnabled());
    EXPECT_FALSE(enable()->isChecked());
    EXPECT_TRUE(oneshot()->isChecked());
    EXPECT_EQ(algorithm()->currentText(), "Hill-Climbing");
    // An item's data is the algorithm value, not its index: entry 0 holds 1 and entry 2 holds 3.
    EXPECT_EQ(algorithm()->itemData(0).toInt(), 1);
    EXPECT_EQ(algorithm()->itemData(2).toInt(), 3);
    EXPECT_EQ(led()->toolTip(), "AF OFF");
    EXPECT_EQ(led()->pixmap(Qt::ReturnByValue).toImage(), QPixmap(":/images/red.png").toImage());
}

TEST_F(AfPage, AReadThatChangesEveryControlSendsNothingBack)
{
    boardSet(false, FOTRIX_AUTOFOCUS_SEARCH_ALGORITHM_HILL_CLIMBING, false);
    // Every control is changed by the board and then read; the read must send nothing back.
    EXPECT_TRUE(readChangesOnlyTheScreen(board, page, [] {
        rest::Af::Config config{true, FOTRIX_AUTOFOCUS_SEARCH_ALGORITHM_ADAPTIVE_RANGE};
        rest::Af().enableSet(true).configSet(config);
    }));
}

// While the module is on, only the enable box stays usable.
TEST_F(AfPage, WhileAutoFocusRunsItsSettingsAreLocked)
{
    boardSet(true, FOTRIX_AUTOFOCUS_SEARCH_ALGORITHM_FULL_RANGE, false);
    EXPECT_TRUE(enable()->isChecked());
    EXPECT_TRUE(enable()->isEnabled());
    EXPECT_FALSE(oneshot()->isEnabled());
    EXPECT_FALSE(algorithm()->isEnabled());
    EXPECT_EQ(led()->toolTip(), "AF ON");

    userClick(enable());
    ASSERT_EQ(board.requests().size(), 1u);
    EXPECT_EQ(board.requests()[0]["function"].asString(), "rest::Af::enableSet(...)");
    EXPECT_EQ(board.requests()[0]["id"].asInt(), 4000205);
    EXPECT_FALSE(board.requests()[0]["enable"].asBool());
    // Unlike the auto exposure requests, this one carries no generation field.
    EXPECT_FALSE(board.requests()[0].isMember("generation"));
    EXPECT_TRUE(oneshot()->isEnabled());
    EXPECT_TRUE(algorithm()->isEnabled());
    // The click unlocks the settings at once, but the LED changes only at the next read.
    EXPECT_EQ(led()->toolTip(), "AF ON") << "the LED follows reads only";
}

// A row gives the user's edit, then the algorithm value and the oneshot flag the single request
// must carry.
struct AfEdit {
    const char* name;
    std::function<void(AfPage&)> edit;
    int algorithm;
    bool isOneshot;
};

// Rows print as their names (CTest lists them so).
void PrintTo(const AfEdit& row, std::ostream* out)
{
    *out << row.name;
}

// Brings the protected accessors into the public part, so the row lambdas, which receive an
// AfPage&, can cast to AfEditTest& and call them.
class AfEditTest : public AfPage, public ::testing::WithParamInterface<AfEdit> {
public:
    using AfPage::algorithm;
    using AfPage::oneshot;
};

// The board starts at the adaptive search (value 2) with oneshot off. The Oneshot row therefore
// expects 2 and true, and the algorithm rows expect their own value with oneshot still false.
TEST_P(AfEditTest, OneEditSendsTheAlgorithmAndTheOneShotMode)
{
    boardSet(false, FOTRIX_AUTOFOCUS_SEARCH_ALGORITHM_ADAPTIVE_RANGE, false);
    GetParam().edit(*this);
    ASSERT_EQ(board.requests().size(), 1u);
    const Json::Value jRequest = board.requests()[0];
    EXPECT_EQ(jRequest["function"].asString(), "rest::Af::configSet(...)");
    EXPECT_EQ(jRequest["id"].asInt(), 4000203);
    EXPECT_EQ(jRequest["algorithm"].asInt(), GetParam().algorithm);
    EXPECT_EQ(jRequest["oneshot"].asBool(), GetParam().isOneshot);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, AfEditTest,
    ::testing::Values(AfEdit{"Oneshot", [](AfPage& t) { userClick(static_cast<AfEditTest&>(t).oneshot()); }, 2, true},
                      AfEdit{"FullSearch",
                             [](AfPage& t) { userChoose(static_cast<AfEditTest&>(t).algorithm(), "Full-Search"); },
                             1, false},
                      AfEdit{"HillClimbing",
                             [](AfPage& t) { userChoose(static_cast<AfEditTest&>(t).algorithm(), "Hill-Climbing"); },
                             3, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Algorithm values that match no entry of the box.
class AfUnknownAlgorithm : public AfPage, public ::testing::WithParamInterface<int> {};

TEST_P(AfUnknownAlgorithm, SelectsNothingAndNeverSendsAnAlgorithmOfItsOwn)
{
    boardSet(false, GetParam(), false);
    // No entry is selected. Clicking Oneshot then sends nothing and asks in the status bar for an
    // algorithm to be chosen.
    EXPECT_EQ(algorithm()->currentIndex(), -1);
    userClick(oneshot());
    EXPECT_TRUE(board.requests().empty()) << testing::PrintToString(board.functions());
    EXPECT_TRUE(board.statusText().contains("choose a search algorithm")) << board.statusText().toStdString();

    // Choosing an algorithm sends it together with the oneshot state from the earlier click, which
    // the page kept.
    userChoose(algorithm(), "Adaptive Range-Search");
    ASSERT_EQ(board.requests().size(), 1u);
    EXPECT_EQ(board.requests()[0]["algorithm"].asInt(), 2);
    EXPECT_TRUE(board.requests()[0]["oneshot"].asBool());
}

INSTANTIATE_TEST_SUITE_P(Values, AfUnknownAlgorithm, ::testing::Values(0, 4, 7, -1));

// The board reports no auto focus, which disables the page. The configuration is still read, since
// the box shows the configured algorithm 2. A later read that reports auto focus available enables
// the page again.
TEST_F(AfPage, ABoardWithoutAutoFocusDisablesThePage)
{
    Json::Value jAvailable;
    jAvailable["available"] = false;
    board.boardReplies(4000201, replySuccess(jAvailable));
    Json::Value jConfig;
    jConfig["algorithm"] = 2;
    board.boardReplies(4000202, replySuccess(jConfig));
    board.refreshStatus();
    EXPECT_FALSE(page.isEnabled());
    EXPECT_EQ(algorithm()->currentText(), "Adaptive Range-Search");

    jAvailable["available"] = true;
    board.boardReplies(4000201, replySuccess(jAvailable));
    board.refreshStatus();
    EXPECT_TRUE(page.isEnabled());
}

// When the availability read fails, neither the on/off state nor the configuration is read, and
// the page stays enabled.
TEST_F(AfPage, AFailedAvailabilityReadSkipsTheRestAndKeepsThePage)
{
    board.boardFails(4000201, "no lens driver");
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Server: no lens driver");
    EXPECT_TRUE(page.isEnabled());
    ASSERT_EQ(board.requests().size(), 1u) << "nothing after the failed availability read";
}

// The board is stopped, so the enable request fails. The settings are locked anyway, as for a send
// that succeeded.
TEST_F(AfPage, AFailedEnableIsShownAndLocksAsIfItHadSucceeded)
{
    boardSet(false, FOTRIX_AUTOFOCUS_SEARCH_ALGORITHM_FULL_RANGE, false);
    board.board().stop();
    userClick(enable());
    EXPECT_FALSE(board.statusText().isEmpty());
    EXPECT_FALSE(algorithm()->isEnabled());
    EXPECT_FALSE(oneshot()->isEnabled());
}

// The send fails, but the box keeps the user's choice.
TEST_F(AfPage, AFailedSendIsShownAndTheChoiceStays)
{
    boardSet(false, FOTRIX_AUTOFOCUS_SEARCH_ALGORITHM_FULL_RANGE, false);
    board.boardFails(4000203, "focus motor busy");
    userChoose(algorithm(), "Hill-Climbing");
    EXPECT_EQ(board.statusText(), "Server: focus motor busy");
    EXPECT_EQ(algorithm()->currentText(), "Hill-Climbing");
}

// Renders the main window at its smallest size after a read.
TEST_F(AfPage, RendersInTheMainWindow)
{
    board.window().resize(board.window().minimumSizeHint());
    board.refreshStatus();
    EXPECT_TRUE(showsContent(shoot(board.window(), "auto-focus")));
}

}  // namespace
}  // namespace lumidesk::test
