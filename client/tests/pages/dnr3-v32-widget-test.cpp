// The "3D Noise Reduction 3.2" page on the simulated board: the page's own
// read, its "TNR2 Param" panel and its 2D noise reduction 5 panel.

#include "nr3d-test-support.h"
#include "read-check.h"

#include "control/slider-spin-widget.h"
#include "framework/abstract-widget.h"
#include "module/dnr3-v32-widget.h"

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
using Tnr = Config::V3_2::Tnr;

// The board's generation-3.2 record: the module flag, the working mode and
// a level that no control writes, and every TNR2 field apart from its
// neighbours.
Config boardRecord(bool isTnr, bool isAuto)
{
    // Zeroing the record first leaves every unset field at 0, so the only differences the tests
    // see come from controls.
    Config config;
    std::memset(&config, 0, sizeof config);
    Tnr& tnr = config.v3_2.tnr;
    // The module flag is set on and must come back unchanged, since the page writes it from the
    // read record.
    config.v3_2.enable = true;
    tnr.isAuto = isAuto;
    tnr.autoLevel = 2.25;
    tnr.tnrEn = isTnr;
    tnr.motionDilateEn = true;
    tnr.motionErodeEn = false;
    tnr.pregammaEn = true;
    tnr.filterLen = 1000;
    // The values differ from field to field, so a control writing to the wrong field changes a
    // value and the mismatch shows.
    tnr.filterLen2 = 900;
    tnr.thrMotionSlope = 1000;
    tnr.noiseLevel = 800;
    tnr.sadWeight = 12;
    tnr.noiselevelA = 700;
    tnr.noiselevelB = 9000;
    tnr.strength = 100;
    tnr.rangeH = 4;
    tnr.rangeV = 5;
    tnr.dilateH = 6;
    tnr.preweight = 30;
    tnr.lumaCompEn = false;
    tnr.lumaPixelSlop = 200;
    tnr.lumaPixelSlopShift = 11;
    tnr.lumaPixelSlopMin = 99;
    tnr.lumaPixelValShift = 250;
    return config;
}

// Compares field by field, with the flags cast to bool, so only the listed fields and their truth
// values count.
void expectRecord(const Config& sent, const Config& expected)
{
    const Tnr& s = sent.v3_2.tnr;
    const Tnr& e = expected.v3_2.tnr;
    EXPECT_EQ(bool(sent.v3_2.enable), bool(expected.v3_2.enable));
    EXPECT_EQ(bool(s.isAuto), bool(e.isAuto));
    // Exact equality holds for 2.25 and 3.5 because both are exact binary fractions.
    EXPECT_EQ(s.autoLevel, e.autoLevel);
    EXPECT_EQ(bool(s.tnrEn), bool(e.tnrEn));
    EXPECT_EQ(bool(s.motionDilateEn), bool(e.motionDilateEn));
    EXPECT_EQ(bool(s.motionErodeEn), bool(e.motionErodeEn));
    EXPECT_EQ(bool(s.pregammaEn), bool(e.pregammaEn));
    EXPECT_EQ(bool(s.lumaCompEn), bool(e.lumaCompEn));
    EXPECT_EQ(s.filterLen, e.filterLen);
    EXPECT_EQ(s.filterLen2, e.filterLen2);
    EXPECT_EQ(s.thrMotionSlope, e.thrMotionSlope);
    EXPECT_EQ(s.noiseLevel, e.noiseLevel);
    EXPECT_EQ(s.sadWeight, e.sadWeight);
    EXPECT_EQ(s.noiselevelA, e.noiselevelA);
    EXPECT_EQ(s.noiselevelB, e.noiselevelB);
    EXPECT_EQ(s.strength, e.strength);
    EXPECT_EQ(s.rangeH, e.rangeH);
    EXPECT_EQ(s.rangeV, e.rangeV);
    EXPECT_EQ(s.dilateH, e.dilateH);
    EXPECT_EQ(s.preweight, e.preweight);
    EXPECT_EQ(s.lumaPixelSlop, e.lumaPixelSlop);
    EXPECT_EQ(s.lumaPixelSlopShift, e.lumaPixelSlopShift);
    EXPECT_EQ(s.lumaPixelSlopMin, e.lumaPixelSlopMin);
    EXPECT_EQ(s.lumaPixelValShift, e.lumaPixelValShift);
}

