// The "2D Noise Reduction" page (generation 1) on the simulated board:
// three rows set by hand in Manual mode, the Level and the board's own
// choice, polled once a second, in Auto mode.

#include "nr2d-test-support.h"
#include "read-check.h"
#include "row-name.h"

#include "control/slider-spin-widget.h"
#include "module/dnr2-widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace lumidesk::test {
namespace {

// The generation passed with every direct board call in this file.
constexpr rest::Dnr2::Generation V1 = rest::Dnr2::V1;

class Dnr2PageTest : public ::testing::Test {
public:
    // The board gets a known record with the module off before the page is shown, so the page
    // starts in Manual mode with no poll running and an empty request list.
    Dnr2PageTest()
    {
        // A sigma finer than the row's one decimal.
        Dnr2Config config{};
        config.v1.autoLevel = 30;
        config.v1.denoisePregammaStrength = 40;
        config.v1.denoiseStrength = 60;
        config.v1.sigma = 2.55;
        rest::Dnr2().configSet(config, V1).enableSet(false, V1);
        page = &board.showPage<Dnr2Widget>("2D Noise Reduction");
        board.refreshStatus();
        board.requestsClear();
    }

    // The board's module switched and its working mode set, as another
    // client would; then "Refresh Status".
    void boardState(bool isOn, bool isAuto)
    {
        // The board's current record is read first, so only the mode and the module state change;
        // values written by earlier steps of the test stay on the board.
        Dnr2Config config{};
        rest::Dnr2().configGet(config, V1);
        config.v1.isAuto = isAuto;
        rest::Dnr2().configSet(config, V1).enableSet(isOn, V1);
        board.refreshStatus();
        board.requestsClear();
    }

    SliderSpinWidget* row(const char* text) { return sliderRow(*page, text); }
    SliderSpinWidget* level() { return row("Level"); }
    QCheckBox* enable() { return controlOf<QCheckBox>(*page, "Enable 2D Noise Reduction"); }
    QComboBox* mode() { return beside<QComboBox>(*page, "Working Mode"); }
    QPushButton* tableButton() { return controlOf<QPushButton>(*page, "Edit Auto Algorithm Table"); }
    QPushButton* resetButton() { return controlOf<QPushButton>(*page, "Reset"); }
    // The page's own timer, which drives the poll in Auto mode.
    QTimer* poll() { return pageTimer(*page); }

    // The three rows show the record's parameters.
    void expectRowsShow(const Dnr2Config& config)
    {
        EXPECT_EQ(row("Denoise Pre-gamma Strength")->value(), config.v1.denoisePregammaStrength);
        EXPECT_EQ(row("Denoise Strength")->value(), config.v1.denoiseStrength);
        EXPECT_NEAR(row("Sigma")->value(), config.v1.sigma, 0.05);
        EXPECT_EQ(level()->value(), config.v1.autoLevel);
    }

