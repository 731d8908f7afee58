// The five tabs of the "Demosaicing 2" page: every control on its field of
// the record, as the board gives it and as an edit sends it.

#include "demosaic2-board.h"
#include "widget-shot.h"

#include "control/slider-spin-widget.h"
#include "main-window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>

#include <algorithm>
#include <functional>
#include <ostream>
#include <type_traits>

namespace lumidesk::test::demosaic2 {
namespace {

// A field of the second generation's record, as a number.
struct Field {
    // Reads the field through the same accessor that set uses; the const_cast only lets that one
    // non-const lambda serve a const record, and the value comes back as a double so every row and
    // flag can be compared the same way.
    std::function<double(const Config&)> get;
    std::function<void(Config&, double)> set;
};

// Turns an accessor that returns a reference to one V2 field into a get/set pair over the whole
// record, so each table entry names its field once; for example set(config, 4095.0) on a uint16_t
// field stores 4095, and set(config, 0.0) on a bool flag stores false.
template <typename Access>
Field at(Access access)
{
    return {[access](const Config& config) { return double(access(const_cast<Config&>(config).v2)); },
            [access](Config& config, double value) {
                auto& field = access(config.v2);
                // decltype of the reference is T&, so the reference is stripped to convert the
                // double to the field's own type before it is stored.
                field = std::remove_reference_t<decltype(field)>(value);
            }};
}

// A slider row of a tab: where a user finds it, its range, its field.
struct RowCase {
    // Used both as the scoped trace and as the generated test name, so it must hold only letters,
    // digits and underscores, as gtest requires of parameter names.
    const char* name;
    int tab;
    const char* group;  // "": directly on the tab
    const char* label;
    // Compared exactly with the spin box's minimum and maximum, and used to clamp the field's
    // value into the shown one.
    double min;
    double max;
    Field field;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes, std::function
// members included.
void PrintTo(const RowCase& rowCase, std::ostream* pStream)
{
    *pStream << rowCase.name;
}

// Rows are found by tab, group title and label, so labels repeated across groups ("Black", "T1",
// "Min") stay apart; the ranges are not all zero-based, as the DePurple threshold starts at 8,
// which is why boardRecord's 5 shows as 8.
const RowCase rowCases[] = {
    {"GlobalDirectionMin", Global, "Interplation Direction Threshold", "Min", 0, 4095,
     at([](V2& r) -> auto& { return r.interplationDirectionThreshold.min; })},
    {"GlobalDirectionMax", Global, "Interplation Direction Threshold", "Max", 0, 4095,
     at([](V2& r) -> auto& { return r.interplationDirectionThreshold.max; })},
    {"GlobalThreshold", Global, "", "Threshold", 0, 255, at([](V2& r) -> auto& { return r.threshold; })},
    {"GlobalDenoiseStrength", Global, "", "Denoise Strength", 0, 32,
     at([](V2& r) -> auto& { return r.denoiseStrength; })},
    {"GlobalSharpenSize", Global, "", "Sharpen Size", 0, 16, at([](V2& r) -> auto& { return r.sharpenSize; })},

    {"DeMoireArea", DeMoire, "", "Area Threshold", 0, 32, at([](V2& r) -> auto& { return r.deMoire.areaThreshold; })},
    {"DeMoireSaturation", DeMoire, "", "Saturation Shrink", 0, 32,
     at([](V2& r) -> auto& { return r.deMoire.saturationShrink; })},
    {"DeMoireThresholdR1", DeMoire, "Threshold", "R1", 0, 256,
     at([](V2& r) -> auto& { return r.deMoire.threshold.r1; })},
    {"DeMoireThresholdR2", DeMoire, "Threshold", "R2", 0, 256,
     at([](V2& r) -> auto& { return r.deMoire.threshold.r2; })},
    {"DeMoireThresholdT1", DeMoire, "Threshold", "T1", 0, 255,
     at([](V2& r) -> auto& { return r.deMoire.threshold.t1; })},
    {"DeMoireThresholdT2Shift", DeMoire, "Threshold", "T2 Shift", 0, 8,
     at([](V2& r) -> auto& { return r.deMoire.threshold.t2Shift; })},
    {"DeMoireEdgeR1", DeMoire, "Edge", "R1", 0, 256, at([](V2& r) -> auto& { return r.deMoire.edge.r1; })},
    {"DeMoireEdgeR2", DeMoire, "Edge", "R2", 0, 256, at([](V2& r) -> auto& { return r.deMoire.edge.r2; })},
    {"DeMoireEdgeT1", DeMoire, "Edge", "T1", 0, 511, at([](V2& r) -> auto& { return r.deMoire.edge.t1; })},
    {"DeMoireEdgeT2Shift", DeMoire, "Edge", "T2 Shift", 0, 9,
     at([](V2& r) -> auto& { return r.deMoire.edge.t2Shift; })},

    {"DePurpleSaturation", DePurple, "", "Saturation Shrink", 0, 8,
     at([](V2& r) -> auto& { return r.dePurple.saturationShrink; })},
    {"DePurpleThreshold", DePurple, "", "Threshold", 8, 255, at([](V2& r) -> auto& { return r.dePurple.threshold; })},

    {"ClipBlack", Sharppen, "Clip", "Black", 0, 2047, at([](V2& r) -> auto& { return r.sharpen.clip.black; })},
    {"ClipWhite", Sharppen, "Clip", "White", 0, 2047, at([](V2& r) -> auto& { return r.sharpen.clip.white; })},
    {"FactorBlack", Sharppen, "Factor", "Black", 0, 511, at([](V2& r) -> auto& { return r.sharpen.factor.black; })},
    {"FactorWhite", Sharppen, "Factor", "White", 0, 511, at([](V2& r) -> auto& { return r.sharpen.factor.white; })},
    {"RatioR1", Sharppen, "Ratio", "R1", 0, 256, at([](V2& r) -> auto& { return r.sharpen.ratio.r1; })},
    {"RatioR2", Sharppen, "Ratio", "R2", 0, 256, at([](V2& r) -> auto& { return r.sharpen.ratio.r2; })},
    {"RatioR3", Sharppen, "Ratio", "R3", 0, 256, at([](V2& r) -> auto& { return r.sharpen.ratio.r3; })},
    {"Filter00", Sharppen, "Filter", "00", 0, 34, at([](V2& r) -> auto& { return r.sharpenFilter._00; })},
    {"Filter01", Sharppen, "Filter", "01", 0, 34, at([](V2& r) -> auto& { return r.sharpenFilter._01; })},
    {"Filter02", Sharppen, "Filter", "02", 0, 34, at([](V2& r) -> auto& { return r.sharpenFilter._02; })},
    {"Filter10", Sharppen, "Filter", "10", 0, 34, at([](V2& r) -> auto& { return r.sharpenFilter._10; })},
    {"Filter11", Sharppen, "Filter", "11", 0, 34, at([](V2& r) -> auto& { return r.sharpenFilter._11; })},
    {"Filter12", Sharppen, "Filter", "12", 0, 34, at([](V2& r) -> auto& { return r.sharpenFilter._12; })},
    {"Filter20", Sharppen, "Filter", "20", 0, 34, at([](V2& r) -> auto& { return r.sharpenFilter._20; })},
    {"Filter21", Sharppen, "Filter", "21", 0, 34, at([](V2& r) -> auto& { return r.sharpenFilter._21; })},
    {"Filter22", Sharppen, "Filter", "22", 0, 34, at([](V2& r) -> auto& { return r.sharpenFilter._22; })},
    {"LineRatioR1", Sharppen, "Sharpen Line", "Ratio R1", 0, 256,
     at([](V2& r) -> auto& { return r.sharpenLine.ratio.r1; })},
    {"LineRatioR2", Sharppen, "Sharpen Line", "Ratio R2", 0, 256,
     at([](V2& r) -> auto& { return r.sharpenLine.ratio.r2; })},
    {"LineShift1", Sharppen, "Sharpen Line", "Shift 1", 0, 10, at([](V2& r) -> auto& { return r.sharpenLine.shift1; })},
    {"LineStrength", Sharppen, "Sharpen Line", "strength", 0, 4095,
     at([](V2& r) -> auto& { return r.sharpenLine.strength; })},
    {"LineT1", Sharppen, "Sharpen Line", "T1", 0, 2047, at([](V2& r) -> auto& { return r.sharpenLine.t1; })},
    {"ThresholdT1", Sharppen, "Threshold", "T1", 0, 2047, at([](V2& r) -> auto& { return r.sharpen.threshold.t1; })},
    {"ThresholdT2Shift", Sharppen, "Threshold", "T2 Shift", 0, 11,
     at([](V2& r) -> auto& { return r.sharpen.threshold.t2Shift; })},
    {"ThresholdT3", Sharppen, "Threshold", "T3", 0, 2047, at([](V2& r) -> auto& { return r.sharpen.threshold.t3; })},
    {"ThresholdT4Shift", Sharppen, "Threshold", "T4 Shift", 0, 11,
     at([](V2& r) -> auto& { return r.sharpen.threshold.t4Shift; })},

    {"SkinCbMin", Skin, "Cb", "Min", 0, 4095, at([](V2& r) -> auto& { return r.skin.cbThreshold.min2047; })},
    {"SkinCbMax", Skin, "Cb", "Max", 0, 4095, at([](V2& r) -> auto& { return r.skin.cbThreshold.max2047; })},
    {"SkinCrMin", Skin, "Cr", "Min", 0, 4095, at([](V2& r) -> auto& { return r.skin.crThreshold.min2047; })},
    {"SkinCrMax", Skin, "Cr", "Max", 0, 4095, at([](V2& r) -> auto& { return r.skin.crThreshold.max2047; })},
    {"SkinYMin", Skin, "Y", "Min", 0, 4095, at([](V2& r) -> auto& { return r.skin.yThreshold.min2047; })},
    {"SkinYMax", Skin, "Y", "Max", 0, 4095, at([](V2& r) -> auto& { return r.skin.yThreshold.max2047; })},
};

// A check box of a tab and its flag.
struct CheckCase {
    const char* name;
    int tab;
    const char* group;
    const char* label;
    Field field;
};

void PrintTo(const CheckCase& checkCase, std::ostream* pStream)
{
    *pStream << checkCase.name;
}

// One entry per flag that a check box shows; set writes exactly 0 or 1, so a flag the board held
// as another byte goes back as a plain 0 or 1 once clicked.
const CheckCase checkCases[] = {
    {"DeMoire", DeMoire, "", "DeMoire", at([](V2& r) -> auto& { return r.deMoire.isEnable; })},
    {"DePurple", DePurple, "", "Enable DePurple", at([](V2& r) -> auto& { return r.dePurple.isEnable; })},
    {"Sharpen", Sharppen, "", "Enable Sharpen", at([](V2& r) -> auto& { return r.sharpen.isEnable; })},
    {"SharpenLine", Sharppen, "Sharpen Line", "Enable Sharpen Line",
     at([](V2& r) -> auto& { return r.sharpenLine.isEnable; })},
    {"Skin", Skin, "", "Enable Skin", at([](V2& r) -> auto& { return r.skin.isEnable; })},
};

// Where a user finds a control: in its group box, or directly on its tab.
QWidget& placeOf(DeMosaic2Widget& page, int tab, const char* group)
{
    // The widget behind the tab index, which is the search root when the control sits directly on
    // the tab.
    QWidget& root = *page.pTabWidget->widget(tab);
    return *group == '\0' ? root : *groupOf(root, group);
}

// Looks the row up by its label inside its group box, so two rows both labelled "R1" under
// "Threshold" and "Edge" resolve to different widgets.
SliderSpinWidget* rowOf(DeMosaic2Widget& page, const RowCase& rowCase)
{
    return sliderRow(placeOf(page, rowCase.tab, rowCase.group), rowCase.label);
}

QCheckBox* checkOf(DeMosaic2Widget& page, const CheckCase& checkCase)
{
    return controlOf<QCheckBox>(placeOf(page, checkCase.tab, checkCase.group), checkCase.label);
}

// The row's spin box carries the range and decimals checked below; findChild returns the first
// QDoubleSpinBox under the row.
QDoubleSpinBox* spinOf(SliderSpinWidget* pRow)
{
    return pRow->findChild<QDoubleSpinBox*>();
}

using DeMosaic2TabsTest = DeMosaic2Test;

// Every row has its range and no decimals, and shows its field of the
// board's record, clamped into the range (the DePurple threshold of 5 as 8,
// a clip of 3000 as 2047); every check box shows its flag. Showing the
// tabs sends nothing.
TEST_F(DeMosaic2TabsTest, EveryControlShowsItsFieldWithinItsRange)
{
    DeMosaic2Widget& page = show();
    const Config record = boardRecord();
    for (const RowCase& rowCase : rowCases) {
        SCOPED_TRACE(rowCase.name);
        // Each tab is selected before its rows are read, because a hidden tab keeps its old values
        // until it is shown.
        tabClick(page, rowCase.tab);
        QDoubleSpinBox* pSpin = spinOf(rowOf(page, rowCase));
        EXPECT_EQ(pSpin->minimum(), rowCase.min);
        EXPECT_EQ(pSpin->maximum(), rowCase.max);
        EXPECT_EQ(pSpin->decimals(), 0);
        // The shown value is the board's value clamped: DePurpleThreshold 5 shows 8, ClipWhite
        // 3000 shows 2047, GlobalSharpenSize 13 stays 13.
        EXPECT_EQ(pSpin->value(), std::clamp(rowCase.field.get(record), rowCase.min, rowCase.max));
    }
    for (const CheckCase& checkCase : checkCases) {
        SCOPED_TRACE(checkCase.name);
        tabClick(page, checkCase.tab);
        // Any nonzero flag is expected as a ticked box.
        EXPECT_EQ(checkOf(page, checkCase)->isChecked(), checkCase.field.get(record) != 0.0);
    }
    // show() cleared the requests, so all the tab clicks and reads above must have sent nothing.
    EXPECT_TRUE(board.requests().empty());
}

class RowEditTest : public DeMosaic2Test, public ::testing::WithParamInterface<RowCase> {};

// Typing a value into a row sends the whole record once, the board's record
// with only that field changed: the values other rows show clamped, the
// mode no item stands for and the fields no tab shows go back as they came.
TEST_P(RowEditTest, TypingSendsTheBoardsRecordWithOnlyThatFieldChanged)
{
    const RowCase& rowCase = GetParam();
    DeMosaic2Widget& page = show();
    tabClick(page, rowCase.tab);
    EXPECT_TRUE(board.requests().empty()) << "switching tabs sends nothing";
    SliderSpinWidget* pRow = rowOf(page, rowCase);
    // Types the row's max unless it already shows it, then its min, so the typed value always
    // differs: GlobalThreshold shows 12 and gets 255, ClipWhite shows 2047 (clamped) and gets 0.
    const double typed = pRow->value() == rowCase.max ? rowCase.min : rowCase.max;

    userType(pRow, QString::number(typed));

    // Built from boardRecord, not from what the rows show, so a clamped value such as clip.white
    // 3000 must still go out as 3000 when another row is edited.
    Config expected = boardRecord();
    rowCase.field.set(expected, typed);
    // sameBytes compares the whole union, so the bypass byte 2, shift2 77, the cac block and
    // padding must come back untouched.
    EXPECT_TRUE(sameBytes(onlySend(board), expected));
    EXPECT_TRUE(sameBytes(page.config, expected)) << "the page keeps the edit";
}

INSTANTIATE_TEST_SUITE_P(Rows, RowEditTest, ::testing::ValuesIn(rowCases),
                         [](const auto& info) { return std::string(info.param.name); });

class CheckEditTest : public DeMosaic2Test, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckEditTest, ClickingSendsTheFlagTurnedAndNothingElse)
{
    const CheckCase& checkCase = GetParam();
    DeMosaic2Widget& page = show();
    tabClick(page, checkCase.tab);
    // Drops anything the tab switch could have sent, so onlySend sees only the click's request.
    board.requestsClear();