// Each slider row: its caption, the board's value, a value to type and the
// field that takes it.
struct RowCase {
    const char* text;
    // This is the value the row must show after a read of boardRecord, in the same numbers as
    // there.
    double board;
    // The value is given as text because userType types into the row as a user would.
    const char* typed;
    std::function<void(Tnr&)> change;
};

// The table serves the read, lock and edit tests alike; some typed values go down, such as Range v
// to 3 and two fields to 0, so edits are not checked only upwards.
const RowCase rowCases[] = {
    {"Noise Level", 800, "1024", [](Tnr& t) { t.noiseLevel = 1024; }},
    {"Motion Slope", 1000, "1023", [](Tnr& t) { t.thrMotionSlope = 1023; }},
    {"Sad Weight", 12, "16", [](Tnr& t) { t.sadWeight = 16; }},
    {"Filter Length", 1000, "1024", [](Tnr& t) { t.filterLen = 1024; }},
    {"Filter Length 2", 900, "0", [](Tnr& t) { t.filterLen2 = 0; }},
    {"Noise Level a", 700, "1000", [](Tnr& t) { t.noiselevelA = 1000; }},
    {"Noise Level b", 9000, "10000", [](Tnr& t) { t.noiselevelB = 10000; }},
    {"Strength", 100, "128", [](Tnr& t) { t.strength = 128; }},
    {"Range h", 4, "7", [](Tnr& t) { t.rangeH = 7; }},
    {"Range v", 5, "3", [](Tnr& t) { t.rangeV = 3; }},
    {"Dilate h", 6, "7", [](Tnr& t) { t.dilateH = 7; }},
    {"Preweight", 30, "32", [](Tnr& t) { t.preweight = 32; }},
    {"Luma Pixel Slope", 200, "255", [](Tnr& t) { t.lumaPixelSlop = 255; }},
    {"Luma Pixel Slope Shift", 11, "15", [](Tnr& t) { t.lumaPixelSlopShift = 15; }},
    {"Luma Pixel Slope Min", 99, "128", [](Tnr& t) { t.lumaPixelSlopMin = 128; }},
    {"Luma Pixel Val Shift", 250, "0", [](Tnr& t) { t.lumaPixelValShift = 0; }},
};

// Each check box below the rows: its caption, the board's state and the
// field it writes.
struct BoxCase {
    const char* text;
    bool board;
    // The function gets the box's new state; the edit test passes the opposite of the board's
    // state, because a click flips it.
    std::function<void(Tnr&, bool)> change;
};

const BoxCase boxCases[] = {
    {"Enable Motion Dilation", true, [](Tnr& t, bool on) { t.motionDilateEn = on; }},
    {"Enable Motion Erosion", false, [](Tnr& t, bool on) { t.motionErodeEn = on; }},
    {"Enable Noise Model", true, [](Tnr& t, bool on) { t.pregammaEn = on; }},
    {"Enable Luma Compensation", false, [](Tnr& t, bool on) { t.lumaCompEn = on; }},
};

class Dnr3V32WidgetTest : public ::testing::Test {
public:
    Dnr3V32WidgetTest()
    {
        // The fixture's first boardSet runs while page is null, so it only loads the board before
        // the page is shown.
        boardSet(false, false, false);
        page = &board.showPage<Dnr3V32Widget>("3D Noise Reduction 3.2");
        // Here the refresh happens before the panels are looked up, unlike the generation-3
        // fixture; the panels are then found by object name.
        board.refreshStatus();
        tnr = page->findChild<AbstractWidget*>("TNR2 Param");
        dnr2 = page->findChild<AbstractWidget*>("2D Noise Reduction 5");
        board.requestsClear();
    }