    // A second page lets the tests hide this one by showing the other.
    BoardWindow board{{{"2D Noise Reduction"}, {"2D Noise Reduction 5"}}};
    Dnr2Widget* page = nullptr;
};

TEST_F(Dnr2PageTest, ShowingFillsThePageAndSendsNothing)
{
    // The other page is shown and the requests are cleared first, so the reads checked are those
    // of showing this page; each carries generation 0.
    board.showPage("2D Noise Reduction 5");
    board.requestsClear();
    board.showPage("2D Noise Reduction");
    board.refreshStatus();
    EXPECT_TRUE(onlyReads(board));
    const auto reads = requestsOf(board, "rest::Dnr2::configGet");
    ASSERT_FALSE(reads.empty());
    for (const Json::Value& jRead : requestsOf(board, "rest::Dnr2::")) {
        EXPECT_EQ(jRead["generation"].asInt(), 0) << jRead["function"].asString();
    }
    EXPECT_EQ(page->objectName(), "2D Noise Reduction");

    EXPECT_FALSE(enable()->isChecked());
    expectRowsShow(dnr2LastRead(board));
    // The board's 2.55 is shown as 2.5.
    EXPECT_DOUBLE_EQ(row("Sigma")->value(), 2.5) << "one decimal";
    EXPECT_EQ(mode()->currentText(), "Manual");
    EXPECT_FALSE(level()->isVisible());
    EXPECT_FALSE(tableButton()->isVisible());
    for (const char* text : {"Denoise Pre-gamma Strength", "Denoise Strength", "Sigma"}) {
        EXPECT_TRUE(row(text)->isEnabled()) << text;
    }
    EXPECT_TRUE(resetButton()->isEnabled());
    EXPECT_TRUE(mode()->isEnabled());
    // The module is off and in Manual mode, so the poll is idle and the LED red.
    EXPECT_FALSE(poll()->isActive());
    const Led led = ledOf(board);
    EXPECT_TRUE(led.isRed);
    EXPECT_EQ(led.tip, "2DNR OFF");
}

// A record in Auto mode unlike the fixture's in every value the page shows.
Dnr2Config autoRecord(int level)
{
    // Each value follows from the level: 70 gives pre-gamma 71, strength 72 and sigma 1.5 + 70 /
    // 20.0 = 5.0; 80 gives 81, 82 and 5.5. All differ from the fixture's 40, 60 and 2.55, and
    // isAuto differs too.
    Dnr2Config config{};
    config.v1.isAuto = true;
    config.v1.autoLevel = level;
    config.v1.denoisePregammaStrength = level + 1;
    config.v1.denoiseStrength = level + 2;
    config.v1.sigma = 1.5 + level / 20.0;
    return config;
}

TEST_F(Dnr2PageTest, AReadThatChangesEveryControlSendsNothingBack)
{
    EXPECT_TRUE(readChangesOnlyTheScreen(board, *page, [this] {
        rest::Dnr2().configSet(autoRecord(70), V1).enableSet(true, V1);
        dnr2ReadsAnswer(board, autoRecord(70));
    }));
}

// The poll runs only while the module is on in Auto mode, so that state is set and read first.
TEST_F(Dnr2PageTest, APollThatChangesTheRowsSendsNothingBack)
{
    // The poll runs while the module is on in Auto mode.
    rest::Dnr2().configSet(autoRecord(70), V1).enableSet(true, V1);
    dnr2ReadsAnswer(board, autoRecord(70));
    board.refreshStatus();
    ASSERT_TRUE(poll()->isActive());
    // The read here comes from a poll tick; record 80 is also Auto with the module on, so the
    // enable box and the mode box are named as the controls the read leaves as they are.
    EXPECT_TRUE(readChangesOnlyTheScreen(board, *page, [this] { dnr2ReadsAnswer(board, autoRecord(80)); },
                                         ReadCheck().readingBy(pollTick(*page)).keeping({"Enable 2D Noise Reduction", "Working Mode"})));
}

// One user edit and the change it makes to the record as last read.
struct EditCase {
    // Names the instantiated test through PrintTo and RowName.
    std::string name;
    std::function<void(Dnr2PageTest&)> edit;
    // Turns the last read record into the one expected in the send; it may ask the page for a
    // value known only after the edit.
    std::function<void(Dnr2Config&, Dnr2PageTest&)> change;
};

void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.name;
}

class Dnr2Edit : public Dnr2PageTest, public ::testing::WithParamInterface<EditCase> {};

// Everything the user did not edit goes back as the board gave it (the
// sigma of 2.55 too, which the row shows as 2.5).
TEST_P(Dnr2Edit, SendsOneRecordWithTheEditedFieldOnly)
{
    // The expected record is the last read, so the sigma of 2.55 must go back as 2.55 although the
    // row shows 2.5.
    Dnr2Config expected = dnr2LastRead(board);
    GetParam().edit(*this);
    GetParam().change(expected, *this);
    Dnr2Config sent{};
    ASSERT_TRUE(oneConfigSet(board, V1, sent));
    EXPECT_TRUE(sameBytes(sent, expected))
        << "pre-gamma " << sent.v1.denoisePregammaStrength << ", strength " << sent.v1.denoiseStrength << ", sigma "
        << sent.v1.sigma << ", auto " << bool(sent.v1.isAuto) << ", level " << sent.v1.autoLevel;
}

