// The "High Dynamic Range 2" page and its four tabs.

#include "hdr-board.h"
#include "read-check.h"
#include "user-actions.h"
#include "widget-shot.h"

#include "control/slider-spin-widget.h"
#include "main-window.h"
#include "module/hdr2-page-deghost.h"
#include "module/hdr2-page-dpf.h"
#include "module/hdr2-page-hdr.h"
#include "module/hdr2-page-trans-range.h"
#include "module/hdr2-widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

#include <ostream>

namespace lumidesk::test {
namespace {

using namespace hdr;
using V2 = rest::Hdr::Config::V2;

const QString PageName = "High Dynamic Range 2";

// A board record with values the controls cannot show as they are: clamped
// (a black level of 5000, a zero ratio, a zero gain), rounded (ratios and
// transition ranges with more digits than the boxes) or matching no item.
rest::Hdr::Config boardRecord()
{
    // zeroConfig() gives every field not set below, including the other union members, the
    // helper's value; edit checks compare all bytes.
    rest::Hdr::Config config = zeroConfig();
    V2& v2 = config.v2;
    // Bypass 3 matches no item. Stitching 3 shows "Linear-Nonlinear-Combine", and base frame 1
    // shows "long", as the first test checks.
    v2.bypass_select = 3;
    v2.stitching_mode = 3;
    v2.base_frame = 1;
    // 16.125 shows as 16.13 in a two-decimal box. The zero ratio[1] shows the low end 1.0, yet
    // edits elsewhere must still send 0.
    v2.ratio[0] = 16.125f;
    v2.ratio[1] = 0.0f;
    for (int i = 0; i < 4; ++i) {
        // trans_range[i][0] is 0.123456 × (i + 1). For i = 3 that gives 0.493824, which the Trans
        // Range tab shows as 0.49.
        v2.trans_range[i][0] = 0.123456f * float(i + 1);
        v2.trans_range[i][1] = 1.5f;
        // bls_long values from 5000 up are shown clamped, at 4095 for bls_long[0]. bls_short[3]
        // reads 67 and bls_very_short[1] reads 33.
        v2.bls_long[i] = 5000 + i;
        v2.bls_short[i] = 64 + i;
        v2.bls_very_short[i] = 32 + i;
    }
    v2.extend_bit[0] = 4.0f;
    // 2.333 shows as 2.33.
    v2.extend_bit[1] = 2.333f;
    // 300 shows clamped at 255. color_weight[1] = 77 is the value later tests read to tell whether
    // the Hdr2 tab changed.
    v2.color_weight[0] = 300;
    v2.color_weight[1] = 77;
    v2.color_weight[2] = 12;
    v2.dpf.dpf_enable = true;
    // A zero gain and a gradient with three decimals, which the Dpf tab cannot show as they are.
    v2.dpf.gain = 0.0f;
    v2.dpf.gradient = 0.251f;
    v2.dpf.offset = 8.0f;
    v2.dpf.min = 16.0f;
    v2.dpf.div = 64.0f;
    v2.dpf.sigma_g = 4.0f;
    v2.dpf.sigma_rb = 6.0f;
    for (uint32_t i = 0; i < 17; ++i) {
        // noise_curve[i] is 300 × i, from 0 up to 4800 at index 16.
        v2.dpf.noise_curve[i] = 300 * i;
    }
    v2.deghost.motion_enable[0] = true;
    v2.deghost.motion_weight[0] = 2000;
    v2.deghost.motion_weight[1] = 512;
    v2.deghost.motion_weight_short = 100;
    v2.deghost.motion_sat_threshold = 4096;
    v2.deghost.motion_weight_update_threshold = 50;
    for (uint32_t i = 0; i < 4; ++i) {
        v2.deghost.motion_lower_threshold_ls[i] = 100 + i;
        v2.deghost.motion_upper_threshold_ls[i] = 9000 + i;
        v2.deghost.dark_upper_threshold_lsvs[i] = 400 + i;
    }
    // The union's tail behind the V2 member travels as the board gave it.
    reinterpret_cast<unsigned char*>(&config)[374] = 0xa5;
    return config;
}

class Hdr2WidgetTest : public HdrPageTest<Hdr2Widget> {
protected:
    Hdr2WidgetTest()
        : HdrPageTest(PageName, boardRecord())
    {
    }

