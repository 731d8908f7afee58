// The "2D Noise Reduction 5" page (generation 5) on the simulated board:
// the blending opacities with their rule (static never above moving after
// an edit), the slope and sigma, Manual and Auto mode without a poll.

#include "nr2d-test-support.h"
#include "read-check.h"
#include "row-name.h"

#include "control/slider-spin-widget.h"
#include "module/dnr2-v5-widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace lumidesk::test {
namespace {

// The generation passed with every direct board call in this file.
constexpr rest::Dnr2::Generation V5 = rest::Dnr2::V5;

class Dnr2V5PageTest : public ::testing::Test {
public:
    // The board gets a known record before the page is shown; equal opacities of 40 and 40 keep
    // the rule that static may not exceed moving, and the one refresh plus clear leaves the
    // requests empty for each test.
    Dnr2V5PageTest()
    {
        // An auto level that no control shows, a sigma finer than the row.
        boardRecord.v5.autoLevel = 33;
        // Opacities as {static, moving}, as the failure output of the edit test prints them.
        boardRecord.v5.blendOpacity = {40, 40};
        boardRecord.v5.denoiseStrength = 6.5;
        boardRecord.v5.sigma = 1.234;
        rest::Dnr2().configSet(boardRecord, V5).enableSet(false, V5);
        page = &board.showPage<Dnr2V5Widget>("2D Noise Reduction 5");
        board.refreshStatus();
        board.requestsClear();
    }

    // The board's record changed by another client; then "Refresh Status".
    void boardState(const std::function<void(Dnr2Config&)>& change, bool isOn = false)
    {
        // The member record is changed, not a copy, so several calls in one test add up; the board
        // then gets it with the module state given.
        change(boardRecord);
        rest::Dnr2().configSet(boardRecord, V5).enableSet(isOn, V5);
        board.refreshStatus();
        board.requestsClear();
    }

    SliderSpinWidget* row(const char* text) { return sliderRow(*page, text); }
    SliderSpinWidget* opacityStatic() { return row("Blending Opacity Static"); }
    SliderSpinWidget* opacityMoving() { return row("Blending Opacity Moving"); }
    QCheckBox* enable() { return controlOf<QCheckBox>(*page, "Enable 2D Noise Reduction 5"); }
    QComboBox* mode() { return beside<QComboBox>(*page, "Working Mode"); }
    QPushButton* tableButton() { return controlOf<QPushButton>(*page, "Edit Auto Algorithm Table"); }
    QPushButton* resetButton() { return controlOf<QPushButton>(*page, "Reset"); }

    // Declared before the window, so the record is ready before the constructor body writes it to
    // the board.
    Dnr2Config boardRecord{};
    BoardWindow board{{{"2D Noise Reduction 5"}}};
    Dnr2V5Widget* page = nullptr;
};

// The lambda differs from the fixture in every shown value: Auto mode, opacities 20 and 60, slope
// 3.5, sigma 2.5 and the module on.
TEST_F(Dnr2V5PageTest, AReadThatChangesEveryControlSendsNothingBack)
{
    EXPECT_TRUE(readChangesOnlyTheScreen(board, *page, [this] {
        Dnr2Config config = boardRecord;
        config.v5.isAuto = true;
        config.v5.autoLevel = 70;
        config.v5.blendOpacity = {20, 60};
        config.v5.denoiseStrength = 3.5;
        config.v5.sigma = 2.5;
        rest::Dnr2().configSet(config, V5).enableSet(true, V5);
        dnr2ReadsAnswer(board, config);
    }));
}

// Showing the page again must only read; every Dnr2 request of this page carries generation 1,
// where the generation 1 page sends 0.
TEST_F(Dnr2V5PageTest, ShowingFillsThePageAndSendsNothing)
{
    board.showPage("2D Noise Reduction 5");
    board.refreshStatus();
    EXPECT_TRUE(onlyReads(board));
    ASSERT_FALSE(requestsOf(board, "rest::Dnr2::configGet").empty());
    for (const Json::Value& jRead : requestsOf(board, "rest::Dnr2::")) {
        EXPECT_EQ(jRead["generation"].asInt(), 1) << jRead["function"].asString();
    }
    EXPECT_EQ(page->objectName(), "2D Noise Reduction 5");
    EXPECT_FALSE(enable()->isChecked());
    EXPECT_EQ(opacityStatic()->value(), 40);
    EXPECT_EQ(opacityMoving()->value(), 40);
    EXPECT_EQ(row("Blending Slope")->value(), 6.5);
    // The board's 1.234 is shown as 1.23, the row having two decimals.
    EXPECT_DOUBLE_EQ(row("Sigma")->value(), 1.23) << "two decimals";
    EXPECT_EQ(mode()->currentText(), "Manual");
    EXPECT_FALSE(tableButton()->isVisible());
    // The lookup of a missing row throws std::logic_error, so this proves the page has no Level
    // row.
    EXPECT_THROW(sliderRow(*page, "Level"), std::logic_error) << "no Level row";
    for (const char* text : {"Blending Opacity Static", "Blending Opacity Moving", "Blending Slope", "Sigma"}) {
        EXPECT_TRUE(row(text)->isEnabled()) << text;
    }
    // The module is off, so the LED is red with the OFF tip.
    const Led led = ledOf(board);
    EXPECT_TRUE(led.isRed);
    EXPECT_EQ(led.tip, "2DNR v5 OFF");
}

// One user edit: the board's record before it, the edit, and the record
// that the one send carries.
struct EditCase {
    // Names the instantiated test through PrintTo and RowName.
    std::string name;
    // Changes the board's record before the edit; keep leaves the fixture's record.
    std::function<void(Dnr2Config&)> before;
    std::function<void(Dnr2V5PageTest&)> edit;
    // Turns the last read record into the one expected in the send; it may query the page for
    // values known only after the edit.
    std::function<void(Dnr2Config&, Dnr2V5PageTest&)> change;
    // What the opacity rows show afterwards (-1: what was sent).
    int shownStatic;
    int shownMoving;
};

// Prints only the case name in gtest output, instead of the bytes of the function members.
void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.name;
}