// Typing 12.7 sends 12 by truncation; 12 is sent as the sigma at the top of its range; choosing
// Auto changes only isAuto.
INSTANTIATE_TEST_SUITE_P(
    Controls, Dnr2Edit,
    ::testing::Values(
        EditCase{"PregammaTypedIsTruncated", [](Dnr2PageTest& t) { userType(t.row("Denoise Pre-gamma Strength"), "12.7"); },
                 [](Dnr2Config& c, Dnr2PageTest&) { c.v1.denoisePregammaStrength = 12; }},
        EditCase{"StrengthSlid", [](Dnr2PageTest& t) { userSlide(t.row("Denoise Strength")); },
                 [](Dnr2Config& c, Dnr2PageTest& t) {
                     // The slide must move the strength off the fixture's 60, and the row's value
                     // is then sent truncated to an int.
                     EXPECT_NE(t.row("Denoise Strength")->value(), 60);
                     c.v1.denoiseStrength = int(t.row("Denoise Strength")->value());
                 }},
        EditCase{"SigmaTypedTravelsAsTheRowShowsIt", [](Dnr2PageTest& t) { userType(t.row("Sigma"), "0.1"); },
                 [](Dnr2Config& c, Dnr2PageTest&) { c.v1.sigma = 0.1; }},
        EditCase{"SigmaAtItsTop", [](Dnr2PageTest& t) { userType(t.row("Sigma"), "12"); },
                 [](Dnr2Config& c, Dnr2PageTest&) { c.v1.sigma = 12.0; }},
        EditCase{"AutoModeChosen", [](Dnr2PageTest& t) { userChoose(t.mode(), "Auto"); },
                 [](Dnr2Config& c, Dnr2PageTest&) { c.v1.isAuto = true; }}),
    RowName());

// Choosing Auto with the module off shows the Level and the table button and locks Sigma, but
// starts no poll; choosing Manual again sends isAuto false in one configSet and reopens the row.
TEST_F(Dnr2PageTest, ChoosingAutoShowsLevelAndTableAndLocksTheRows)
{
    userChoose(mode(), "Auto");
    EXPECT_TRUE(level()->isVisible());
    EXPECT_TRUE(tableButton()->isVisible());
    EXPECT_FALSE(row("Sigma")->isEnabled());
    EXPECT_FALSE(poll()->isActive()) << "the module is off";

    board.requestsClear();
    userChoose(mode(), "Manual");
    Dnr2Config sent{};
    ASSERT_TRUE(oneConfigSet(board, V1, sent));
    EXPECT_FALSE(sent.v1.isAuto);
    EXPECT_FALSE(level()->isVisible());
    EXPECT_TRUE(row("Sigma")->isEnabled());
}

// In Auto mode the rows show the board's own choice; a typed Level of 57 goes out with those
// values exactly as read.
TEST_F(Dnr2PageTest, ALevelOf57Sends57AndTheBoardsChoiceAsRead)
{
    boardState(false, true);
    EXPECT_EQ(mode()->currentText(), "Auto");
    ASSERT_TRUE(level()->isVisible());
    Dnr2Config expected = dnr2LastRead(board);
    expectRowsShow(expected);
    userType(level(), "57");
    expected.v1.autoLevel = 57;
    Dnr2Config sent{};
    ASSERT_TRUE(oneConfigSet(board, V1, sent));
    EXPECT_TRUE(sameBytes(sent, expected)) << sent.v1.autoLevel;
}

