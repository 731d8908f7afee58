// The "High Dynamic Range 2 Lite" page.

#include "hdr-board.h"
#include "read-check.h"
#include "user-actions.h"
#include "widget-shot.h"

#include "module/hdr2-lite-widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTest>

#include <functional>

#include <ostream>

namespace lumidesk::test {
namespace {

using namespace hdr;
using Lite = rest::Hdr::Config::V2_LITE;

const QString PageName = "High Dynamic Range 2 Lite";

// Values the controls cannot show as they are: a bypass and a stitching
// mode without an item, a zero ratio, gains with two decimals, transition
// ranges with three.
rest::Hdr::Config boardRecord()
{
    rest::Hdr::Config config = zeroConfig();
    Lite& lite = config.v2_lite;
    // Neither bypass_select 3 nor stitching_mode 0 matches an item, so the first test expects both
    // combo boxes at index -1.
    lite.bypass_select = 3;
    lite.dgain_enable = true;
    for (int i = 0; i < 4; ++i) {
        // bls[i] is 60 + i, so bls[3] reads back as 63.
        lite.bls[i] = 60 + i;
        for (int j = 0; j < 4; ++j) {
            // dgain[i][j] is 1.25 + i + j, so every gain has two decimals. For example,
            // dgain[2][1] is 4.25 and shows as 4.3 in a one-decimal box.
            lite.dgain[i][j] = 1.25f + float(i + j);
        }
    }
    lite.color_weight[0] = 10;
    lite.color_weight[1] = 20;
    lite.color_weight[2] = 30;
    lite.stitching_mode = 0;
    lite.base_frame = 1;
    lite.ratio[0] = 16.25f;
    // A zero ratio is shown as the box's low end 1.0, yet every edit elsewhere must still send 0
    // here.
    lite.ratio[1] = 0.0f;
    for (int i = 0; i < 6; ++i) {
        // The begins step by 0.125, so trans_range[5][0] is 0.625 and shows as 0.63. Every end is
        // 0.333, one digit more than shown.
        lite.trans_range[i][0] = 0.125f * float(i);
        lite.trans_range[i][1] = 0.333f;
    }
    lite.extend_bit[0] = 2.0f;
    // A negative extend bit, which the first test expects shown as -1.
    lite.extend_bit[1] = -1.0f;
    return config;
}

class Hdr2LiteWidgetTest : public HdrPageTest<Hdr2_LiteWidget> {
protected:
    // Every test starts from boardRecord(), so each edit's expected record is boardRecord() with
    // one field changed.
    Hdr2LiteWidgetTest()
        : HdrPageTest(PageName, boardRecord())
    {
    }
};

TEST_F(Hdr2LiteWidgetTest, AReadThatChangesEveryControlSendsNothingBack)
{
    Hdr2_LiteWidget& page = show();
    board.refreshStatus();
    EXPECT_TRUE(readChangesOnlyTheScreen(board, page, [this] {
        // Built from zeroConfig(), with every field set unlike boardRecord(). Both combo boxes get
        // values that match items, where boardRecord()'s matched none.
        rest::Hdr::Config config = zeroConfig();
        Lite& lite = config.v2_lite;
        lite.bypass_select = 1;
        lite.dgain_enable = false;
        for (int i = 0; i < 4; ++i) {
            lite.bls[i] = 100 + i;
            for (int j = 0; j < 4; ++j) {
                lite.dgain[i][j] = 2.5f + float(i + j);
            }
        }
        lite.color_weight[0] = 40;
        lite.color_weight[1] = 50;
        lite.color_weight[2] = 60;
        lite.stitching_mode = 1;
        lite.base_frame = 0;
        lite.ratio[0] = 8.0f;
        lite.ratio[1] = 4.0f;
        for (int i = 0; i < 6; ++i) {
            lite.trans_range[i][0] = 0.5f + 0.0625f * float(i);
            lite.trans_range[i][1] = 0.875f;
        }
        lite.extend_bit[0] = 3.0f;
        lite.extend_bit[1] = 1.0f;
        boardHolds(board, config);
    }));
}

TEST_F(Hdr2LiteWidgetTest, ShowingReadsTheRecordAndFillsTheControls)
{
    windowShow(board);
    Hdr2_LiteWidget& page = board.showPage<Hdr2_LiteWidget>(pageName);
    for (const Json::Value& request : board.requests()) {
        // For this page the first test accepts only record reads, each tagged generation 3.
        EXPECT_EQ(request["id"].asInt(), ConfigGet) << "a read sends nothing back";
        EXPECT_EQ(request["generation"].asInt(), 3);
    }
    EXPECT_EQ(page.objectName(), PageName);
    EXPECT_EQ(page.pComboBoxBypassSelect->currentIndex(), -1);
    EXPECT_EQ(page.pComboBoxStitching->currentIndex(), -1);
    // base_frame 1 shows as "Long", the item that the BaseFrame case moves to "Short", which sends
    // 0.
    EXPECT_EQ(page.pComboBoxBaseFrame->currentText(), "Long");
    EXPECT_TRUE(page.pCheckBoxDgain->isChecked());
    EXPECT_EQ(page.pDoubleSpinBls[3]->value(), 63);
    EXPECT_DOUBLE_EQ(page.pDoubleSpinDgain[2][1]->value(), 4.3) << "4.25 with one decimal";
    EXPECT_EQ(page.pDoubleSpinColorWeight[1]->value(), 20);
    EXPECT_DOUBLE_EQ(page.pDoubleSpinBoxRatio1->value(), 1.0) << "a zero ratio shows the low end";
    EXPECT_DOUBLE_EQ(page.pDoubleSpinBoxTr[5][0]->value(), 0.63);
    EXPECT_EQ(page.pDoubleSpinBoxExtendBit1->value(), -1);
    board.refreshStatus();
    EXPECT_TRUE(board.led()->toolTip().isEmpty()) << "the page has no module switch to show";
}

// One edit of each kind of control: one send of the board's record with
// only the edited field changed; the others keep the board's values even
// where their controls show them otherwise.
struct EditCase {
    const char* name;
    std::function<void(Hdr2_LiteWidget&)> edit;
    // Applied to a copy of boardRecord()'s V2_LITE part; the single send must equal the result
    // byte for byte.
    std::function<void(Lite&)> expect;
};

// Test names and messages show the case's name.
void PrintTo(const EditCase& editCase, std::ostream* pStream)
{
    *pStream << editCase.name;
}

// Each entry becomes one named test. Only the edited field may differ: ratio[1] still travels as
// 0, every gain keeps its two decimals, and unmatched bypass and stitching values keep 3 and 0.
// The choices map as follows: "Non-linear" sends stitching_mode 2, "S" sends bypass_select 1, and
// "Short" sends base_frame 0.
const EditCase editCases[] = {
    {"Dgain", [](Hdr2_LiteWidget& p) { userType(p.pDoubleSpinDgain[1][2], "7.5"); },
     [](Lite& r) { r.dgain[1][2] = 7.5f; }},
    {"DgainStep",
     [](Hdr2_LiteWidget& p) {
         // Focus first so the key press reaches this box.
         p.pDoubleSpinDgain[0][0]->setFocus();
         // The box shows 1.25 as 1.3. One Up step lands on 2.3, which is what is sent, so the step
         // starts from the shown value, not from 1.25.
         QTest::keyClick(p.pDoubleSpinDgain[0][0], Qt::Key_Up);
     },
     [](Lite& r) { r.dgain[0][0] = 2.3f; }},
    {"DigitalGainBox", [](Hdr2_LiteWidget& p) { userClick(p.pCheckBoxDgain); },
     [](Lite& r) { r.dgain_enable = false; }},
    {"Bls", [](Hdr2_LiteWidget& p) { userType(p.pDoubleSpinBls[0], "4095"); }, [](Lite& r) { r.bls[0] = 4095; }},
    {"ColorWeight", [](Hdr2_LiteWidget& p) { userType(p.pDoubleSpinColorWeight[2], "129"); },
     [](Lite& r) { r.color_weight[2] = 129; }},
    {"StitchingNonLinear", [](Hdr2_LiteWidget& p) { userChoose(p.pComboBoxStitching, "Non-linear"); },
     [](Lite& r) { r.stitching_mode = 2; }},
    {"BypassSelect", [](Hdr2_LiteWidget& p) { userChoose(p.pComboBoxBypassSelect, "S"); },
     [](Lite& r) { r.bypass_select = 1; }},
    {"BaseFrame", [](Hdr2_LiteWidget& p) { userChoose(p.pComboBoxBaseFrame, "Short"); },
     [](Lite& r) { r.base_frame = 0; }},
    {"Ratio", [](Hdr2_LiteWidget& p) { userType(p.pDoubleSpinBoxRatio0, "8"); }, [](Lite& r) { r.ratio[0] = 8.0f; }},
    {"TransRange", [](Hdr2_LiteWidget& p) { userType(p.pDoubleSpinBoxTr[4][1], "0.5"); },
     [](Lite& r) { r.trans_range[4][1] = 0.5f; }},
    {"ExtendBit", [](Hdr2_LiteWidget& p) { userType(p.pDoubleSpinBoxExtendBit0, "8"); },
     [](Lite& r) { r.extend_bit[0] = 8.0f; }},
};

// Joins the page fixture with gtest's parameter interface, so each EditCase runs on its own fresh
// board and page.
class Hdr2LiteEditTest : public Hdr2LiteWidgetTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(Hdr2LiteEditTest, AnEditSendsTheBoardsRecordWithOnlyThatField)
{
    Hdr2_LiteWidget& page = show();
    GetParam().edit(page);
    rest::Hdr::Config expected = boardRecord();
    GetParam().expect(expected.v2_lite);
    // The record sent for V2_LITE must equal the expected union in every byte, untouched fields
    // included.
    EXPECT_TRUE(sameBytes(onlySend(board, rest::Hdr::V2_LITE), expected));
}

INSTANTIATE_TEST_SUITE_P(Controls, Hdr2LiteEditTest, ::testing::ValuesIn(editCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hdr2LiteWidgetTest, TypingWithoutFinishingSendsNothing)
{
    Hdr2_LiteWidget& page = show();
    page.pDoubleSpinBoxRatio0->setFocus();
    // Types without Enter and without leaving the box; the page must wait for the edit to finish
    // before sending.
    QTest::keyClicks(page.pDoubleSpinBoxRatio0, "2");
    EXPECT_TRUE(board.requests().empty());
}

TEST_F(Hdr2LiteWidgetTest, ResetAsksTheBoardAndShowsWhatItNowHolds)
{
    Hdr2_LiteWidget& page = show();
    // The board holds a changed record before the click, so the read that follows the reset must
    // show bls[1] as 7.
    rest::Hdr::Config afterReset = boardRecord();
    afterReset.v2_lite.bls[1] = 7;
    boardHolds(board, afterReset);
    userClick(page.pPushButtonRest);
    const std::vector<Json::Value> requests = board.requests();
    // The reset must come first and the record read second; ASSERT stops the test before
    // requests[0] is read if the list differs.
    ASSERT_EQ(requestIds(board), std::vector<int>({Reset, ConfigGet}));
    EXPECT_EQ(requests[0]["generation"].asInt(), 3);
    EXPECT_EQ(page.pDoubleSpinBls[1]->value(), 7);
}

TEST_F(Hdr2LiteWidgetTest, FailuresAreShownAndTheControlsKeepTheirValues)
{
    Hdr2_LiteWidget& page = show();
    board.boardFails(ConfigSet, "busy");
    userType(page.pDoubleSpinBls[2], "5");
    EXPECT_EQ(board.statusText(), "Server: busy");
    EXPECT_EQ(page.pDoubleSpinBls[2]->value(), 5);

    // Clearing right before the click leaves only what the reset caused: the refused reset and no
    // read after it.
    board.boardFails(Reset, "reset refused");
    board.requestsClear();
    userClick(page.pPushButtonRest);
    EXPECT_EQ(board.statusText(), "Server: reset refused");
    EXPECT_EQ(requestIds(board), std::vector<int>({Reset})) << "no read after a failed reset";

    // A failing read and then a record of the given size each produce their own status text, and
    // neither undoes the 5 typed earlier.
    board.boardFails(ConfigGet, "no HDR");
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Server: no HDR");
    boardHoldsSize(board, 172);
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Base64 decode failed: object size not match");
    EXPECT_EQ(page.pDoubleSpinBls[2]->value(), 5);
}

TEST_F(Hdr2LiteWidgetTest, NothingIsSentBeforeTheRecordWasRead)
{
    board.boardFails(ConfigGet, "not ready");
    Hdr2_LiteWidget& page = show();
    userType(page.pDoubleSpinBls[0], "1");
    EXPECT_TRUE(board.requests().empty()) << "every other field would be sent as 0";
    EXPECT_TRUE(board.statusText().startsWith("Nothing sent"));
}

TEST_F(Hdr2LiteWidgetTest, RendersInsideTheWindow)
{
    // The shot is taken under the name "hdr2-lite", and showsContent must find drawn content in
    // it.
    show();
    EXPECT_TRUE(showsContent(windowShot(board, "hdr2-lite")));
}

}  // namespace
}  // namespace lumidesk::test