class Dnr2V5Edit : public Dnr2V5PageTest, public ::testing::WithParamInterface<EditCase> {};

// Everything the user did not edit goes back as the board gave it: the
// auto level, and the sigma of 1.234 that the row shows as 1.23.
TEST_P(Dnr2V5Edit, SendsOneRecordWithTheEditedFieldsOnly)
{
    // The expected record is what the page last read, so fields the user did not touch, such as
    // auto level 33 and sigma 1.234, must come back unchanged.
    boardState(GetParam().before);
    Dnr2Config expected = dnr2LastRead(board);
    GetParam().edit(*this);
    GetParam().change(expected, *this);
    Dnr2Config sent{};
    // Fails unless exactly one configSet for this generation went out, and hands back its record.
    ASSERT_TRUE(oneConfigSet(board, V5, sent));
    // The whole record is compared, so any field the page rebuilt from its rounded display fails
    // here; the message prints each field for a quick diagnosis.
    EXPECT_TRUE(sameBytes(sent, expected))
        << "static " << sent.v5.blendOpacity._static << ", moving " << sent.v5.blendOpacity.moving << ", slope "
        << sent.v5.denoiseStrength << ", sigma " << sent.v5.sigma << ", auto " << bool(sent.v5.isAuto) << ", level "
        << sent.v5.autoLevel;
    // A negative expected value stands for the sent one: a slide's end value is only known after
    // the edit.
    const int shownStatic = GetParam().shownStatic < 0 ? sent.v5.blendOpacity._static : GetParam().shownStatic;
    const int shownMoving = GetParam().shownMoving < 0 ? sent.v5.blendOpacity.moving : GetParam().shownMoving;
    EXPECT_EQ(opacityStatic()->value(), shownStatic);
    EXPECT_EQ(opacityMoving()->value(), shownMoving);
}

// Board change and record change that do nothing.
const auto keep = [](Dnr2Config&) {};
const auto same = [](Dnr2Config&, Dnr2V5PageTest&) {};