// The click sends one enableSet with generation 0 and locks the rows, Reset and the mode box at
// once, until the next read.
TEST_F(Dnr2PageTest, SwitchingOnInManualModeLocksUntilTheNextRead)
{
    userClick(enable());
    ASSERT_EQ(board.requests().size(), 1u) << ::testing::PrintToString(board.functions());
    const Json::Value jSet = board.requests()[0];
    EXPECT_EQ(jSet["function"].asString(), "rest::Dnr2::enableSet(...)");
    EXPECT_EQ(jSet["id"].asInt(), rest::Dnr2::EnableSet);
    EXPECT_EQ(jSet["generation"].asInt(), 0);
    EXPECT_TRUE(jSet["enable"].asBool());
    EXPECT_FALSE(row("Denoise Strength")->isEnabled()) << "until the next read";
    EXPECT_FALSE(resetButton()->isEnabled());
    EXPECT_FALSE(mode()->isEnabled());
    EXPECT_FALSE(poll()->isActive()) << "Manual mode leaves the poll alone";

    // After the read, Manual mode opens the rows again while the module is on, but Reset and the
    // mode box stay locked as long as it is on.
    board.refreshStatus();
    EXPECT_TRUE(enable()->isChecked());
    EXPECT_TRUE(row("Denoise Strength")->isEnabled()) << "Manual mode: the rows are open while the module is on";
    EXPECT_FALSE(resetButton()->isEnabled());
    EXPECT_FALSE(mode()->isEnabled());
    EXPECT_FALSE(poll()->isActive());
    const Led led = ledOf(board);
    EXPECT_TRUE(led.isGreen);
    EXPECT_EQ(led.tip, "2DNR ON");

    // Edits of the open rows go out at once.
    board.requestsClear();
    // An edit of an open row with the module on goes out at once in one configSet.
    userType(row("Denoise Strength"), "77");
    Dnr2Config sent{};
    ASSERT_TRUE(oneConfigSet(board, V1, sent));
    EXPECT_EQ(sent.v1.denoiseStrength, 77);
}

// In Auto mode switching on starts the poll at 1000 ms; the table button shows but is locked,
// Sigma is locked, the Level stays open.
TEST_F(Dnr2PageTest, InAutoModeTheSwitchStartsAndStopsThePoll)
{
    boardState(false, true);
    EXPECT_FALSE(poll()->isActive());
    userClick(enable());
    EXPECT_EQ(board.functions(), std::vector<std::string>{"rest::Dnr2::enableSet(...)"});
    EXPECT_TRUE(poll()->isActive());
    EXPECT_EQ(poll()->interval(), 1000);
    EXPECT_TRUE(tableButton()->isVisible());
    EXPECT_FALSE(tableButton()->isEnabled());
    EXPECT_FALSE(row("Sigma")->isEnabled());
    EXPECT_TRUE(level()->isEnabled()) << "the Level is never locked";

    board.requestsClear();
    // Switching off sends a real bool false, stops the poll and unlocks the table button.
    userClick(enable());
    EXPECT_TRUE(board.requests().at(0)["enable"].isBool());
    EXPECT_FALSE(board.requests().at(0)["enable"].asBool());
    EXPECT_FALSE(poll()->isActive());
    EXPECT_TRUE(tableButton()->isEnabled());
}

// With the module on in Auto mode each tick must send exactly enableGet and then configGet, and
// the rows show what was read.
TEST_F(Dnr2PageTest, EachTickReadsTheBoardsChoiceAndTheLevelStaysEditable)
{
    boardState(true, true);
    ASSERT_TRUE(poll()->isActive());
    EXPECT_TRUE(ledOf(board).isGreen);
    std::vector<Dnr2Config> shown;
    for (int i = 0; i < 3; ++i) {
        board.requestsClear();
        tick(poll());
        EXPECT_TRUE(onlyReads(board));
        EXPECT_EQ(board.functions(),
                  (std::vector<std::string>{"rest::Dnr2::enableGet(...)", "rest::Dnr2::configGet(...)"}));
        shown.push_back(dnr2LastRead(board));
        expectRowsShow(shown.back());
    }
    // The simulated board changes its Auto values between reads, so the first and third records
    // differ; this proves the rows follow each tick.
    EXPECT_FALSE(sameBytes(shown.front(), shown.back())) << "the board's auto algorithm follows the scene";
    EXPECT_FALSE(row("Denoise Strength")->isEnabled());

    board.requestsClear();
    // The Level stays editable while polling; the send carries the last polled values with only
    // the Level changed to 80.
    userType(level(), "80");
    Dnr2Config sent{};
    ASSERT_TRUE(oneConfigSet(board, V1, sent));
    Dnr2Config expected = shown.back();
    expected.v1.autoLevel = 80;
    EXPECT_TRUE(sameBytes(sent, expected));

    // The module switched off elsewhere: the next tick stops the poll.
    rest::Dnr2().enableSet(false, V1);
    // The tick reads the module off and stops the poll; the LED then shows OFF.
    tick(poll());
    EXPECT_FALSE(poll()->isActive());
    EXPECT_EQ(ledOf(board).tip, "2DNR OFF");
}

