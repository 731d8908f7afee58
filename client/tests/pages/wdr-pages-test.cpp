// The WDR pages of generations 2 to 5 on the simulated board: what showing
// them reads, what each control sends, the locks, the table editor and
// failures.

#include "board-window.h"
#include "modal-watcher.h"
#include "tone-page-probe.h"
#include "read-check.h"
#include "row-name.h"
#include "user-actions.h"
#include "widget-shot.h"

#include "control/slider-spin-widget.h"
#include "main-window.h"
#include "module/wdr2-widget.h"
#include "module/wdr3-widget.h"
#include "module/wdr4-widget.h"
#include "module/wdr5-widget.h"
#include "rest/wdr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <ostream>

namespace lumidesk::test {
namespace {

// Expected on every configuration write from a WDR page; also used to make the board fail such
// writes.
constexpr int ConfigSetId = 4003102;

// name is both the chip page to show and the page's object name; generation is sent in every
// request's "generation" key, one less than the page's number (WDR2 sends 1); led is the LED
// tooltip prefix and, in lower case, the screenshot name.
struct Page {
    QString name;
    int generation;
    QString led;
};

// Lets gtest print a failing case by the page's name.
void PrintTo(const Page& page, std::ostream* pOut)
{
    *pOut << page.name.toStdString();
}

const Page Wdr2{"Wide Dynamic Range 2", 1, "WDR2"};
const Page Wdr3{"Wide Dynamic Range 3", 2, "WDR3"};
const Page Wdr4{"Wide Dynamic Range 4", 3, "WDR4"};
const Page Wdr5{"Wide Dynamic Range 5", 4, "WDR5"};

// One page shown on the simulated board.
class WdrPage {
public:
    // Showing the page already reads the board, so those reads are in the log until a test clears
    // it.
    explicit WdrPage(const Page& page)
        : board(QVector<ChipPage>{ChipPage(page.name)}), page(board.showPage(page.name))
    {
    }

    SliderSpinWidget* row(const QString& text) { return rowOf(page, text); }
    // The page's first combo box, the working-mode chooser; findChild gives null where a page has
    // none.
    QComboBox* mode() { return page.findChild<QComboBox*>(); }

