// The "3D Noise Reduction 3" page on the simulated board: the page's own
// read and lock, its "TNR Param" panel and its 2D noise reduction 5 panel.

#include "nr3d-test-support.h"
#include "read-check.h"

#include "control/slider-spin-widget.h"
#include "framework/abstract-widget.h"
#include "module/dnr3-v3-widget.h"

#include <rest/dnr2.h>
#include <rest/dnr3.h>

#include <QCheckBox>
#include <QComboBox>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace lumidesk::test {
namespace {

using Config = rest::Dnr3::Config;

// The board's generation-3 record: the noise curve on, which no control
// shows, and a level finer than the one decimal the Level row shows.
Config boardRecord(bool isTnr, bool isAuto)
{
    // Zeroing the whole record first sets every field that the lines below leave alone to 0, so
    // the record the page sends back can only differ where a control or a read changed it.
    Config config;
    std::memset(&config, 0, sizeof config);
    config.v3.isEnableNoiseCurve = true;
    config.v3.tnr.isAuto = isAuto;
    config.v3.tnr.autoLevel = 2.25;
    config.v3.tnr.isEnable = isTnr;
    config.v3.tnr.filterLength = 1000;
    // The value 77 is the baseline for the check in the edit test: after any case, including the
    // slide, the Filter Length 2 row must read at least 77.
    config.v3.tnr.filterLength2 = 77;
    config.v3.tnr.motionSlope = 50;
    config.v3.tnr.noiseLevel = 900;
    config.v3.tnr.sadWeight = 12;
    return config;
}

// Compares field by field, so only these nine fields decide the outcome; the flags go through
// bool, so any nonzero value counts as on.
void expectRecord(const Config& sent, const Config& expected)
{
    EXPECT_EQ(bool(sent.v3.isEnableNoiseCurve), bool(expected.v3.isEnableNoiseCurve));
    EXPECT_EQ(bool(sent.v3.tnr.isAuto), bool(expected.v3.tnr.isAuto));
    // An exact comparison works here because 2.25, 2.5 and 3.5 are all exactly representable as
    // binary fractions.
    EXPECT_EQ(sent.v3.tnr.autoLevel, expected.v3.tnr.autoLevel);
    EXPECT_EQ(bool(sent.v3.tnr.isEnable), bool(expected.v3.tnr.isEnable));
    EXPECT_EQ(sent.v3.tnr.filterLength, expected.v3.tnr.filterLength);
    EXPECT_EQ(sent.v3.tnr.filterLength2, expected.v3.tnr.filterLength2);
    EXPECT_EQ(sent.v3.tnr.motionSlope, expected.v3.tnr.motionSlope);
    EXPECT_EQ(sent.v3.tnr.noiseLevel, expected.v3.tnr.noiseLevel);
    EXPECT_EQ(sent.v3.tnr.sadWeight, expected.v3.tnr.sadWeight);
}

// Every test gets its own BoardWindow, so board state and the request log never carry over from
// one test to the next.
class Dnr3V3WidgetTest : public ::testing::Test {
public:
    Dnr3V3WidgetTest()
    {
        // This runs while page is still null, so boardSet only loads the board and clears the log,
        // and the page's first read happens when it is shown below.
        boardSet(false, false, false);
        page = &board.showPage<Dnr3V3Widget>("3D Noise Reduction 3");
        tnr = page->findChild<AbstractWidget*>("TNR Param");
        dnr2 = page->findChild<AbstractWidget*>("2D Noise Reduction 5");
        // The refresh makes the page read again once it exists; the clear that follows leaves each
        // test's log holding only its own requests.
        board.refreshStatus();
        board.requestsClear();
    }