    // Makes tab `index` current as a user does, with a click on its title.
    static void tabClick(Hdr2Widget& page, int index)
    {
        // Clicks the centre of the tab's title rectangle, so the tab changes through the tab bar
        // as it does for a user.
        QTabBar* pBar = page.pTabWidget->tabBar();
        QTest::mouseClick(pBar, Qt::LeftButton, Qt::NoModifier, pBar->tabRect(index).center());
        // A fatal failure here returns only from tabClick; the calling test keeps running.
        ASSERT_EQ(page.pTabWidget->currentIndex(), index);
    }
};

// A record unlike boardRecord() in every value the tabs show.
rest::Hdr::Config otherRecord()
{
    // Besides differing in every shared value, otherRecord() sets motion_enable[1] and all eight
    // deghost threshold arrays, several of which boardRecord() leaves at zeroConfig()'s values.
    rest::Hdr::Config config = zeroConfig();
    V2& v2 = config.v2;
    v2.bypass_select = 1;
    v2.stitching_mode = 1;
    v2.base_frame = 0;
    v2.ratio[0] = 8.0f;
    v2.ratio[1] = 4.0f;
    for (int i = 0; i < 4; ++i) {
        v2.trans_range[i][0] = 0.4f + 0.1f * float(i);
        v2.trans_range[i][1] = 0.75f;
        v2.bls_long[i] = 200 + i;
        v2.bls_short[i] = 100 + i;
        v2.bls_very_short[i] = 50 + i;
    }
    v2.extend_bit[0] = 1.0f;
    v2.extend_bit[1] = 3.0f;
    v2.color_weight[0] = 100;
    v2.color_weight[1] = 50;
    v2.color_weight[2] = 25;
    v2.dpf.dpf_enable = false;
    v2.dpf.gain = 2.0f;
    v2.dpf.gradient = 0.5f;
    v2.dpf.offset = 4.0f;
    v2.dpf.min = 8.0f;
    v2.dpf.div = 32.0f;
    v2.dpf.sigma_g = 2.0f;
    v2.dpf.sigma_rb = 3.0f;
    for (uint32_t i = 0; i < 17; ++i) {
        v2.dpf.noise_curve[i] = 200 * i + 7;
    }
    v2.deghost.motion_enable[0] = false;
    v2.deghost.motion_enable[1] = true;
    v2.deghost.motion_weight[0] = 1000;
    v2.deghost.motion_weight[1] = 256;
    v2.deghost.motion_weight_short = 50;
    v2.deghost.motion_sat_threshold = 2048;
    v2.deghost.motion_weight_update_threshold = 25;
    for (uint32_t i = 0; i < 4; ++i) {
        v2.deghost.motion_lower_threshold_ls[i] = 200 + i;
        v2.deghost.motion_upper_threshold_ls[i] = 3000 + i;
        v2.deghost.motion_lower_threshold_lsvs[i] = 300 + i;
        v2.deghost.motion_upper_threshold_lsvs[i] = 7000 + i;
        v2.deghost.dark_lower_threshold_ls[i] = 10 + i;
        v2.deghost.dark_upper_threshold_ls[i] = 600 + i;
        v2.deghost.dark_lower_threshold_lsvs[i] = 20 + i;
        v2.deghost.dark_upper_threshold_lsvs[i] = 500 + i;
    }
    return config;
}

TEST_F(Hdr2WidgetTest, AReadThatChangesEveryControlOfTheTabInViewSendsNothingBack)
{
    Hdr2Widget& page = show();
    board.refreshStatus();
    // "Native Hdr" is the user's; each tab in turn, the board's record
    // going back and forth between the two.
    for (int tab = 0; tab < page.pTabWidget->count(); ++tab) {
        SCOPED_TRACE(page.pTabWidget->tabText(tab).toStdString());
        tabClick(page, tab);
        // Even tabs read otherRecord() and odd tabs boardRecord(). With four tabs the reads go to
        // other, board, other, board, so each read differs from what the previous one left.
        const rest::Hdr::Config next = tab % 2 == 0 ? otherRecord() : boardRecord();
        // next is captured by value, so the lambda keeps its own copy of the record after this
        // loop step ends.
        EXPECT_TRUE(readChangesOnlyTheScreen(board, page, [this, next] { boardHolds(board, next); },
                                             ReadCheck().keeping({"Native Hdr"})));
    }
}

TEST_F(Hdr2WidgetTest, ShowingReadsTheRecordAndFillsTheFirstTab)
{
    windowShow(board);
    Hdr2Widget& page = board.showPage<Hdr2Widget>(pageName);
    const std::vector<Json::Value> requests = board.requests();
    ASSERT_FALSE(requests.empty());
    // This page's reads are checked by the request's function name. Each must be configGet with
    // generation 2.
    for (const Json::Value& request : requests) {
        EXPECT_EQ(request["function"].asString(), "rest::Hdr::configGet(...)") << "a read sends nothing back";
        EXPECT_EQ(request["generation"].asInt(), 2);
    }
    EXPECT_EQ(page.objectName(), PageName);
    EXPECT_EQ(page.pTabWidget->currentIndex(), 0);
    QStringList titles;
    for (int i = 0; i < page.pTabWidget->count(); ++i) {
        titles << page.pTabWidget->tabText(i);
    }
    // Tab indices follow this order: 0 Hdr2, 1 Trans Range, 2 Dpf, 3 Deghost. EditCase::tab and
    // tabClick use them.
    EXPECT_EQ(titles, QStringList({"Hdr2", "Trans Range", "Dpf", "Deghost"}));

    // Only the first tab's controls are checked here, as it is the current one after show().
    Hdr2PageHdr& tab = *page.pHdr2PageHdr;
    EXPECT_EQ(tab.pComboBoxBypassSelect->currentIndex(), -1) << "bypass 3 matches no item";
    EXPECT_EQ(tab.pComboBoxStitching->currentText(), "Linear-Nonlinear-Combine");
    EXPECT_EQ(tab.pComboBoxBaseFrame->currentText(), "long");
    EXPECT_DOUBLE_EQ(tab.pDoubleSpinBoxRatio1->value(), 16.13);
    EXPECT_DOUBLE_EQ(tab.pDoubleSpinBoxRatio2->value(), 1.0) << "a zero ratio shows the low end";
    EXPECT_DOUBLE_EQ(tab.pDoubleSpinBoxExtendBit2->value(), 2.33);
    EXPECT_DOUBLE_EQ(tab.pDoubleSpinBoxColorWeight1->value(), 255);
    EXPECT_DOUBLE_EQ(tab.pDoubleSpinBoxColorWeight2->value(), 77);
    EXPECT_DOUBLE_EQ(tab.pDoubleSpinBlsLong0->value(), 4095);
    EXPECT_DOUBLE_EQ(tab.pDoubleSpinBlsShort3->value(), 67);
    EXPECT_DOUBLE_EQ(tab.pDoubleSpinBlsVs1->value(), 33);
    // With keyboard tracking off, the spin box emits no value change while the user types, only
    // when editing finishes.
    EXPECT_FALSE(page.pHdr2PageHdr->pDoubleSpinBoxRatio1->keyboardTracking());
    board.refreshStatus();
    EXPECT_TRUE(board.led()->toolTip().isEmpty()) << "V2 has no module switch to show";
}

// One user edit of each kind of control, on every tab: exactly one send of
// the whole union, equal to the board's record but for the edited field.
struct EditCase {
    const char* name;
    // Index of the tab to open before the edit; tab 0 is already current after show(), so it needs
    // no click.
    int tab;
    std::function<void(Hdr2Widget&)> edit;
    // Applied to a copy of boardRecord()'s V2 part; the single send and the page's kept record
    // must both equal the result.
    std::function<void(V2&)> expect;
};

// Test names and messages show the case's name.
void PrintTo(const EditCase& editCase, std::ostream* pStream)
{
    *pStream << editCase.name;
}

// Each entry becomes one named test. Boxes map to fields as follows: ExtendBit1 writes
// extend_bit[0], ColorWeight3 writes color_weight[2], Tr21 writes trans_range[2][1], and BlsVs3
// writes bls_very_short[3]. Combo items map as follows: "Linear" sends 1, "VS" sends 2, "short"
// sends 0, and "true" sets motion_enable[1]. A noise curve entry typed as 100.75 is sent as its
// whole part, 100.
const EditCase editCases[] = {
    {"StitchingCombo", 0, [](Hdr2Widget& p) { userChoose(p.pHdr2PageHdr->pComboBoxStitching, "Linear"); },
     [](V2& r) { r.stitching_mode = 1; }},
    {"BypassCombo", 0, [](Hdr2Widget& p) { userChoose(p.pHdr2PageHdr->pComboBoxBypassSelect, "VS"); },
     [](V2& r) { r.bypass_select = 2; }},
    {"BaseFrameCombo", 0, [](Hdr2Widget& p) { userChoose(p.pHdr2PageHdr->pComboBoxBaseFrame, "short"); },
     [](V2& r) { r.base_frame = 0; }},
    {"Ratio", 0, [](Hdr2Widget& p) { userType(p.pHdr2PageHdr->pDoubleSpinBoxRatio2, "2.5"); },
     [](V2& r) { r.ratio[1] = 2.5f; }},
    {"ExtendBit", 0, [](Hdr2Widget& p) { userType(p.pHdr2PageHdr->pDoubleSpinBoxExtendBit1, "7.25"); },
     [](V2& r) { r.extend_bit[0] = 7.25f; }},
    {"ColorWeight", 0, [](Hdr2Widget& p) { userType(p.pHdr2PageHdr->pDoubleSpinBoxColorWeight3, "200"); },
     [](V2& r) { r.color_weight[2] = 200; }},
    {"BlsVeryShort", 0, [](Hdr2Widget& p) { userType(p.pHdr2PageHdr->pDoubleSpinBlsVs3, "4000"); },
     [](V2& r) { r.bls_very_short[3] = 4000; }},
    {"TransRange", 1, [](Hdr2Widget& p) { userType(p.pHdr2PageTransRange->pDoubleSpinBoxTr21, "0.75"); },
     [](V2& r) { r.trans_range[2][1] = 0.75f; }},
    {"TransRangeStep", 1,
     [](Hdr2Widget& p) {
         QDoubleSpinBox* pBox = p.pHdr2PageTransRange->pDoubleSpinBoxTr30;
         // Focus first so the key press reaches this box.
         pBox->setFocus();
         QTest::keyClick(pBox, Qt::Key_Up);
     },
     // The box shows 0.49 (0.493824 rounded); a step adds 0.1 to what it shows.
     [](V2& r) { r.trans_range[3][0] = 0.59f; }},
    {"DpfEnable", 2, [](Hdr2Widget& p) { userClick(p.pHdr2PageDpf->pCheckBoxDpf); },
     [](V2& r) { r.dpf.dpf_enable = false; }},
    {"DpfSlider", 2, [](Hdr2Widget& p) { userType(p.pHdr2PageDpf->pSliderSpinWidgetDiv, "12.5"); },
     [](V2& r) { r.dpf.div = 12.5f; }},
    {"NoiseCurveWholePart", 2, [](Hdr2Widget& p) { userType(p.pHdr2PageDpf->pDoubleSpinNc[16], "100.75"); },
     [](V2& r) { r.dpf.noise_curve[16] = 100; }},
    {"DeghostCombo", 3, [](Hdr2Widget& p) { userChoose(p.pHdr2PageDeghost->pComboBoxMotionEnableLsvs, "true"); },
     [](V2& r) { r.deghost.motion_enable[1] = true; }},
    {"DeghostWeight", 3, [](Hdr2Widget& p) { userType(p.pHdr2PageDeghost->pDoubleSpinMotionWeight1, "1000"); },
     [](V2& r) { r.deghost.motion_weight[1] = 1000; }},
    {"DeghostSlider", 3,
     [](Hdr2Widget& p) { userType(p.pHdr2PageDeghost->pSliderSpinWidgetMotionWeightUpdateThreshold, "700"); },
     [](V2& r) { r.deghost.motion_weight_update_threshold = 700; }},
    {"DarkThreshold", 3, [](Hdr2Widget& p) { userType(p.pHdr2PageDeghost->pDoubleSpinDarkUtLsvs[3], "2000"); },
     [](V2& r) { r.deghost.dark_upper_threshold_lsvs[3] = 2000; }},
    {"LowerAboveUpper", 3, [](Hdr2Widget& p) { userType(p.pHdr2PageDeghost->pDoubleSpinMotionLtLs[0], "4000"); },
     [](V2& r) { r.deghost.motion_lower_threshold_ls[0] = 4000; }},
};

class Hdr2EditTest : public Hdr2WidgetTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(Hdr2EditTest, AnEditSendsTheBoardsRecordWithOnlyThatFieldChanged)
{
    Hdr2Widget& page = show();
    // Tab 0 is current after show(), so only the other tabs are clicked.
    if (GetParam().tab != 0) {
        tabClick(page, GetParam().tab);
    }
    EXPECT_TRUE(board.requests().empty()) << "switching tabs sends nothing";
    // Clears any earlier requests, so onlySend below sees only what the edit caused.
    board.requestsClear();