    BoardWindow board;
    AbstractWidget& page;
};

class WdrPages : public ::testing::TestWithParam<Page> {};

TEST_P(WdrPages, ShowingReadsTheBoardAndSendsNothing)
{
    WdrPage shown(GetParam());
    EXPECT_EQ(shown.page.objectName(), GetParam().name);
    const std::vector<Json::Value> requests = shown.board.requests();
    // Showing must cause reads only, at least the configuration read, each naming the page's
    // generation.
    EXPECT_FALSE(anyWrite(requests)) << "a read never sends back";
    ASSERT_FALSE(requestsOf(requests, "rest::Wdr::configGet(...)").empty());
    for (const Json::Value& jRequest : requests) {
        EXPECT_EQ(jRequest["generation"].asInt(), GetParam().generation);
    }
    auto* pBox = qobject_cast<QCheckBox*>(buttonOf(shown.page, "Enable " + GetParam().name));
    ASSERT_NE(pBox, nullptr);
    // The board starts with the module off, so the enable box is unchecked.
    EXPECT_FALSE(pBox->isChecked());
}

TEST_P(WdrPages, TheLedAndTheLockFollowTheBoardOnEveryRead)
{
    WdrPage shown(GetParam());
    shown.board.refreshStatus();
    // The LED text is the page's prefix plus " OFF" or " ON", following the board after each
    // refresh.
    EXPECT_EQ(ledTip(shown.board), GetParam().led + " OFF");
    rest::Wdr().enableSet(true, rest::Wdr::Generation(GetParam().generation));
    shown.board.refreshStatus();
    EXPECT_EQ(ledTip(shown.board), GetParam().led + " ON");
    EXPECT_TRUE(static_cast<QCheckBox*>(buttonOf(shown.page, "Enable " + GetParam().name))->isChecked());
    // WDR2 locks its Strength row while the module is on; later generations lock the mode chooser
    // but leave the rows to the working mode, Manual here, so Strength stays usable.
    if (GetParam().led == "WDR2") {
        EXPECT_FALSE(shown.row("Strength")->isEnabled()) << "parameters are locked while the module is on";
    } else {
        // The rows follow the working mode alone after a read; the rest locks.
        EXPECT_FALSE(shown.mode()->isEnabled());
        EXPECT_TRUE(shown.row("Strength")->isEnabled());
    }
}

// A record of the page's generation unlike the board's first one in every
// field the page shows, with Auto mode where the page has one.
rest::Wdr::Config otherRecord(rest::Wdr::Generation generation)
{
    // Starts from the board's current record, so the fields the switch does not set keep the
    // board's values and only the listed ones change.
    rest::Wdr::Config config{};
    rest::Wdr().configGet(config, generation);
    switch (generation) {
    case rest::Wdr::V2:
        config.v2.strength = 42.0f;
        break;
    case rest::Wdr::V3:
        config.v3 = {true, 60, 100, 101, 102};
        break;
    case rest::Wdr::V4:
        config.v4 = {true, 60, -500, 10, 11, 100, 101, 200, 102};
        break;
    case rest::Wdr::V5: {
        rest::Wdr::Config::V5& v5 = config.v5;
        v5.isAuto = true;
        v5.autoLevel = 60;
        // Negated rather than set, so the flags differ from whatever the board first held.
        v5.isFlat = !v5.isFlat;
        v5.isGlobalCureve = !v5.isGlobalCureve;
        v5.strength = 100;
        v5.highStrength = 101;
        v5.lowStrength = 200;
        v5.contrast = -500;
        v5.flatLevel = 3;
        v5.entropySlope = 500;
        v5.entropyBase = 501;
        v5.flatLevelGlobal = 4;
        v5.fixedWeight = 502;
        v5.maxGain = 200;
        v5.minGain = 100;
        v5.degamma = 2.5f;
        v5.diffHigh = 50.5f;
        v5.diffLow = 20.5f;
        v5.logWeight = 2.5f;
        v5.satRange = 0.5f;
        v5.satThrGainUp = 100.0f;
        v5.satThrGainDown = 101.0f;
        break;
    }
    default:
        break;
    }
    return config;
}

TEST_P(WdrPages, AReadThatChangesEveryControlSendsNothingBack)
{
    WdrPage shown(GetParam());
    const auto generation = rest::Wdr::Generation(GetParam().generation);
    EXPECT_TRUE(readChangesOnlyTheScreen(shown.board, shown.page, [generation] {
        // Also switches the module on, so the read changes the enable box and the locks as well as
        // the values.
        rest::Wdr().configSet(otherRecord(generation), generation).enableSet(true, generation);
    }));
}

TEST_P(WdrPages, ABoardFailureOnSendReachesTheStatusBarAndTheValueStays)
{
    WdrPage shown(GetParam());
    // Configuration writes fail; the status shows the message and the row keeps the typed 7 rather
    // than reverting.
    shown.board.boardFails(ConfigSetId, "WDR busy");
    userType(shown.row("Strength"), "7");
    EXPECT_EQ(shown.board.statusText(), "Server: WDR busy");
    EXPECT_EQ(shown.row("Strength")->value(), 7.0);
}

TEST_P(WdrPages, NothingIsSentBeforeTheBoardsValuesWereRead)
{
    BoardWindow board(QVector<ChipPage>{ChipPage("Dehaze"), ChipPage(GetParam().name)});
    // Requests with this id fail from the start, so the page's values are never read and the
    // status shows "Server: no WDR".
    board.boardFails(4003101, "no WDR");
    AbstractWidget& page = board.showPage(GetParam().name);
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Server: no WDR");
    board.requestsClear();
    SliderSpinWidget* pRow = rowOf(page, "Strength");
    // Force-enables the row so the typed value reaches the page despite any lock.
    pRow->setEnabled(true);
    userType(pRow, "7");
    // No write may go out, and the status must say the values have not been read.
    EXPECT_TRUE(requestsOf(board.requests(), "rest::Wdr::configSet(...)").empty())
        << "the controls' placeholders would overwrite the board's values";
    EXPECT_NE(board.statusText().indexOf("not been read"), -1) << board.statusText().toStdString();
}

TEST_P(WdrPages, RendersReadably)
{
    WdrPage shown(GetParam());
    // The image is named after the LED prefix in lower case, as in "wdr3-page".
    const QImage image = shootSmallest(shown.board, GetParam().led.toLower() + "-page");
    EXPECT_TRUE(showsContent(image));
}

INSTANTIATE_TEST_SUITE_P(Tone, WdrPages, ::testing::Values(Wdr2, Wdr3, Wdr4, Wdr5),
                         [](const auto& info) { return info.param.led.toStdString(); });

// One user edit and the key it changes in the one request it sends.
struct Edit {
    std::string name;
    Page page;
    QString control;
    QString typed;
    // The JSON key of the request; a dotted name such as "gain.max" is one literal key, since
    // jsoncpp's operator[] does not split it into a path.
    std::string key;
    double sent;
};

void PrintTo(const Edit& edit, std::ostream* pOut)
{
    *pOut << edit.name;
}

class WdrEdits : public ::testing::TestWithParam<Edit> {};

TEST_P(WdrEdits, OneEditSendsOneRecordWithTheNewValueAndTheBoardsOthers)
{
    const Edit& edit = GetParam();
    WdrPage shown(edit.page);
    // Drops the reads from showing, so onlyRequest sees the edit's write alone.
    shown.board.requestsClear();

    userType(shown.row(edit.control), edit.typed);

    // On a wrong count onlyRequest returns a null value, so the checks below fail on its missing
    // keys instead of crashing.
    const Json::Value jSet = onlyRequest(shown.board.requests(), "rest::Wdr::configSet(...)", ConfigSetId);
    EXPECT_EQ(jSet["generation"].asInt(), edit.page.generation);
    // Compared as doubles, so integer keys such as 100 and fractional ones such as 2.5 or 50.5
    // share one check.
    EXPECT_DOUBLE_EQ(jSet[edit.key].asDouble(), edit.sent);
}

INSTANTIATE_TEST_SUITE_P(
    Tone, WdrEdits,
    ::testing::Values(Edit{"Wdr2Strength", Wdr2, "Strength", "42", "strength", 42.0},
                      Edit{"Wdr3Strength", Wdr3, "Strength", "100", "strength", 100},
                      Edit{"Wdr3MaxGain", Wdr3, "Max Gain", "12", "gain.max", 12},
                      Edit{"Wdr3GlobalCurve", Wdr3, "Global Curve", "64", "strength.global", 64},
                      Edit{"Wdr4HighStrength", Wdr4, "High Strength", "90", "strength.high", 90},
                      Edit{"Wdr4LowStrength", Wdr4, "Low Strength", "255", "strength.low", 255},
                      Edit{"Wdr4GlobalStrength", Wdr4, "Global Strength", "3", "strength.global", 3},
                      Edit{"Wdr4Contrast", Wdr4, "Contrast", "-1023", "contrast", -1023},
                      Edit{"Wdr4FlatStrength", Wdr4, "Flat Strength", "19", "flat.strength", 19},
                      Edit{"Wdr4FlatThreshold", Wdr4, "Flat Threshold", "20", "flat.threshold", 20},
                      Edit{"Wdr5Strength", Wdr5, "Strength", "100", "strength", 100},
                      Edit{"Wdr5LowStrength", Wdr5, "Low Strength", "255", "strength.low", 255},
                      Edit{"Wdr5Contrast", Wdr5, "Contrast", "-1023", "contrast", -1023},
                      Edit{"Wdr5EntropyBase", Wdr5, "Entropy Base", "1023", "entropy.base", 1023},
                      Edit{"Wdr5MaxGain", Wdr5, "Max Gain", "200", "gain.max", 200},
                      Edit{"Wdr5MinGain", Wdr5, "Min Gain", "2", "gain.min", 2},
                      Edit{"Wdr5Degamma", Wdr5, "Degamma", "2.5", "degamma", 2.5},
                      Edit{"Wdr5HighDiff", Wdr5, "High Diff", "50.5", "diff.high", 50.5},
                      Edit{"Wdr5LogWeight", Wdr5, "Log Weight", "2.5", "weight.log", 2.5},
                      Edit{"Wdr5SatRange", Wdr5, "Sat Range", "0.5", "sat.range", 0.5},
                      Edit{"Wdr5SatGainDown", Wdr5, "Sat Gain Down Threshold", "128", "sat.threshold_downGain",
                           128}),
    RowName());

TEST(Wdr5Page, AnEditLeavesTheBoardsOtherValuesAsTheBoardHoldsThem)
{
    // The board holds values the rows cannot show: a maximum gain of 1024
    // (the row stops at 256), a low diff of 0 (the row starts at 1) and a
    // saturation threshold of 0.9 (the row has no decimals).
    WdrPage shown(Wdr5);
    // The row shows 256 while the board holds 1024.
    EXPECT_EQ(shown.row("Max Gain")->value(), 256.0);
    shown.board.requestsClear();

    userType(shown.row("Strength"), "100");

    const std::vector<Json::Value> requests = shown.board.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["strength"].asInt(), 100);
    // The edit's write carries the board's 1024, 0 and 0.9 for the rows it did not touch, not the
    // rows' clamped values.
    EXPECT_EQ(requests[0]["gain.max"].asInt(), 1024);
    EXPECT_EQ(requests[0]["diff.low"].asDouble(), 0.0);
    // Compared with 0.9f widened to double, since a float 0.9 is not exactly the double 0.9.
    EXPECT_DOUBLE_EQ(requests[0]["sat.threshold_upGain"].asDouble(), double(0.9f));
    // The board's entropy slope travels unchanged as well.
    EXPECT_EQ(requests[0]["entropy.slope"].asInt(), 200);
}

TEST(Wdr5Page, TheModeCheckBoxesSendAtOnce)
{
    WdrPage shown(Wdr5);
    for (const auto& [text, key] : {std::pair<QString, std::string>{"Flat Mode", "flat"},
                                    std::pair<QString, std::string>{"Global Cureve Mode", "globalCureveMode"}}) {
        shown.board.requestsClear();
        // Each click sends exactly one request, with the box's key now true.
        userClick(buttonOf(shown.page, text));
        const std::vector<Json::Value> requests = shown.board.requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_TRUE(requests[0][key].asBool()) << key;
    }
}

TEST(Wdr5Page, MaxGainCannotGoBelowOne)
{
    WdrPage shown(Wdr5);
    // The spin box of the Max Gain row must not allow values below 1.
    EXPECT_EQ(shown.row("Max Gain")->findChild<QDoubleSpinBox*>()->minimum(), 1.0);
}

TEST(Wdr3Page, ASliderEditInManualModeCarriesTheHiddenLevel)
{
    WdrPage shown(Wdr3);
    // WDR3 starts in Manual mode.
    EXPECT_EQ(shown.mode()->currentText(), "Manual");
    shown.board.requestsClear();
    userSlide(shown.row("Strength"));
    const std::vector<Json::Value> requests = shown.board.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0]["auto"].asBool());
    // A slide in Manual mode still carries the hidden auto level of 1.
    EXPECT_EQ(requests[0]["auto.level"].asInt(), 1);
    const auto record = recordOf<rest::Wdr::Config>(requests[0]);
    // The decoded record and the separate keys must agree; 8 is the maximum gain the board holds.
    EXPECT_EQ(record.v3.strength, requests[0]["strength"].asInt()) << "the whole record travels beside the keys";
    EXPECT_EQ(record.v3.gainMax, 8);
}