    // The board's module and TNR2 in that state; the page re-read.
    void boardSet(bool isModule, bool isTnr, bool isAuto)
    {
        rest::Dnr3().configSet(boardRecord(isTnr, isAuto), rest::Dnr3::V3_2).enableSet(isModule, rest::Dnr3::V3_2);
        if (page) {
            board.refreshStatus();
        }
        board.requestsClear();
    }

    QCheckBox* tnrEnable() { return controlOf<QCheckBox>(*tnr, "Enable TNR2"); }
    QCheckBox* box(const char* text) { return controlOf<QCheckBox>(*tnr, text); }
    QComboBox* mode() { return tnr->findChild<QComboBox*>(); }
    SliderSpinWidget* row(const char* text) { return sliderRow(*tnr, text); }
    QAbstractButton* tableButton() { return buttonOf(*tnr, "Edit Auto Algorithm Table"); }

    // The one request of the last edit: the whole generation-3.2 record.
    Config sentRecord()
    {
        // The log must hold exactly one configSet; on a mismatch this reports the functions
        // actually called.
        EXPECT_EQ(board.functions(), std::vector<std::string>{"rest::Dnr3::configSet(...)"});
        // A zeroed Config is returned when there is not exactly one request, so recordOf is never
        // given a missing request, and the caller's expectRecord then reports the differences.
        if (board.requests().size() != 1) {
            return Config{};
        }
        const Json::Value request = board.requests()[0];
        EXPECT_EQ(request["id"].asInt(), int(rest::Dnr3::ConfigSet));
        EXPECT_EQ(request["generation"].asInt(), int(rest::Dnr3::V3_2));
        return recordOf<Config>(request);
    }

    BoardWindow board{{{"3D Noise Reduction 3.2"}, {"Green Equilibrate"}}};
    Dnr3V32Widget* page = nullptr;
    AbstractWidget* tnr = nullptr;
    AbstractWidget* dnr2 = nullptr;
};

TEST_F(Dnr3V32WidgetTest, AReadThatChangesEveryControlOfThePageAndItsPanelsSendsNothingBack)
{
    // A read shows the TNR2 panel in Manual mode whatever the board holds.
    EXPECT_TRUE(readChangesOnlyTheScreen(board, *page, [this] {
        // boardRecord(true, true) puts the board in Auto, yet the panel still reads Manual, so the
        // check is told to keep the Working Mode control.
        Config config = boardRecord(true, true);
        Tnr& tnr = config.v3_2.tnr;
        tnr.autoLevel = 3.5;
        tnr.motionDilateEn = false;
        tnr.motionErodeEn = true;
        tnr.pregammaEn = false;
        tnr.lumaCompEn = true;
        tnr.filterLen = 500;
        tnr.filterLen2 = 400;
        tnr.thrMotionSlope = 500;
        tnr.noiseLevel = 400;
        tnr.sadWeight = 6;
        tnr.noiselevelA = 300;
        tnr.noiselevelB = 5000;
        tnr.strength = 50;
        tnr.rangeH = 2;
        tnr.rangeV = 2;
        tnr.dilateH = 3;
        tnr.preweight = 10;
        tnr.lumaPixelSlop = 100;
        tnr.lumaPixelSlopShift = 5;
        tnr.lumaPixelSlopMin = 50;
        tnr.lumaPixelValShift = 100;
        rest::Dnr3().configSet(config, rest::Dnr3::V3_2).enableSet(true, rest::Dnr3::V3_2);
        rest::Dnr2().configSet(dnr2V5Record(60), rest::Dnr2::V5).enableSet(true, rest::Dnr2::V5);
        dnr3ReadsAnswer(board, config);
        dnr2ReadsAnswer(board, dnr2V5Record(60));
    }, ReadCheck().keeping({"TNR2 Param / Working Mode"})));
}