// Worked rule: with opacities 40 and 40, typing 60 into static gives 60 > 40, so static is pulled
// back to 40 and the send still goes out with 40 and 40. With 50 and 70, moving typed as 30 is
// below 50 and becomes 50. Typing 25.9 sends 25 by truncation, not rounding.
INSTANTIATE_TEST_SUITE_P(
    Controls, Dnr2V5Edit,
    ::testing::Values(
        // Static may not pass moving: the edited row is pulled back.
        EditCase{"StaticAboveMovingIsPulledBack", keep,
                 [](Dnr2V5PageTest& t) { userType(t.opacityStatic(), "60"); }, same, 40, 40},
        EditCase{"MovingBelowStaticIsPulledBack",
                 [](Dnr2Config& c) { c.v5.blendOpacity = {50, 70}; },
                 [](Dnr2V5PageTest& t) { userType(t.opacityMoving(), "30"); },
                 [](Dnr2Config& c, Dnr2V5PageTest&) { c.v5.blendOpacity.moving = 50; }, 50, 50},
        EditCase{"StaticBelowMovingIsTruncated", keep,
                 [](Dnr2V5PageTest& t) { userType(t.opacityStatic(), "25.9"); },
                 [](Dnr2Config& c, Dnr2V5PageTest&) { c.v5.blendOpacity._static = 25; }, 25, 40},
        EditCase{"EqualOpacitiesAreAccepted",
                 [](Dnr2Config& c) { c.v5.blendOpacity = {20, 40}; },
                 [](Dnr2V5PageTest& t) { userType(t.opacityStatic(), "40"); },
                 [](Dnr2Config& c, Dnr2V5PageTest&) { c.v5.blendOpacity._static = 40; }, 40, 40},
        EditCase{"MovingSlid", keep, [](Dnr2V5PageTest& t) { userSlide(t.opacityMoving()); },
                 [](Dnr2Config& c, Dnr2V5PageTest& t) {
                     // The slide raises moving above 40, so static stays within the rule and is
                     // sent unchanged.
                     EXPECT_GT(t.opacityMoving()->value(), 40);
                     c.v5.blendOpacity.moving = int(t.opacityMoving()->value());
                 },
                 40, -1},
        // A board record that breaks the rule is kept until an opacity edit.
        EditCase{"SlopeLeavesABrokenRuleAsItIs",
                 [](Dnr2Config& c) { c.v5.blendOpacity = {70, 50}; },
                 [](Dnr2V5PageTest& t) { userType(t.row("Blending Slope"), "0.1"); },
                 [](Dnr2Config& c, Dnr2V5PageTest&) { c.v5.denoiseStrength = 0.1; }, 70, 50},
        EditCase{"StaticEditRestoresTheRule",
                 [](Dnr2Config& c) { c.v5.blendOpacity = {70, 50}; },
                 [](Dnr2V5PageTest& t) { userType(t.opacityStatic(), "60"); },
                 [](Dnr2Config& c, Dnr2V5PageTest&) { c.v5.blendOpacity._static = 50; }, 50, 50},
        EditCase{"MovingEditRestoresTheRule",
                 [](Dnr2Config& c) { c.v5.blendOpacity = {70, 50}; },
                 [](Dnr2V5PageTest& t) { userType(t.opacityMoving(), "55"); },
                 [](Dnr2Config& c, Dnr2V5PageTest&) { c.v5.blendOpacity.moving = 70; }, 70, 70},
        EditCase{"SigmaTravelsAsTheRowShowsIt", keep, [](Dnr2V5PageTest& t) { userType(t.row("Sigma"), "99.99"); },
                 [](Dnr2Config& c, Dnr2V5PageTest&) { c.v5.sigma = 99.99; }, 40, 40},
        EditCase{"AutoModeChosen", keep, [](Dnr2V5PageTest& t) { userChoose(t.mode(), "Auto"); },
                 [](Dnr2Config& c, Dnr2V5PageTest&) { c.v5.isAuto = true; }, 40, 40}),
    RowName());

// In Auto mode with the module off the rows and Reset stay open, unlike the generation 1 page,
// where choosing Auto locks Sigma; the table button shows in Auto mode.
TEST_F(Dnr2V5PageTest, TheLockFollowsTheModuleAndAutoModeLeavesAnIdleModulesRowsOpen)
{
    boardState([](Dnr2Config& c) { c.v5.isAuto = true; });
    EXPECT_EQ(mode()->currentText(), "Auto");
    EXPECT_TRUE(tableButton()->isVisible());
    EXPECT_TRUE(opacityStatic()->isEnabled()) << "the module is off";
    EXPECT_TRUE(resetButton()->isEnabled());

    // Switching the module on locks every row, Reset, the mode box and the table button; only the
    // enable box stays usable.
    boardState([](Dnr2Config&) {}, true);
    for (QWidget* pControl : std::initializer_list<QWidget*>{opacityStatic(), row("Sigma"), resetButton(), mode(),
                                                              tableButton()}) {
        EXPECT_FALSE(pControl->isEnabled()) << pControl->metaObject()->className();
    }
    EXPECT_TRUE(enable()->isEnabled());
    EXPECT_TRUE(enable()->isChecked());
    const Led led = ledOf(board);
    EXPECT_TRUE(led.isGreen);
    EXPECT_EQ(led.tip, "2DNR v5 ON");
}

// The click sends one enableSet with id EnableSet, generation 1 and true, and locks the rows and
// Reset at once, before any read.
TEST_F(Dnr2V5PageTest, TheSwitchSendsTheStateLocksAndPollsNothing)
{
    userClick(enable());
    ASSERT_EQ(board.requests().size(), 1u) << ::testing::PrintToString(board.functions());
    const Json::Value jSet = board.requests()[0];
    EXPECT_EQ(jSet["function"].asString(), "rest::Dnr2::enableSet(...)");
    EXPECT_EQ(jSet["id"].asInt(), rest::Dnr2::EnableSet);
    EXPECT_EQ(jSet["generation"].asInt(), 1);
    EXPECT_TRUE(jSet["enable"].asBool());
    EXPECT_FALSE(opacityMoving()->isEnabled());
    EXPECT_FALSE(resetButton()->isEnabled());

    // In Auto mode with the module on, the page still reads only when asked.
    boardState([](Dnr2Config& c) { c.v5.isAuto = true; }, true);
    // Every timer directly owned by the page is fired; no request may follow, because this page
    // never polls, even in Auto mode with the module on.
    for (QTimer* pTimer : page->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) {
        tick(pTimer);
    }
    EXPECT_TRUE(board.requests().empty()) << ::testing::PrintToString(board.functions());

    // Switching off sends only the enableSet and reopens the rows without a read.
    userClick(enable());
    EXPECT_EQ(board.functions(), std::vector<std::string>{"rest::Dnr2::enableSet(...)"});
    EXPECT_TRUE(opacityMoving()->isEnabled());
}