TEST(Wdr3Page, SwitchingToAutoSendsAtOnceAndLocksTheRows)
{
    WdrPage shown(Wdr3);
    shown.board.requestsClear();
    userChoose(shown.mode(), "Auto");
    const std::vector<Json::Value> requests = shown.board.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0]["auto"].asBool());
    // Only the mode changes: Strength keeps 50, the rows lock, and the Level row and the table
    // button appear.
    EXPECT_EQ(requests[0]["strength"].asInt(), 50) << "the rows keep their values";
    EXPECT_FALSE(shown.row("Strength")->isEnabled());
    EXPECT_TRUE(shown.row("Level")->isVisible());
    EXPECT_TRUE(buttonOf(shown.page, "Edit Auto Algorithm Table")->isVisible());
}

TEST(Wdr3Page, TogglingTheModuleLocksAllButLevelAndAutoKeepsTheRowsLocked)
{
    WdrPage shown(Wdr3);
    QAbstractButton* pEnable = buttonOf(shown.page, "Enable Wide Dynamic Range 3");
    // Switched to Auto first, so the later check can show that turning the module off does not
    // unlock the rows in Auto mode.
    userChoose(shown.mode(), "Auto");
    shown.board.requestsClear();

    userClick(pEnable);
    ASSERT_EQ(shown.board.functions(), std::vector<std::string>{"rest::Wdr::enableSet(...)"});
    EXPECT_TRUE(shown.board.requests()[0]["enable"].asBool());
    EXPECT_FALSE(shown.mode()->isEnabled());
    EXPECT_FALSE(buttonOf(shown.page, "Reset")->isEnabled());
    // Enabling locks the mode chooser and Reset, but Level stays usable.
    EXPECT_TRUE(shown.row("Level")->isEnabled()) << "Level stays usable while the module is on";

    userClick(pEnable);
    // Turning the module off unlocks the chooser; Auto mode keeps the rows locked.
    EXPECT_TRUE(shown.mode()->isEnabled());
    EXPECT_FALSE(shown.row("Strength")->isEnabled()) << "Auto mode keeps the rows locked";
}