// A failing configGet on a tick shows the board's text but keeps the poll running and the rows
// unchanged; the next tick after recovery fills the rows again.
TEST_F(Dnr2PageTest, AFailedTickIsShownAndThePollGoesOn)
{
    boardState(true, true);
    const double strength = row("Denoise Strength")->value();
    board.boardFails("rest::Dnr2::configGet(...)", "sensor busy");
    tick(poll());
    EXPECT_EQ(board.statusText(), "Server: sensor busy");
    EXPECT_TRUE(poll()->isActive());
    EXPECT_EQ(row("Denoise Strength")->value(), strength);

    board.boardRecovers("rest::Dnr2::configGet(...)");
    tick(poll());
    expectRowsShow(dnr2LastRead(board));
}

// The poll runs only while the page is visible: showing the other page stops it, and showing this
// one starts it again since the board is still on in Auto mode.
TEST_F(Dnr2PageTest, HidingThePageStopsThePollAndShowingStartsIt)
{
    boardState(true, true);
    ASSERT_TRUE(poll()->isActive());
    board.showPage("2D Noise Reduction 5");
    EXPECT_FALSE(poll()->isActive());
    board.showPage("2D Noise Reduction");
    EXPECT_TRUE(poll()->isActive());
}

TEST_F(Dnr2PageTest, ResetResetsTheModuleAndShowsItsDefaults)
{
    // Reset is followed by enableGet and configGet in that order, so the rows show what the board
    // holds after the reset.
    userClick(resetButton());
    ASSERT_EQ(board.functions(), (std::vector<std::string>{"rest::Dnr2::reset(...)", "rest::Dnr2::enableGet(...)",
                                                           "rest::Dnr2::configGet(...)"}));
    EXPECT_EQ(board.requests()[0]["id"].asInt(), rest::Dnr2::Reset);
    EXPECT_EQ(board.requests()[0]["generation"].asInt(), 0);
    // The simulated board's defaults.
    EXPECT_EQ(row("Denoise Pre-gamma Strength")->value(), 50);
    EXPECT_EQ(row("Denoise Strength")->value(), 50);
    EXPECT_EQ(row("Sigma")->value(), 1.0);
    EXPECT_EQ(level()->value(), 1);
}

TEST_F(Dnr2PageTest, TheTableEditorSendsOnlyWhenApplied)
{
    boardState(false, true);
    expectTableSentOnlyOnApply<rest::Dnr2>(board, tableButton(), "rest::Dnr2", V1);
}