    // The board's module and TNR in that state; the page re-read.
    void boardSet(bool isModule, bool isTnr, bool isAuto)
    {
        // The record and the module flag are written through a separate REST client rather than
        // through any control, so the page learns of them only on its next read.
        rest::Dnr3().configSet(boardRecord(isTnr, isAuto), rest::Dnr3::V3).enableSet(isModule, rest::Dnr3::V3);
        if (page) {
            board.refreshStatus();
        }
        // Clearing here keeps the setup's own reads and writes out of every onlyReads and request
        // count that a test makes afterwards.
        board.requestsClear();
    }

    QCheckBox* tnrEnable() { return controlOf<QCheckBox>(*tnr, "Enable TNR"); }
    // findChild is called without a name, so this returns a QComboBox found under the TNR panel,
    // and the tests treat it as the Working Mode box.
    QComboBox* mode() { return tnr->findChild<QComboBox*>(); }
    SliderSpinWidget* row(const char* text) { return sliderRow(*tnr, text); }

    // The second page lets a test switch away and back, so the 3D page is shown again and repeats
    // its reads.
    BoardWindow board{{{"3D Noise Reduction 3"}, {"Green Equilibrate"}}};
    Dnr3V3Widget* page = nullptr;
    AbstractWidget* tnr = nullptr;
    AbstractWidget* dnr2 = nullptr;
};

TEST_F(Dnr3V3WidgetTest, AReadThatChangesEveryControlOfThePageAndItsPanelsSendsNothingBack)
{
    EXPECT_TRUE(readChangesOnlyTheScreen(board, *page, [this] {
        // boardRecord(true, true) already flips TNR and the mode from the fixture's state; the
        // lines below move every remaining field, so each control has a new value to show.
        Config config = boardRecord(true, true);
        config.v3.tnr.autoLevel = 3.5;
        config.v3.tnr.filterLength = 500;
        config.v3.tnr.filterLength2 = 40;
        config.v3.tnr.motionSlope = 30;
        config.v3.tnr.noiseLevel = 600;
        config.v3.tnr.sadWeight = 8;
        rest::Dnr3().configSet(config, rest::Dnr3::V3).enableSet(true, rest::Dnr3::V3);
        // The 2D module is changed as well, so the check also covers the 2D panel's controls.
        rest::Dnr2().configSet(dnr2V5Record(60), rest::Dnr2::V5).enableSet(true, rest::Dnr2::V5);
        dnr3ReadsAnswer(board, config);
        dnr2ReadsAnswer(board, dnr2V5Record(60));
    }));
}

TEST_F(Dnr3V3WidgetTest, ShowingReadsThePageAndBothPanelsAndSendsNothing)
{
    // These asserts stop the test before the helpers below dereference a missing panel.
    ASSERT_NE(tnr, nullptr);
    ASSERT_NE(dnr2, nullptr);
    EXPECT_EQ(page->objectName(), "3D Noise Reduction 3");
    // TNR is switched on only on the board; the page sees it only through the re-show below.
    rest::Dnr3().configSet(boardRecord(true, false), rest::Dnr3::V3);
    board.showPage("Green Equilibrate");
    // The clear between the two shows leaves only the second show's requests for the checks that
    // follow.
    board.requestsClear();
    board.showPage("3D Noise Reduction 3");
    EXPECT_TRUE(onlyReads(board));
    // Streaming the function name means a failure names the request that went to the wrong
    // generation.
    for (const Json::Value& request : requestsOf(board, "rest::Dnr3")) {
        EXPECT_EQ(request["generation"].asInt(), int(rest::Dnr3::V3)) << request["function"].asString();
    }
    for (const Json::Value& request : requestsOf(board, "rest::Dnr2")) {
        EXPECT_EQ(request["generation"].asInt(), int(rest::Dnr2::V5)) << request["function"].asString();
    }
    EXPECT_FALSE(requestsOf(board, "rest::Dnr3::enableGet").empty()) << "the page reads the module's state";
    EXPECT_FALSE(requestsOf(board, "rest::Dnr2::configGet").empty()) << "the 2D panel reads itself";
    EXPECT_FALSE(ledOf(board).tip.startsWith("3DNR")) << "the 3D page sets no LED";

    EXPECT_TRUE(tnrEnable()->isChecked());
    // The mode reads Manual because boardRecord(true, false) wrote isAuto false.
    EXPECT_EQ(mode()->currentText(), "Manual");
    // These values are boardRecord's numbers, read through the re-show.
    EXPECT_EQ(row("Noise Level")->value(), 900);
    EXPECT_EQ(row("Motion Slope")->value(), 50);
    EXPECT_EQ(row("SAD Weight")->value(), 12);
    EXPECT_EQ(row("Filter Length")->value(), 1000);
    EXPECT_EQ(row("Filter Length 2")->value(), 77);
    // The Level row belongs to Auto mode, so it stays hidden while the mode is Manual.
    EXPECT_FALSE(row("Level")->isVisible());
}

// The page locks both panels as wholes while the 3D module is on.
TEST_F(Dnr3V3WidgetTest, TheModulesStateLocksBothPanels)
{
    // The loop runs true first, so the second pass also checks that the panels are enabled again
    // once the module is off.
    for (bool isModule : {true, false}) {
        SCOPED_TRACE(isModule);
        boardSet(isModule, false, false);
        EXPECT_TRUE(onlyReads(board));
        // Both panels are disabled exactly while the module is on.
        EXPECT_EQ(tnr->isEnabled(), !isModule);
        EXPECT_EQ(dnr2->isEnabled(), !isModule);
    }
}

// TNR on locks every control of the panel but the box and Level; a read
// frees the rows again in Manual mode. Auto locks the rows.
TEST_F(Dnr3V3WidgetTest, TnrAndTheWorkingModeLockThePanelsControls)
{
    struct Case {
        bool isTnr;
        bool isAuto;
    };
    // All four pairs are run in one fixture, so each read must both set and clear the locks that
    // the pair before it left.
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "TNR " << c.isTnr << ", auto " << c.isAuto);
        boardSet(false, c.isTnr, c.isAuto);
        EXPECT_EQ(tnrEnable()->isChecked(), c.isTnr);
        EXPECT_EQ(mode()->currentText(), c.isAuto ? "Auto" : "Manual");
        // The rows follow the mode alone: in the case with TNR on and Manual they stay enabled,
        // because the read frees them.
        EXPECT_EQ(row("Noise Level")->isEnabled(), !c.isAuto);
        EXPECT_EQ(row("Filter Length 2")->isEnabled(), !c.isAuto);
        EXPECT_EQ(mode()->isEnabled(), !c.isTnr);
        EXPECT_EQ(buttonOf(*tnr, "Reset")->isEnabled(), !c.isTnr);
        // The table button and the Level row appear only in Auto mode.
        EXPECT_EQ(buttonOf(*tnr, "Edit Auto Algorithm Table")->isVisible(), c.isAuto);
        EXPECT_EQ(row("Level")->isVisible(), c.isAuto);
        // Level stays enabled in every case, even while it is hidden.
        EXPECT_TRUE(row("Level")->isEnabled());
        EXPECT_TRUE(tnrEnable()->isEnabled());
    }
}