// Toggling the module in one working mode, and whether the slider rows are
// usable again once the module is switched off (before any read).
struct EnableToggle {
    std::string name;
    Page page;
    QString mode;
    bool isRowsUsableWhenOff;
};

void PrintTo(const EnableToggle& toggle, std::ostream* pOut)
{
    *pOut << toggle.name;
}

class WdrEnableToggles : public ::testing::TestWithParam<EnableToggle> {};

TEST_P(WdrEnableToggles, SwitchingTheModuleOnLocksTheRowsUntilTheNextRead)
{
    const EnableToggle& toggle = GetParam();
    WdrPage shown(toggle.page);
    // The mode is chosen only when it differs from the current one; the ASSERT then confirms the
    // page is in it.
    if (toggle.mode != shown.mode()->currentText()) {
        userChoose(shown.mode(), toggle.mode);
    }
    ASSERT_EQ(shown.mode()->currentText(), toggle.mode);
    QAbstractButton* pEnable = buttonOf(shown.page, "Enable " + toggle.page.name);
    const QList<SliderSpinWidget*> rows = shown.page.findChildren<SliderSpinWidget*>();
    // The captions of the slider rows (Level aside), or of those a user can move.
    auto captions = [&](bool isUsableOnly) {
        QStringList found;
        for (SliderSpinWidget* pRow : rows) {
            if (pRow != shown.row("Level") && (pRow->isEnabled() || !isUsableOnly)) {
                found << pRow->findChild<QLabel*>()->text();
            }
        }
        return found.join(", ").toStdString();
    };
    auto rowsUsable = [&] { return captions(true); };
    const std::string allRows = captions(false);

    shown.board.requestsClear();
    userClick(pEnable);
    ASSERT_EQ(shown.board.functions(), std::vector<std::string>{"rest::Wdr::enableSet(...)"});
    EXPECT_TRUE(shown.board.requests()[0]["enable"].asBool());
    // Right after enabling, before any read, no row may be usable whatever the mode.
    EXPECT_EQ(rowsUsable(), "") << "the rows stay locked while the module is on";
    EXPECT_FALSE(shown.mode()->isEnabled());
    EXPECT_TRUE(shown.row("Level")->isEnabled());

    shown.board.refreshStatus();
    // After a read, Auto keeps every row locked and Manual unlocks all of them.
    EXPECT_EQ(rowsUsable(), toggle.mode == "Auto" ? "" : allRows) << "after a read the rows follow the working mode";

    userClick(pEnable);
    EXPECT_FALSE(pEnable->isChecked());
    EXPECT_TRUE(shown.mode()->isEnabled());
    // After switching off, the case's flag picks all rows or none.
    EXPECT_EQ(rowsUsable(), toggle.isRowsUsableWhenOff ? allRows : "");
}