TEST_F(Dnr3V32WidgetTest, ShowingReadsThePageAndBothPanelsAndSendsNothing)
{
    ASSERT_NE(tnr, nullptr);
    ASSERT_NE(dnr2, nullptr);
    EXPECT_EQ(page->objectName(), "3D Noise Reduction 3.2");
    board.showPage("Green Equilibrate");
    board.requestsClear();
    board.showPage("3D Noise Reduction 3.2");
    EXPECT_TRUE(onlyReads(board));
    // Unlike the generation-3 page, this page does not ask for the module's state.
    EXPECT_TRUE(requestsOf(board, "rest::Dnr3::enableGet").empty()) << "the module's state is not read";
    // Both the page and the TNR2 panel read the record, so at least two reads are expected.
    EXPECT_GE(requestsOf(board, "rest::Dnr3::configGet").size(), 2u) << "the page and the panel";
    for (const Json::Value& request : requestsOf(board, "rest::Dnr3")) {
        EXPECT_EQ(request["generation"].asInt(), int(rest::Dnr3::V3_2));
    }
    EXPECT_FALSE(requestsOf(board, "rest::Dnr2::configGet").empty()) << "the 2D panel reads itself";
    EXPECT_FALSE(ledOf(board).tip.startsWith("3DNR")) << "the 3D page sets no LED";

    // TNR2 is off because the fixture's boardSet wrote false.
    EXPECT_FALSE(tnrEnable()->isChecked());
    for (const RowCase& c : rowCases) {
        EXPECT_EQ(row(c.text)->value(), c.board) << c.text;
    }
    for (const BoxCase& c : boxCases) {
        EXPECT_EQ(box(c.text)->isChecked(), c.board) << c.text;
    }
}

// The panel shows Manual whatever the board's mode, and TNR2 on locks every
// control but its box.
TEST_F(Dnr3V32WidgetTest, ReadsShowManualAndTnr2LocksThePanel)
{
    struct Case {
        bool isTnr;
        bool isAuto;
    };
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "TNR2 " << c.isTnr << ", auto " << c.isAuto);
        boardSet(false, c.isTnr, c.isAuto);
        EXPECT_TRUE(onlyReads(board));
        EXPECT_EQ(tnrEnable()->isChecked(), c.isTnr);
        // Manual is shown even for the two cases with the board in Auto.
        EXPECT_EQ(mode()->currentText(), "Manual");
        EXPECT_FALSE(tableButton()->isVisible());
        EXPECT_FALSE(row("Level")->isVisible());
        for (const RowCase& r : rowCases) {
            // With TNR2 on, every row and box is locked, with no exception for the mode as on the
            // generation-3 page.
            EXPECT_EQ(row(r.text)->isEnabled(), !c.isTnr) << r.text;
        }
        for (const BoxCase& b : boxCases) {
            EXPECT_EQ(box(b.text)->isEnabled(), !c.isTnr) << b.text;
        }
        EXPECT_EQ(mode()->isEnabled(), !c.isTnr);
        EXPECT_EQ(buttonOf(*tnr, "Reset")->isEnabled(), !c.isTnr);
        EXPECT_TRUE(tnrEnable()->isEnabled());
    }
}

// After every read both panels are usable, whatever the 3D module's state.
TEST_F(Dnr3V32WidgetTest, BothPanelsStayUsableWhateverTheModulesState)
{
    for (bool isModule : {true, false}) {
        SCOPED_TRACE(isModule);
        // Disabling both panels by hand first means the check below passes only if the read
        // enables them again.
        tnr->setEnabled(false);
        dnr2->setEnabled(false);
        boardSet(isModule, false, false);
        EXPECT_TRUE(tnr->isEnabled());
        EXPECT_TRUE(dnr2->isEnabled());
    }
}