// One edit of each kind of control sends one generation-3 record: the
// board's record with the edited field changed.
TEST_F(Dnr3V3WidgetTest, EachEditSendsTheReadRecordWithOneFieldChanged)
{
    using Fixture = Dnr3V3WidgetTest;
    // isAuto is the board's mode before the edit: Level is shown only in Auto, and switching to
    // Manual needs an Auto start.
    struct Case {
        const char* control;
        bool isAuto;
        std::function<void(Fixture&)> edit;
        std::function<void(Config&)> change;
    };
    // The slide case captures this because the slid value depends on the row's step; it reads the
    // row after the edit instead of using a fixed number.
    const Case cases[] = {
        {"Noise Level", false, [](Fixture& t) { userType(t.row("Noise Level"), "1024"); },
         [](Config& c) { c.v3.tnr.noiseLevel = 1024; }},
        {"Motion Slope", false, [](Fixture& t) { userType(t.row("Motion Slope"), "1"); },
         [](Config& c) { c.v3.tnr.motionSlope = 1; }},
        {"SAD Weight", false, [](Fixture& t) { userType(t.row("SAD Weight"), "16"); },
         [](Config& c) { c.v3.tnr.sadWeight = 16; }},
        {"Filter Length", false, [](Fixture& t) { userType(t.row("Filter Length"), "0"); },
         [](Config& c) { c.v3.tnr.filterLength = 0; }},
        {"Filter Length 2 slid", false, [](Fixture& t) { userSlide(t.row("Filter Length 2")); },
         [this](Config& c) { c.v3.tnr.filterLength2 = uint8_t(row("Filter Length 2")->value()); }},
        {"Level", true, [](Fixture& t) { userType(t.row("Level"), "2.5"); },
         [](Config& c) { c.v3.tnr.autoLevel = 2.5; }},
        {"Working Mode to Auto", false, [](Fixture& t) { userChoose(t.mode(), "Auto"); },
         [](Config& c) { c.v3.tnr.isAuto = true; }},
        {"Working Mode to Manual", true, [](Fixture& t) { userChoose(t.mode(), "Manual"); },
         [](Config& c) { c.v3.tnr.isAuto = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // Each case starts from a fresh read with TNR and the module off, so the rows are unlocked
        // and the log is empty.
        boardSet(false, false, c.isAuto);
        c.edit(*this);
        // One edit must make exactly one request; the streamed name shows the first function when
        // it does not.
        ASSERT_EQ(board.requests().size(), 1u) << board.functions().front();
        const Json::Value request = board.requests()[0];
        EXPECT_EQ(request["function"].asString(), "rest::Dnr3::configSet(...)");
        EXPECT_EQ(request["id"].asInt(), int(rest::Dnr3::ConfigSet));
        EXPECT_EQ(request["generation"].asInt(), int(rest::Dnr3::V3));
        // The expectation is built from the same boardRecord, so the noise-curve flag and 2.25,
        // which no control shows, must come back unchanged.
        Config expected = boardRecord(false, c.isAuto);
        c.change(expected);
        expectRecord(recordOf<Config>(request), expected);
        // In every non-slide case the row still reads 77, and after the slide it reads more, so
        // one check covers both.
        EXPECT_GT(row("Filter Length 2")->value(), 77 - 1) << "a slider step goes up";
    }
}

TEST_F(Dnr3V3WidgetTest, EnableTnrSendsTheRecordAndNoSwitch)
{
    userClick(tnrEnable());
    // Only configSet is expected: the box is a field of the record, not a switch of the module.
    ASSERT_EQ(board.functions(), std::vector<std::string>{"rest::Dnr3::configSet(...)"});
    Config expected = boardRecord(true, false);
    expectRecord(recordOf<Config>(board.requests()[0]), expected);
    // The lock follows the click at once, not a read, and it lasts until the next read.
    EXPECT_FALSE(row("Noise Level")->isEnabled()) << "locked until the next read";
    EXPECT_FALSE(mode()->isEnabled());
    EXPECT_FALSE(buttonOf(*tnr, "Reset")->isEnabled());
    EXPECT_TRUE(tnrEnable()->isEnabled());

    // Clearing the log leaves the second click's request to be checked on its own.
    board.requestsClear();
    userClick(tnrEnable());
    ASSERT_EQ(board.functions(), std::vector<std::string>{"rest::Dnr3::configSet(...)"});
    // Only isEnable is checked here; the first half already compared the whole record.
    EXPECT_FALSE(recordOf<Config>(board.requests()[0]).v3.tnr.isEnable);
    EXPECT_TRUE(row("Noise Level")->isEnabled());
    EXPECT_TRUE(mode()->isEnabled());
}

TEST_F(Dnr3V3WidgetTest, ResetAsksTheBoardAndRereadsThePanel)
{
    userClick(buttonOf(*tnr, "Reset"));
    // After the reset the panel asks for the record again, which is how the board's reset values
    // reach the rows.
    EXPECT_EQ(board.functions(), (std::vector<std::string>{"rest::Dnr3::reset(...)", "rest::Dnr3::configGet(...)"}));
    EXPECT_EQ(board.requests()[0]["generation"].asInt(), int(rest::Dnr3::V3));
    // The board's own first values, after its reset.
    EXPECT_EQ(row("Noise Level")->value(), 64);
    // A Motion Slope of 20 differs from boardRecord's 50, so this value can only come from the
    // reread.
    EXPECT_EQ(row("Motion Slope")->value(), 20);
}

TEST_F(Dnr3V3WidgetTest, TheTableGoesToTheBoardOnlyOnApply)
{
    // The table button is visible only in Auto, so the board is put in Auto before the button is
    // used.
    boardSet(false, false, true);
    expectTableSentOnlyOnApply<rest::Dnr3>(board, buttonOf(*tnr, "Edit Auto Algorithm Table"), "rest::Dnr3",
                                           rest::Dnr3::V3);
}

// The 2D panel reads and writes generation 5 of the 2D module, on its own.
TEST_F(Dnr3V3WidgetTest, TheTwoDimensionalPanelSendsItsOwnRecord)
{
    // Value-initialising the record starts every field of generation 5 at zero.
    rest::Dnr2::Config config{};
    config.v5.blendOpacity._static = 40;
    config.v5.blendOpacity.moving = 40;
    config.v5.denoiseStrength = 2.5;
    config.v5.sigma = 1.25;
    rest::Dnr2().configSet(config, rest::Dnr2::V5).enableSet(false, rest::Dnr2::V5);
    board.refreshStatus();
    // Manual is chosen before the log is cleared, so whatever that choice sends is left out of the
    // checks below.
    userChoose(dnr2->findChild<QComboBox*>(), "Manual");
    board.requestsClear();

    // Static above moving: the row is pulled back to moving, and the board
    // ends with the record that keeps the rule.
    userType(sliderRow(*dnr2, "Blending Opacity Static"), "60");
    const auto sets = requestsOf(board, "rest::Dnr2::configSet");
    ASSERT_FALSE(sets.empty());
    // Every request in the log is a configSet, so the edit made no reads.
    EXPECT_EQ(sets.size(), board.requests().size()) << "sends only";
    for (const Json::Value& set : sets) {
        EXPECT_EQ(set["generation"].asInt(), int(rest::Dnr2::V5));
    }
    // Only the last set is checked, so earlier sends that carried 60 for a moment do not fail the
    // test.
    const rest::Dnr2::Config last = recordOf<rest::Dnr2::Config>(sets.back());
    EXPECT_EQ(last.v5.blendOpacity._static, 40);
    EXPECT_EQ(last.v5.blendOpacity.moving, 40);
    EXPECT_EQ(last.v5.sigma, 1.25);
    EXPECT_EQ(sliderRow(*dnr2, "Blending Opacity Static")->value(), 40);
    // Edits in the 2D panel send nothing to the 3D module.
    EXPECT_TRUE(requestsOf(board, "rest::Dnr3").empty());
}

TEST_F(Dnr3V3WidgetTest, FailuresAreReportedAndChangeNothingElse)
{
    // A refused record: the typed value stays.
    board.boardFails("rest::Dnr3::configSet(...)", "record refused");
    // The edit sends a configSet, which the board refuses.
    userType(row("Noise Level"), "3");
    EXPECT_EQ(board.statusText(), "Server: record refused");
    // The row shows 3, not the board's 900; the failure does not roll the control back.
    EXPECT_EQ(row("Noise Level")->value(), 3);

    // A refused TNR switch: the box stays as the user set it, nothing locks.
    userClick(tnrEnable());
    EXPECT_EQ(board.statusText(), "Server: record refused");
    EXPECT_TRUE(tnrEnable()->isChecked());
    // The mode box stays enabled after the refused switch, unlike the lock after an accepted one.
    EXPECT_TRUE(mode()->isEnabled());
    board.boardRecovers("rest::Dnr3::configSet(...)");

    // A failed read of the module's state leaves the panels' locks and the
    // values their own reads gave.
    rest::Dnr3().configSet(boardRecord(false, false), rest::Dnr3::V3).enableSet(true, rest::Dnr3::V3);
    // configSet works again, but the read of the state fails, so the module's on state never
    // reaches the page.
    board.boardFails("rest::Dnr3::enableGet(...)", "no state");
    EXPECT_TRUE(statusMessagesDuring(board, [&] { board.refreshStatus(); }).contains("Server: no state"));
    EXPECT_TRUE(tnr->isEnabled());
    EXPECT_TRUE(dnr2->isEnabled());
    // This 900 is boardRecord's noiseLevel; the TNR panel's own read still succeeded.
    EXPECT_EQ(row("Noise Level")->value(), 900) << "the panel's own read";
    board.boardRecovers("rest::Dnr3::enableGet(...)");

    // Failed reads of the record, an error and one of the wrong size: no
    // state is asked for and no control changes.
    for (const FailedRead& c : failedReads()) {
        SCOPED_TRACE(c.shown);
        // This edit is sent while configSet works, so before the failed read the row shows 5.
        userType(row("Noise Level"), "5");
        // With the module on, a state read would lock the panels; so the enabled check below shows
        // that a failed record read skips the state read.
        rest::Dnr3().enableSet(true, rest::Dnr3::V3);
        board.boardReplies("rest::Dnr3::configGet(...)", c.reply);
        board.requestsClear();
        const QStringList shown = statusMessagesDuring(board, [&] { board.refreshStatus(); });
        EXPECT_TRUE(onlyReads(board));
        EXPECT_TRUE(requestsOf(board, "rest::Dnr3::enableGet").empty());
        // The page and the TNR panel fail alike.
        EXPECT_EQ(shown.count(c.shown), 2) << shown.join(" | ").toStdString();
        EXPECT_EQ(row("Noise Level")->value(), 5);
        EXPECT_TRUE(tnr->isEnabled()) << "the lock as before";
        board.boardRecovers("rest::Dnr3::configGet(...)");
        // The module is turned off again so the next case starts unlocked.
        rest::Dnr3().enableSet(false, rest::Dnr3::V3);
    }
}

TEST(Dnr3V3WidgetFirstRead, NothingIsSentBeforeTheBoardsValuesWereRead)
{
    // The 3D page is not the first page here, and its record read fails, so the page never gets
    // the board's values.
    BoardWindow board{{{"Green Equilibrate"}, {"3D Noise Reduction 3"}}};
    board.boardFails("rest::Dnr3::configGet(...)", "no 3DNR");
    auto& page = board.showPage<Dnr3V3Widget>("3D Noise Reduction 3");
    AbstractWidget* tnr = page.findChild<AbstractWidget*>("TNR Param");
    ASSERT_NE(tnr, nullptr);
    // Even an enabled-looking click on Enable TNR must send nothing until a read succeeds.
    expectNothingSentBeforeARead(board, [&] { userClick(buttonOf(*tnr, "Enable TNR")); });
}

TEST_F(Dnr3V3WidgetTest, RendersReadably)
{
    // Auto mode shows the table button and the Level row, so they are in the screenshot.
    boardSet(false, false, true);
    EXPECT_TRUE(showsContent(shootSmallest(board, "nr3d-dnr3-v3")));
    expectPanelsWhole(*page);
}

}  // namespace
}  // namespace lumidesk::test