// WDR 3 keeps the rows locked in Auto mode when the module goes off; WDR 4
// and 5 unlock every control then, as they do in Manual mode.
INSTANTIATE_TEST_SUITE_P(Tone, WdrEnableToggles,
                         ::testing::Values(EnableToggle{"Wdr3Manual", Wdr3, "Manual", true},
                                           EnableToggle{"Wdr3Auto", Wdr3, "Auto", false},
                                           EnableToggle{"Wdr4Manual", Wdr4, "Manual", true},
                                           EnableToggle{"Wdr4Auto", Wdr4, "Auto", true},
                                           EnableToggle{"Wdr5Manual", Wdr5, "Manual", true},
                                           EnableToggle{"Wdr5Auto", Wdr5, "Auto", true}),
                         RowName());

TEST(Wdr2Page, TogglingTheModuleLocksNothingUntilTheNextRead)
{
    WdrPage shown(Wdr2);
    shown.board.requestsClear();
    userClick(buttonOf(shown.page, "Enable Wide Dynamic Range 2"));
    EXPECT_EQ(shown.board.functions(), std::vector<std::string>{"rest::Wdr::enableSet(...)"});
    // Unlike the later generations, WDR2 leaves Strength usable right after the click; the lock
    // comes only with the next read.
    EXPECT_TRUE(shown.row("Strength")->isEnabled());
    shown.board.refreshStatus();
    EXPECT_FALSE(shown.row("Strength")->isEnabled());
    // WDR2 has no visible Reset button.
    EXPECT_FALSE(buttonOf(shown.page, "Reset")->isVisible());
}