// A failing board: its text in the status bar, nothing else changed.
TEST_F(Dnr2PageTest, FailuresAreShownAndChangeNothingElse)
{
    // A failed send keeps the typed 33 on screen; only the status bar shows the failure.
    board.boardFails("rest::Dnr2::configSet(...)", "strength refused");
    userType(row("Denoise Strength"), "33");
    EXPECT_EQ(board.statusText(), "Server: strength refused");
    EXPECT_EQ(row("Denoise Strength")->value(), 33);
    board.boardRecovers("rest::Dnr2::configSet(...)");

    board.boardFails("rest::Dnr2::enableSet(...)", "switch refused");
    // A failed switch leaves the box checked and locks nothing; the second click unchecks it again
    // before the board recovers.
    userClick(enable());
    EXPECT_EQ(board.statusText(), "Server: switch refused");
    EXPECT_TRUE(enable()->isChecked()) << "the box stays as the user left it";
    EXPECT_TRUE(row("Denoise Strength")->isEnabled()) << "nothing locked";
    EXPECT_TRUE(resetButton()->isEnabled());
    userClick(enable());
    board.boardRecovers("rest::Dnr2::enableSet(...)");

    // For each kind of read failure the board holds pre-gamma 99 with the module on, yet the page
    // must keep 40, the unchecked box and the open rows; the board is set back after each round so
    // the rounds do not depend on each other.
    const Dnr2Config read = dnr2LastRead(board);
    for (const ReadFailure& failure : readFailures()) {
        SCOPED_TRACE(failure.shown);
        // The board holds other values than the page shows.
        Dnr2Config other = read;
        other.v1.denoisePregammaStrength = 99;
        rest::Dnr2().configSet(other, V1).enableSet(true, V1);
        refreshFailing(board, failure);
        EXPECT_EQ(row("Denoise Pre-gamma Strength")->value(), 40);
        EXPECT_FALSE(enable()->isChecked());
        EXPECT_TRUE(row("Denoise Strength")->isEnabled());
        rest::Dnr2().enableSet(false, V1);
        rest::Dnr2().configSet(read, V1);
    }

    // A failed reset must leave the shown values as they were.
    board.boardFails("rest::Dnr2::reset(...)", "no reset");
    userClick(resetButton());
    EXPECT_EQ(board.statusText(), "Server: no reset");
    EXPECT_EQ(row("Denoise Pre-gamma Strength")->value(), 40);
    board.boardRecovers("rest::Dnr2::reset(...)");

    // The table button is visible only in Auto mode; if fetching the table fails, no editor may
    // open and the only request is the tableGet.
    boardState(false, true);
    board.boardFails("rest::Dnr2::tableGet(...)", "no table");
    {
        ModalWatcher modals;  // fails the test if an editor opens
        userClick(tableButton());
    }
    EXPECT_EQ(board.statusText(), "Server: no table");
    EXPECT_EQ(board.functions(), std::vector<std::string>{"rest::Dnr2::tableGet(...)"});
}

// A page that could not read the board sends no zeros over the board's values.
TEST(Dnr2PageUnread, NothingIsSentBeforeTheFirstRead)
{
    // The window is created hidden, so the read can be made to fail before the page's first read;
    // it is then shown at a fixed size and the test waits until it is exposed.
    BoardWindow::Options options;
    options.pages = {{"2D Noise Reduction"}};
    options.isShown = false;
    BoardWindow board(options);
    board.boardFails("rest::Dnr2::configGet(...)", "not ready");
    board.window().resize(1280, 800);
    board.window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board.window()));
    auto& page = board.showPage<Dnr2Widget>("2D Noise Reduction");
    board.refreshStatus();
    ASSERT_EQ(board.statusText(), "Server: not ready");

    // Neither edit may send a configSet while the page holds no record read from the board; the
    // status text explains that nothing was sent.
    board.requestsClear();
    userChoose(beside<QComboBox>(page, "Working Mode"), "Manual");
    userType(sliderRow(page, "Sigma"), "3");
    EXPECT_TRUE(requestsOf(board, "rest::Dnr2::configSet").empty());
    EXPECT_TRUE(board.statusText().startsWith("Nothing sent")) << board.statusText().toStdString();

    // Once a read succeeds, the same edit sends exactly one configSet.
    board.boardRecovers("rest::Dnr2::configGet(...)");
    board.refreshStatus();
    board.requestsClear();
    userType(sliderRow(page, "Sigma"), "3");
    EXPECT_EQ(requestsOf(board, "rest::Dnr2::configSet").size(), 1u);
}

// Both renders are captured: Manual with the module off, then Auto with it on and polling.
TEST_F(Dnr2PageTest, RendersReadablyInBothModes)
{
    EXPECT_TRUE(showsContent(shootSmallest(board, "nr2d-dnr2-manual")));
    boardState(true, true);
    EXPECT_TRUE(showsContent(shootSmallest(board, "nr2d-dnr2-auto-on")));
}

}  // namespace
}  // namespace lumidesk::test