// Every row and check box sends the whole record with its one field
// changed; the mode, level and module flag go back as the board gave them.
TEST_F(Dnr3V32WidgetTest, EachEditSendsTheReadRecordWithOneFieldChanged)
{
    for (const RowCase& c : rowCases) {
        SCOPED_TRACE(c.text);
        // The board is in Auto, so each sent record must carry isAuto true back, although the
        // panel shows Manual.
        boardSet(false, false, true);
        userType(row(c.text), c.typed);
        Config expected = boardRecord(false, true);
        c.change(expected.v3_2.tnr);
        expectRecord(sentRecord(), expected);
    }
    for (const BoxCase& c : boxCases) {
        SCOPED_TRACE(c.text);
        boardSet(false, false, true);
        userClick(box(c.text));
        Config expected = boardRecord(false, true);
        // Passing the opposite of the board's state matches what the click did.
        c.change(expected.v3_2.tnr, !c.board);
        expectRecord(sentRecord(), expected);
    }
    // A slider step.
    boardSet(false, false, false);
    // The slid value depends on the row's step, so the expected strength is read back from the
    // row.
    userSlide(row("Strength"));
    Config expected = boardRecord(false, false);
    expected.v3_2.tnr.strength = uint16_t(row("Strength")->value());
    // Strength must have moved above boardRecord's 100.
    EXPECT_GT(expected.v3_2.tnr.strength, 100);
    expectRecord(sentRecord(), expected);
}

TEST_F(Dnr3V32WidgetTest, EnableTnr2SendsTheRecordAndNoSwitchAndLocks)
{
    userClick(tnrEnable());
    // The only change is tnrEn; the mode and the module flag are those of the read.
    Config expected = boardRecord(true, false);
    expectRecord(sentRecord(), expected);
    EXPECT_FALSE(row("Noise Level")->isEnabled());
    // The check boxes lock with the rows.
    EXPECT_FALSE(box("Enable Luma Compensation")->isEnabled());
    EXPECT_FALSE(mode()->isEnabled());
    EXPECT_TRUE(tnrEnable()->isEnabled());

    board.requestsClear();
    userClick(tnrEnable());
    EXPECT_FALSE(sentRecord().v3_2.tnr.tnrEn);
    EXPECT_TRUE(row("Noise Level")->isEnabled());
    EXPECT_TRUE(box("Enable Luma Compensation")->isEnabled());
}

// The mode box and Level stay usable but change nothing on the board: the
// record keeps the mode and level it was read with.
TEST_F(Dnr3V32WidgetTest, TheWorkingModeAndLevelAreKeptAsTheBoardGaveThem)
{
    userChoose(mode(), "Auto");
    // Choosing Auto sends a record in which isAuto is still false, the board's value.
    expectRecord(sentRecord(), boardRecord(false, false));
    EXPECT_TRUE(tableButton()->isVisible());
    EXPECT_TRUE(row("Level")->isVisible());
    // On screen, Auto still locks the rows, although the board keeps Manual.
    EXPECT_FALSE(row("Noise Level")->isEnabled());

    board.requestsClear();
    userType(row("Level"), "2.5");
    // Typing 2.5 sends the record with the read level 2.25 unchanged.
    expectRecord(sentRecord(), boardRecord(false, false));

    expectTableSentOnlyOnApply<rest::Dnr3>(board, tableButton(), "rest::Dnr3", rest::Dnr3::V3_2);

    board.refreshStatus();
    // Any read puts the box back to Manual and frees the rows.
    EXPECT_EQ(mode()->currentText(), "Manual") << "the next read shows Manual again";
    EXPECT_TRUE(row("Noise Level")->isEnabled());
}