// Reset is followed by enableGet and configGet in that order, so the rows show what the board
// holds after the reset.
TEST_F(Dnr2V5PageTest, ResetResetsTheModuleAndShowsItsDefaults)
{
    userClick(resetButton());
    ASSERT_EQ(board.functions(), (std::vector<std::string>{"rest::Dnr2::reset(...)", "rest::Dnr2::enableGet(...)",
                                                           "rest::Dnr2::configGet(...)"}));
    EXPECT_EQ(board.requests()[0]["id"].asInt(), rest::Dnr2::Reset);
    EXPECT_EQ(board.requests()[0]["generation"].asInt(), 1);
    // The simulated board's defaults.
    EXPECT_EQ(opacityStatic()->value(), 10);
    EXPECT_EQ(opacityMoving()->value(), 20);
    EXPECT_EQ(row("Blending Slope")->value(), 0.5);
    EXPECT_EQ(row("Sigma")->value(), 1.0);
}

// The table button is visible only in Auto mode, so the board is put in Auto first.
TEST_F(Dnr2V5PageTest, TheTableEditorSendsOnlyWhenApplied)
{
    boardState([](Dnr2Config& c) { c.v5.isAuto = true; });
    expectTableSentOnlyOnApply<rest::Dnr2>(board, tableButton(), "rest::Dnr2", V5);
}

TEST_F(Dnr2V5PageTest, FailuresAreShownAndChangeNothingElse)
{
    // A failed first send of an opacity edit: the rule has run all the same.
    board.boardFails("rest::Dnr2::configSet(...)", "opacity refused");
    // Typing 80 into static against moving 40 is pulled back to 40 before the failing send, so the
    // row shows 40 though nothing reached the board.
    userType(opacityStatic(), "80");
    EXPECT_EQ(board.statusText(), "Server: opacity refused");
    EXPECT_EQ(opacityStatic()->value(), 40);
    // The next send fails as well; the status text stays the same and the row keeps its 5.
    userType(row("Sigma"), "5");
    EXPECT_EQ(board.statusText(), "Server: opacity refused");
    EXPECT_EQ(row("Sigma")->value(), 5);
    board.boardRecovers("rest::Dnr2::configSet(...)");

    board.boardFails("rest::Dnr2::enableSet(...)", "switch refused");
    // The box stays checked after a failed switch and nothing is locked; the second click unchecks
    // it again before the board recovers.
    userClick(enable());
    EXPECT_EQ(board.statusText(), "Server: switch refused");
    EXPECT_TRUE(enable()->isChecked());
    EXPECT_TRUE(opacityMoving()->isEnabled()) << "nothing locked";
    userClick(enable());
    board.boardRecovers("rest::Dnr2::enableSet(...)");

    // For each kind of read failure the board starts from opacities 40 and 40 with the module off,
    // then gets 5 and 90 with the module on; the failing refresh must leave the old values, the
    // unchecked box and the open rows.
    for (const ReadFailure& failure : readFailures()) {
        SCOPED_TRACE(failure.shown);
        boardState([](Dnr2Config& c) { c.v5.blendOpacity = {40, 40}; });
        Dnr2Config other = boardRecord;
        other.v5.blendOpacity = {5, 90};
        rest::Dnr2().configSet(other, V5).enableSet(true, V5);
        refreshFailing(board, failure);
        EXPECT_EQ(opacityStatic()->value(), 40);
        EXPECT_FALSE(enable()->isChecked());
        EXPECT_TRUE(opacityStatic()->isEnabled());
    }
}

// Both renders are captured: Manual with the module off, then Auto with it on.
TEST_F(Dnr2V5PageTest, RendersReadably)
{
    EXPECT_TRUE(showsContent(shootSmallest(board, "nr2d-dnr2-v5-manual")));
    boardState([](Dnr2Config& c) { c.v5.isAuto = true; }, true);
    EXPECT_TRUE(showsContent(shootSmallest(board, "nr2d-dnr2-v5-auto-on")));
}

}  // namespace
}  // namespace lumidesk::test