TEST(Wdr3Page, ResetAsksTheBoardAndRereads)
{
    WdrPage shown(Wdr3);
    userType(shown.row("Strength"), "99");
    shown.board.requestsClear();
    userClick(buttonOf(shown.page, "Reset"));
    // Reset sends the reset and then re-reads the enable state and the record, so Strength returns
    // from 99 to the board's 50.
    EXPECT_EQ(shown.board.functions(), (std::vector<std::string>{"rest::Wdr::reset(...)", "rest::Wdr::enableGet(...)",
                                                                 "rest::Wdr::configGet(...)"}));
    EXPECT_EQ(shown.row("Strength")->value(), 50.0) << "the board's value after its reset";
}

class WdrTables : public ::testing::TestWithParam<Page> {};

TEST_P(WdrTables, AcceptingTheEditorSendsTheTableAndCancellingSendsNothing)
{
    WdrPage shown(GetParam());
    userChoose(shown.mode(), "Auto");
    {
        // Each watcher is scoped to its block, so accepting applies to the first click only and
        // rejecting to the second.
        ModalWatcher modals;
        modals.then(ModalWatcher::accept());
        shown.board.requestsClear();
        userClick(buttonOf(shown.page, "Edit Auto Algorithm Table"));
        ASSERT_EQ(shown.board.functions(),
                  (std::vector<std::string>{"rest::Wdr::tableGet(...)", "rest::Wdr::tableSet(...)"}));
        // The table write must name the page's generation and carry the table's rows.
        EXPECT_EQ(shown.board.requests()[1]["generation"].asInt(), GetParam().generation);
        EXPECT_TRUE(shown.board.requests()[1]["table"].isMember("rows"));
        EXPECT_EQ(modals.seen().at(0).title, "Auto Algorithm Table Editor");
    }
    {
        ModalWatcher modals;
        modals.then(ModalWatcher::reject());
        shown.board.requestsClear();
        userClick(buttonOf(shown.page, "Edit Auto Algorithm Table"));
        // Cancelling still reads the table but writes nothing.
        EXPECT_EQ(shown.board.functions(), std::vector<std::string>{"rest::Wdr::tableGet(...)"});
    }
}

TEST_P(WdrTables, ApplyingAnUntouchedTableSendsTheBoardsNumbersUnchanged)
{
    // Seven significant digits on purpose: formatting them with six would send 1.23457e+06 and
    // 0.123457.
    Json::Value jTable;
    jTable["columns"].append("gain");
    jTable["columns"].append("strength");
    Json::Value jRow(Json::arrayValue);
    jRow.append(1234567);
    jRow.append(0.1234567);
    jTable["rows"].append(jRow);
    WdrPage shown(GetParam());
    // Stored on the board before the editor opens, so the editor reads this table.
    rest::Wdr().tableSet(jTable, rest::Wdr::Generation(GetParam().generation));
    userChoose(shown.mode(), "Auto");

    ModalWatcher modals;
    modals.then(ModalWatcher::accept());
    shown.board.requestsClear();
    userClick(buttonOf(shown.page, "Edit Auto Algorithm Table"));
    const std::vector<Json::Value> sets = requestsOf(shown.board, "rest::Wdr::tableSet(...)");
    ASSERT_EQ(sets.size(), 1u);
    const Json::Value jSent = sets[0]["table"]["rows"][0];
    ASSERT_EQ(jSent.size(), 2u);
    // Exact equality, with no tolerance, so any rounding on the way through the editor fails.
    EXPECT_EQ(jSent[0].asDouble(), 1234567.0);
    EXPECT_EQ(jSent[1].asDouble(), 0.1234567);
}

INSTANTIATE_TEST_SUITE_P(Tone, WdrTables, ::testing::Values(Wdr3, Wdr4, Wdr5),
                         [](const auto& info) { return info.param.led.toStdString(); });

}  // namespace
}  // namespace lumidesk::test