TEST_F(Dnr3V32WidgetTest, ResetAsksTheBoardAndRereadsThePanel)
{
    userClick(buttonOf(*tnr, "Reset"));
    EXPECT_EQ(board.functions(), (std::vector<std::string>{"rest::Dnr3::reset(...)", "rest::Dnr3::configGet(...)"}));
    EXPECT_EQ(board.requests()[0]["generation"].asInt(), int(rest::Dnr3::V3_2));
    // The board's own first values, after its reset.
    EXPECT_EQ(row("Noise Level")->value(), 64);
    // The row shows 5, not boardRecord's 4, so the value can only come from the reread after the
    // reset.
    EXPECT_EQ(row("Range h")->value(), 5);
}

TEST_F(Dnr3V32WidgetTest, FailuresAreReportedAndChangeNothingElse)
{
    // A refused record: the typed value stays.
    board.boardFails("rest::Dnr3::configSet(...)", "record refused");
    userType(row("Preweight"), "3");
    EXPECT_EQ(board.statusText(), "Server: record refused");
    EXPECT_EQ(row("Preweight")->value(), 3);
    // Erosion was off on the board, so this click checks the box, and the board refuses that edit
    // too.
    userClick(box("Enable Motion Erosion"));
    EXPECT_EQ(board.statusText(), "Server: record refused");
    EXPECT_TRUE(box("Enable Motion Erosion")->isChecked());

    // A refused TNR2 switch: the box stays as the user set it, nothing locks.
    userClick(tnrEnable());
    // The box stays checked and the rows stay free after the refused switch.
    EXPECT_TRUE(tnrEnable()->isChecked());
    EXPECT_TRUE(row("Noise Level")->isEnabled());
    board.boardRecovers("rest::Dnr3::configSet(...)");

    // Failed reads, an error and a record of the wrong size, change no
    // control and no lock.
    for (const FailedRead& c : failedReads()) {
        SCOPED_TRACE(c.shown);
        // Every failed read comes after the refused edits, so the controls still show what the
        // user set.
        board.boardReplies("rest::Dnr3::configGet(...)", c.reply);
        board.requestsClear();
        const QStringList shown = statusMessagesDuring(board, [&] { board.refreshStatus(); });
        EXPECT_TRUE(onlyReads(board));
        // The page and the TNR2 panel fail alike.
        EXPECT_EQ(shown.count(c.shown), 2) << shown.join(" | ").toStdString();
        // The value stays at 3, the refused edit, because no read succeeds to replace it.
        EXPECT_EQ(row("Preweight")->value(), 3);
        EXPECT_TRUE(tnrEnable()->isChecked());
        // The box reads checked while the rows stay enabled: the refused switch never locked them,
        // and the failed read does not either.
        EXPECT_TRUE(row("Noise Level")->isEnabled()) << "the lock as before";
        board.boardRecovers("rest::Dnr3::configGet(...)");
    }
}

TEST(Dnr3V32WidgetFirstRead, NothingIsSentBeforeTheBoardsValuesWereRead)
{
    BoardWindow board{{{"Green Equilibrate"}, {"3D Noise Reduction 3.2"}}};
    board.boardFails("rest::Dnr3::configGet(...)", "no 3DNR");
    auto& page = board.showPage<Dnr3V32Widget>("3D Noise Reduction 3.2");
    AbstractWidget* tnr = page.findChild<AbstractWidget*>("TNR2 Param");
    ASSERT_NE(tnr, nullptr);
    // The first click on a box must send nothing while the record has never been read.
    expectNothingSentBeforeARead(board, [&] { userClick(buttonOf(*tnr, "Enable Motion Erosion")); });
}

TEST_F(Dnr3V32WidgetTest, RendersReadably)
{
    // No enableSet is made here; only the record is written before the refresh.
    rest::Dnr3().configSet(boardRecord(false, false), rest::Dnr3::V3_2);
    board.refreshStatus();
    EXPECT_TRUE(showsContent(shootSmallest(board, "nr3d-dnr3-v32")));
    expectPanelsWhole(*page);
}

}  // namespace
}  // namespace lumidesk::test