    GetParam().edit(page);

    rest::Hdr::Config expected = boardRecord();
    GetParam().expect(expected.v2);
    const rest::Hdr::Config sentConfig = onlySend(board, rest::Hdr::V2);
    EXPECT_TRUE(sameBytes(sentConfig, expected)) << "only the edited field differs from the board's record";
    // page.config is the record the page keeps. After the edit it must equal what was sent, so the
    // next edit builds on it.
    EXPECT_TRUE(sameBytes(page.config, expected)) << "the page keeps the edit";
}

INSTANTIATE_TEST_SUITE_P(Controls, Hdr2EditTest, ::testing::ValuesIn(editCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hdr2WidgetTest, TypingWithoutFinishingSendsNothing)
{
    Hdr2Widget& page = show();
    QDoubleSpinBox* pBox = page.pHdr2PageHdr->pDoubleSpinBoxRatio1;
    pBox->setFocus();
    // This box has keyboard tracking off, as the first test checks, so typing "3" alone must send
    // nothing.
    QTest::keyClicks(pBox, "3");
    EXPECT_TRUE(board.requests().empty());
}

TEST_F(Hdr2WidgetTest, EditsOnOneTabTravelWithTheOthersAndTabsShowTheKeptRecord)
{
    Hdr2Widget& page = show();
    // ColorWeight2 writes color_weight[1], so the kept record now holds 99 there.
    userType(page.pHdr2PageHdr->pDoubleSpinBoxColorWeight2, "99");
    tabClick(page, 3);
    userType(page.pHdr2PageDeghost->pDoubleSpinMotionWeight0, "10");
    rest::Hdr::Config expected = boardRecord();
    expected.v2.color_weight[1] = 99;
    expected.v2.deghost.motion_weight[0] = 10;
    const std::vector<Json::Value> requests = board.requests();
    // Two sends and no read between them. The second send carries both edits, so an edit made on
    // one tab travels with edits from another.
    ASSERT_EQ(requestIds(board), std::vector<int>({ConfigSet, ConfigSet})) << "no read for a tab switch";
    EXPECT_TRUE(sameBytes(sent(requests[1]), expected));

    tabClick(page, 0);
    // Back on the first tab, the box shows 99 from the kept record, and the request count stays at
    // 2.
    EXPECT_DOUBLE_EQ(page.pHdr2PageHdr->pDoubleSpinBoxColorWeight2->value(), 99);
    EXPECT_EQ(requestIds(board).size(), 2u);
}

TEST_F(Hdr2WidgetTest, RefreshShowsABoardChangeOnTheCurrentTabAndOnOthersWhenSelected)
{
    Hdr2Widget& page = show();
    // The Dpf tab is current, so the refresh below must update it at once.
    tabClick(page, 2);
    rest::Hdr::Config changed = boardRecord();
    changed.v2.dpf.div = 32.0f;
    changed.v2.color_weight[1] = 5;
    boardHolds(board, changed);
    // The refresh reads the changed record. Only the current Dpf tab shows its change now; the
    // hidden Hdr2 tab keeps 77.
    board.refreshStatus();
    EXPECT_DOUBLE_EQ(page.pHdr2PageDpf->pSliderSpinWidgetDiv->value(), 32.0);
    EXPECT_DOUBLE_EQ(page.pHdr2PageHdr->pDoubleSpinBoxColorWeight2->value(), 77) << "a hidden tab waits";
    for (const Json::Value& request : board.requests()) {
        EXPECT_EQ(request["id"].asInt(), ConfigGet);
    }
    board.requestsClear();
    // Selecting the Hdr2 tab shows the 5 from the record already read, without a new request.
    tabClick(page, 0);
    EXPECT_DOUBLE_EQ(page.pHdr2PageHdr->pDoubleSpinBoxColorWeight2->value(), 5);
    EXPECT_TRUE(board.requests().empty());
}

TEST_F(Hdr2WidgetTest, NativeHdrOnlyLocksThePageAndSendsNothing)
{
    Hdr2Widget& page = show();
    // findChild returns a QCheckBox child, and the test expects it to be the "Native Hdr" box,
    // unchecked at first.
    auto* pNative = page.findChild<QCheckBox*>();
    ASSERT_NE(pNative, nullptr);
    EXPECT_EQ(pNative->text(), "Native Hdr");
    EXPECT_FALSE(pNative->isChecked());
    EXPECT_TRUE(page.pTabWidget->isEnabled());
    userClick(pNative);
    EXPECT_TRUE(page.pTabWidget->isEnabled());
    userClick(pNative);
    EXPECT_FALSE(page.pTabWidget->isEnabled());
    // A tab not shown yet builds its controls as the user first opens it.
    page.pHdr2PageDeghost->ensureBuilt();
    EXPECT_FALSE(page.pHdr2PageDeghost->pComboBoxMotionEnableLs->isEnabled());
    // The QPushButton found here is also clicked by the reset tests, which expect it to send the
    // reset request.
    auto* pReset = page.findChild<QPushButton*>();
    EXPECT_FALSE(pReset->isEnabled());
    EXPECT_TRUE(board.requests().empty());
}

TEST_F(Hdr2WidgetTest, ResetAsksTheBoardAndShowsWhatItNowHolds)
{
    Hdr2Widget& page = show();
    rest::Hdr::Config afterReset = boardRecord();
    afterReset.v2.color_weight[1] = 1;
    // The board holds a changed record before the click, so the read after the reset must show
    // color_weight[1] as 1 in the ColorWeight2 box.
    boardHolds(board, afterReset);
    userClick(page.findChild<QPushButton*>());
    const std::vector<Json::Value> requests = board.requests();
    ASSERT_EQ(requestIds(board), std::vector<int>({Reset, ConfigGet}));
    EXPECT_EQ(requests[0]["function"].asString(), "rest::Hdr::reset(...)");
    EXPECT_EQ(requests[0]["generation"].asInt(), 2);
    EXPECT_DOUBLE_EQ(page.pHdr2PageHdr->pDoubleSpinBoxColorWeight2->value(), 1);
}

TEST_F(Hdr2WidgetTest, AFailedResetIsShownAndNothingIsRead)
{
    Hdr2Widget& page = show();
    board.boardFails(Reset, "reset refused");
    // The board holds zeros, so any read after the refused reset would show 0. The box must keep
    // 77 instead.
    boardHolds(board, zeroConfig());
    userClick(page.findChild<QPushButton*>());
    EXPECT_EQ(board.statusText(), "Server: reset refused");
    EXPECT_EQ(requestIds(board), std::vector<int>({Reset}));
    EXPECT_DOUBLE_EQ(page.pHdr2PageHdr->pDoubleSpinBoxColorWeight2->value(), 77);
}

TEST_F(Hdr2WidgetTest, AFailedSendIsShownAndTheEditStays)
{
    Hdr2Widget& page = show();
    board.boardFails(ConfigSet, "busy");
    userType(page.pHdr2PageHdr->pDoubleSpinBlsShort0, "10");
    EXPECT_EQ(board.statusText(), "Server: busy");
    EXPECT_DOUBLE_EQ(page.pHdr2PageHdr->pDoubleSpinBlsShort0->value(), 10);
    // The refused send does not undo the edit: the kept record holds bls_short[0] = 10.
    EXPECT_EQ(page.config.v2.bls_short[0], 10u);
}

// A read that fails, or brings a record of the wrong size, shows its text
// and changes neither the kept record nor the controls.
TEST_F(Hdr2WidgetTest, AFailedOrWrongSizedReadChangesNothing)
{
    Hdr2Widget& page = show();
    // Three ways a read can go wrong: an error text, a record of the given size, and no answer at
    // all. Each must leave a non-empty status other than "Request update...", the kept record
    // equal to boardRecord(), and 77 in the box.
    const std::function<void()> failures[] = {
        [this] { board.boardFails(ConfigGet, "no HDR"); },
        [this] { boardHoldsSize(board, 372); },
        [this] { board.boardSilent(ConfigGet); },
    };
    for (const auto& fail : failures) {
        fail();
        board.refreshStatus();
        EXPECT_FALSE(board.statusText().isEmpty());
        EXPECT_NE(board.statusText(), "Request update...");
        EXPECT_TRUE(sameBytes(page.config, boardRecord()));
        EXPECT_DOUBLE_EQ(page.pHdr2PageHdr->pDoubleSpinBoxColorWeight2->value(), 77);
    }
    // The first two failures again, this time with their exact status texts.
    board.boardFails(ConfigGet, "no HDR");
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Server: no HDR");
    boardHoldsSize(board, 372);
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Base64 decode failed: object size not match");
}

TEST_F(Hdr2WidgetTest, NothingIsSentBeforeTheRecordWasRead)
{
    board.boardFails(ConfigGet, "not ready");
    Hdr2Widget& page = show();
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Server: not ready");
    board.requestsClear();
    // With no record read yet, this edit must not be sent.
    userType(page.pHdr2PageHdr->pDoubleSpinBlsShort0, "10");
    EXPECT_TRUE(board.requests().empty()) << "a send now would overwrite the board with zeros";
    EXPECT_TRUE(board.statusText().startsWith("Nothing sent")) << board.statusText().toStdString();

    // Once a refresh reads a record, the next edit sends boardRecord() with only bls_short[1] =
    // 11. The refused 10 typed into bls_short[0] is replaced by the read and does not travel.
    boardHolds(board, boardRecord());
    board.refreshStatus();
    board.requestsClear();
    userType(page.pHdr2PageHdr->pDoubleSpinBlsShort1, "11");
    rest::Hdr::Config expected = boardRecord();
    expected.v2.bls_short[1] = 11;
    EXPECT_TRUE(sameBytes(onlySend(board, rest::Hdr::V2), expected));
}

TEST_F(Hdr2WidgetTest, TheSimulatedBoardsOwnRecordIsShownWithinEveryRange)
{
    // Lets the record read succeed, so the page shows the simulated board's own record rather than
    // the failing or fixed one.
    board.boardRecovers(ConfigGet);
    Hdr2Widget& page = show();
    EXPECT_EQ(page.pHdr2PageHdr->pComboBoxStitching->currentText(), "Linear");
    // The box shows exactly the kept bls_long[2], so that value lies within the box's range.
    EXPECT_DOUBLE_EQ(page.pHdr2PageHdr->pDoubleSpinBlsLong2->value(), double(page.config.v2.bls_long[2]));
    EXPECT_NE(page.config.v2.dpf.gain, 0.0f) << "a gain within its range";
    EXPECT_NE(page.config.v2.dpf.noise_curve[16], 0u);
    EXPECT_NE(page.config.v2.deghost.motion_sat_threshold, 0u);
}

TEST_F(Hdr2WidgetTest, EachTabRendersInsideTheWindow)
{
    board.boardRecovers(ConfigGet);
    Hdr2Widget& page = show();
    for (int i = 0; i < page.pTabWidget->count(); ++i) {
        tabClick(page, i);
        // Each shot is named "hdr2-" plus the tab title without spaces, in lower case; for
        // example, "Trans Range" gives "hdr2-transrange".
        const QImage image = windowShot(board, "hdr2-" + page.pTabWidget->tabText(i).remove(' ').toLower());
        EXPECT_TRUE(showsContent(image));
    }
}

}  // namespace
}  // namespace lumidesk::test