    userClick(checkOf(page, checkCase));

    Config expected = boardRecord();
    // Toggles the expected flag: a set flag such as deMoire.isEnable becomes 0, a clear one such
    // as sharpen.isEnable becomes 1.
    checkCase.field.set(expected, checkCase.field.get(expected) == 0.0 ? 1.0 : 0.0);
    EXPECT_TRUE(sameBytes(onlySend(board), expected));
}

INSTANTIATE_TEST_SUITE_P(Checks, CheckEditTest, ::testing::ValuesIn(checkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeMosaic2TabsTest, SlidingARowSendsWhatItNowShows)
{
    DeMosaic2Widget& page = show();
    tabClick(page, Skin);
    SliderSpinWidget* pRow = page.pDeMosaic2PageSkin->pSliderSpinWidgetCrMin;
    const double before = pRow->value();
    // The slider moves by whatever userSlide does; the assert below makes sure it moved, and the
    // expected value is taken from what the row now shows.
    userSlide(pRow);
    ASSERT_NE(pRow->value(), before);
    Config expected = boardRecord();
    // The Cr row's field is a uint16_t, so the shown double is converted to it the way the page
    // stores it.
    expected.v2.skin.crThreshold.min2047 = uint16_t(pRow->value());
    EXPECT_TRUE(sameBytes(onlySend(board), expected));
}

TEST_F(DeMosaic2TabsTest, TypingWithoutFinishingSendsNothing)
{
    DeMosaic2Widget& page = show();
    // Global is the current tab after show(), so no tab click is needed to reach Sharpen Size.
    QDoubleSpinBox* pSpin = spinOf(page.pDeMosaic2PageGlobal->pSliderSpinWidgetSharpenSize);
    pSpin->setFocus();
    // Only keystrokes reach the spin box: no Enter and no focus change, so the edit is never
    // finished.
    QTest::keyClicks(pSpin, "1");
    EXPECT_TRUE(board.requests().empty());
}

// Each pick sends its mode, one request each, and nothing else changes.
TEST_F(DeMosaic2TabsTest, EachCbCrModeItemSendsItsMode)
{
    DeMosaic2Widget& page = show();
    tabClick(page, DePurple);
    // Finding the box by its label and matching it to the page's member ties the visible label to
    // the control the page reads.
    QComboBox* pBox = beside<QComboBox>(*page.pDeMosaic2PageDePurple, "Cb Cr Mode");
    ASSERT_EQ(pBox, page.pDeMosaic2PageDePurple->pComboBoxCbCrMode);
    EXPECT_EQ(pBox->currentText(), "Off") << "mode 9 has no item";
    Config expected = boardRecord();
    // "Off" comes last because the box already shows it; picking it first would not change the
    // selection.
    const std::pair<const char*, int> picks[] = {{"Red", 1}, {"Blue", 2}, {"Red & Blue", 3}, {"Off", 0}};
    for (const auto& [text, mode] : picks) {
        SCOPED_TRACE(text);
        board.requestsClear();
        userChoose(pBox, text);
        // The previous pick's mode is overwritten, so each expected record differs from
        // boardRecord in the mode alone, and the last one sends 0 in place of the board's 9.
        expected.v2.dePurple.cbCrMode = V2::DePurple::CbCrMode(mode);
        EXPECT_TRUE(sameBytes(onlySend(board), expected));
    }
}

TEST_F(DeMosaic2TabsTest, TheBoardsModeShowsItsItemAndAnyOtherOff)
{
    DeMosaic2Widget& page = show();
    tabClick(page, DePurple);
    QComboBox* pBox = page.pDeMosaic2PageDePurple->pComboBoxCbCrMode;
    // 4 and -1 have no item, like 9, and must show "Off".
    const std::pair<int, const char*> modes[] = {{2, "Blue"}, {0, "Off"}, {3, "Red & Blue"},
                                                 {1, "Red"},  {4, "Off"}, {-1, "Off"}};
    for (const auto& [mode, text] : modes) {
        SCOPED_TRACE(mode);
        Config record = boardRecord();
        record.v2.dePurple.cbCrMode = V2::DePurple::CbCrMode(mode);
        // The module stays off so the page is not locked between rounds.
        boardSet(record, false);
        board.requestsClear();
        board.refreshStatus();
        EXPECT_EQ(pBox->currentText(), text);
        EXPECT_TRUE(onlyReads(board));
        // The kept record holds the raw mode, even 4 or -1, so a later send carries it back
        // unchanged.
        EXPECT_EQ(page.config.v2.dePurple.cbCrMode, mode);
    }
}

// The board's own record, as the simulated board starts with it, fits every
// row as it is: nothing is shown clamped.
TEST_F(DeMosaic2TabsTest, TheSimulatedBoardsRecordFitsEveryRow)
{
    // Puts the simulated board back to its own record before show() reads it.
    rest::DeMosaic().reset(rest::DeMosaic::V2);
    DeMosaic2Widget& page = show();
    for (const RowCase& rowCase : rowCases) {
        SCOPED_TRACE(rowCase.name);
        tabClick(page, rowCase.tab);
        const double value = rowCase.field.get(page.config);
        EXPECT_GT(value, rowCase.min) << "a value a tuned board would hold";
        EXPECT_LT(value, rowCase.max);
        // The row shows the field unchanged, so no value of the board's own record was clamped.
        EXPECT_EQ(rowOf(page, rowCase)->value(), value);
    }
    EXPECT_EQ(page.pDeMosaic2PageDePurple->pComboBoxCbCrMode->currentText(), "Red & Blue");
}

TEST_F(DeMosaic2TabsTest, EachTabRendersInsideTheSmallestWindow)
{
    rest::DeMosaic().reset(rest::DeMosaic::V2);
    DeMosaic2Widget& page = show();
    for (int tab = 0; tab < page.pTabWidget->count(); ++tab) {
        tabClick(page, tab);
        // One image per tab, named after its title in lower case, e.g. "demosaic2-sharppen".
        const QImage image = shootSmallest(board, "demosaic2-" + page.pTabWidget->tabText(tab).toLower());
        EXPECT_TRUE(showsContent(image)) << tab;
    }
}

}  // namespace
}  // namespace lumidesk::test::demosaic2
