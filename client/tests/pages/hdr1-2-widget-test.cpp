// The "High Dynamic Range 1.2" page.

#include "hdr-board.h"
#include "read-check.h"
#include "user-actions.h"
#include "widget-shot.h"

#include "control/slider-spin-widget.h"
#include "module/hdr1-2-widget.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include <functional>

#include <ostream>

namespace lumidesk::test {
namespace {

using namespace hdr;
using V1_2 = rest::Hdr::Config::V1_2;

const QString PageName = "High Dynamic Range 1.2";

// Values the rows show rounded: a ratio of 16.5, transition ranges with
// three digits, and a begin above its end.
rest::Hdr::Config boardRecord()
{
    // Starting from zeroConfig() means every field not set below keeps that helper's value, and
    // the edit checks compare the whole union byte for byte, not just the V1_2 part.
    rest::Hdr::Config config = zeroConfig();
    config.v1_2.mode = V1_2::LongShortVeryShort;
    // parameters[0] feeds the long/short group. Its ratio 16.5 reads back as 17. Its transition
    // range 0.605 to 0.905 shows both ends rounded to two digits.
    config.v1_2.parameters[0] = {16.5f, 2, {0.605, 0.905}};
    // parameters[1] feeds the three-exposure group. Its begin 0.9 lies above its end 0.5, and the
    // first test expects both shown as they stand.
    config.v1_2.parameters[1] = {8.0f, 4, {0.9, 0.5}};
    return config;
}

// Every test builds its board on boardRecord(), so an edit's expected send is boardRecord() with
// only the edited fields changed.
class Hdr1_2WidgetTest : public HdrPageTest<Hdr1_2Widget> {
protected:
    Hdr1_2WidgetTest()
        : HdrPageTest(PageName, boardRecord())
    {
    }
};

TEST_F(Hdr1_2WidgetTest, ShowingReadsStatusAndRecordAndFillsTheControls)
{
    windowShow(board);
    Hdr1_2Widget& page = board.showPage<Hdr1_2Widget>(pageName);
    // Showing the page may read both the status and the record. The loop accepts either id, and
    // each request must carry generation 1.
    for (const Json::Value& request : board.requests()) {
        EXPECT_TRUE(request["id"].asInt() == StatusGet || request["id"].asInt() == ConfigGet);
        EXPECT_EQ(request["generation"].asInt(), 1);
    }
    EXPECT_EQ(page.objectName(), PageName);
    EXPECT_TRUE(page.pRadioButton2Dol->isChecked()) << "the status names no mode";
    EXPECT_FALSE(page.pCombineWidgetLongShortVeryShort->isVisible());
    // The base-frame buttons start on Short, while the record's mode is LongShortVeryShort.
    EXPECT_TRUE(page.pRadioButtonShort->isChecked());
    EXPECT_EQ(page.pCombineWidgetLongShort->pSliderSpinWidgetExposureRatio->value(), 17);
    EXPECT_EQ(page.pCombineWidgetLongShort->pSliderSpinWidgetExtensionBit->value(), 2);
    EXPECT_EQ(page.pCombineWidgetLongShortVeryShort->pSliderSpinWidgetTransRangeBegin->value(), 0.9)
        << "a begin above its end is shown unchanged";
    EXPECT_EQ(page.pCombineWidgetLongShortVeryShort->pSliderSpinWidgetTransRangeEnd->value(), 0.5);
    board.refreshStatus();
    EXPECT_TRUE(board.led()->toolTip().isEmpty()) << "the page has no module switch to show";
}

TEST_F(Hdr1_2WidgetTest, AReadThatChangesEveryControlSendsNothingBack)
{
    Hdr1_2Widget& page = show();
    board.refreshStatus();
    // "Native Hdr" is the user's; the board's status names no frame mode,
    // so a read always shows "2DOL" and hides the three-exposure group.
    EXPECT_TRUE(readChangesOnlyTheScreen(board, page,
                                         [this] {
                                             // Every value the controls show differs from
                                             // boardRecord(): the mode, both ratios, both
                                             // extension bits and both transition ranges. As a
                                             // result, each control's shown value moves with this
                                             // read.
                                             rest::Hdr::Config config = boardRecord();
                                             config.v1_2.mode = V1_2::LongShort;
                                             config.v1_2.parameters[0] = {32.0f, 3, {0.25, 0.75}};
                                             config.v1_2.parameters[1] = {4.0f, 1, {0.3, 0.7}};
                                             boardHolds(board, config);
                                         },
                                         ReadCheck().keeping({"Native Hdr", "Mode"})));
}

// One edit, its sends, and the record each carries: the board's record
// with only the edited fields changed.
struct EditCase {
    const char* name;
    std::function<void(Hdr1_2Widget&)> edit;
    // How many records the edit must cause; the test stops the case if the count differs, and
    // every send counted must equal the expected record.
    int sends;
    // Applied to a copy of boardRecord()'s V1_2 part to give the record that each send must carry.
    std::function<void(V1_2&)> expect;
};

// Test names and messages show the case's name.
void PrintTo(const EditCase& editCase, std::ostream* pStream)
{
    *pStream << editCase.name;
}

// Each entry becomes one named test. Unedited fields must reach the board exactly as read, not as
// shown. A send therefore still carries the ratio 16.5 although its box shows 17, and the ends
// 0.605 and 0.905 although their boxes show two digits. A begin typed above the end, or an end
// typed below the begin, costs two sends, and both must carry the other bound's board value. A
// begin of 0.95 gives begin 0.905, and an end of 0.3 gives end 0.605.
const EditCase editCases[] = {
    {"RatioKeepsTheRoundedOthers",
     [](Hdr1_2Widget& p) { userType(p.pCombineWidgetLongShort->pSliderSpinWidgetExtensionBit, "3"); }, 1,
     [](V1_2& r) { r.parameters[0].extensionBit = 3; }},
    {"Ratio", [](Hdr1_2Widget& p) { userType(p.pCombineWidgetLongShort->pSliderSpinWidgetExposureRatio, "200"); },
     1, [](V1_2& r) { r.parameters[0].exposureRatio = 200.0f; }},
    // The board's end 0.905 shows as 0.91: a begin of 0.91 is the end itself.
    {"EqualBeginAndEnd",
     [](Hdr1_2Widget& p) { userType(p.pCombineWidgetLongShort->pSliderSpinWidgetTransRangeBegin, "0.91"); }, 1,
     [](V1_2& r) { r.parameters[0].trans.begin = 0.905; }},
    {"BeginAboveEndIsPutBack",
     [](Hdr1_2Widget& p) { userType(p.pCombineWidgetLongShort->pSliderSpinWidgetTransRangeBegin, "0.95"); }, 2,
     [](V1_2& r) { r.parameters[0].trans.begin = 0.905; }},
    // The board's begin 0.605 shows rounded; the raised end equals it exactly.
    {"EndBelowBeginIsRaised",
     [](Hdr1_2Widget& p) { userType(p.pCombineWidgetLongShort->pSliderSpinWidgetTransRangeEnd, "0.3"); }, 2,
     [](V1_2& r) { r.parameters[0].trans.end = 0.605; }},
    {"HiddenGroupTravels", [](Hdr1_2Widget& p) { userClick(p.pRadioButton3Dol); }, 1, [](V1_2&) {}},
    {"LongAfterShort",
     [](Hdr1_2Widget& p) {
         // Choosing Long sends nothing by itself (see ModeButtonsShowTheThirdExposure...); the
         // test expects mode LongShort to travel with the extension bit typed next.
         userClick(p.pRadioButtonLong);
         // The three-exposure group's extension bit lands in parameters[1], while the long/short
         // group's lands in parameters[0], as the first case shows.
         userType(p.pCombineWidgetLongShortVeryShort->pSliderSpinWidgetExtensionBit, "1");
     },
     1,
     [](V1_2& r) {
         r.mode = V1_2::LongShort;
         r.parameters[1].extensionBit = 1;
     }},
};

// Joins the page fixture with gtest's parameter interface, so each EditCase runs on its own
// freshly built board and page.
class Hdr1_2EditTest : public Hdr1_2WidgetTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(Hdr1_2EditTest, AnEditSendsTheRecordAsReadWithOnlyTheEditedFields)
{
    Hdr1_2Widget& page = show();
    GetParam().edit(page);
    // Copied after the edit returns, so every send the edit caused is counted, including the
    // second send of the two-send cases.
    const std::vector<Json::Value> requests = board.requests();
    // ASSERT ends the case on a wrong count, so the per-request checks below never run against an
    // unexpected number of sends.
    ASSERT_EQ(int(requests.size()), GetParam().sends);
    rest::Hdr::Config expected = boardRecord();
    GetParam().expect(expected.v1_2);
    for (const Json::Value& request : requests) {
        EXPECT_EQ(request["id"].asInt(), ConfigSet);
        EXPECT_EQ(request["generation"].asInt(), 1);
        // On a mismatch, the message prints the request's "config" member as a string.
        EXPECT_TRUE(sameBytes(sent(request), expected)) << request["config"].asString();
    }
}

// The lambda names each generated test after its case, giving names such as
// Controls/Hdr1_2EditTest.AnEditSendsTheRecordAsReadWithOnlyTheEditedFields/EqualBeginAndEnd. Case
// names must therefore be valid identifiers.
INSTANTIATE_TEST_SUITE_P(Controls, Hdr1_2EditTest, ::testing::ValuesIn(editCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hdr1_2WidgetTest, ModeButtonsShowTheThirdExposureAndShortAloneSendsNothing)
{
    Hdr1_2Widget& page = show();
    userClick(page.pRadioButton3Dol);
    EXPECT_TRUE(page.pCombineWidgetLongShortVeryShort->isVisible());
    userClick(page.pRadioButton2Dol);
    EXPECT_FALSE(page.pCombineWidgetLongShortVeryShort->isVisible());
    // Clearing after the two mode clicks isolates the base-frame click, so the empty check below
    // concerns it alone.
    board.requestsClear();
    userClick(page.pRadioButtonLong);
    EXPECT_TRUE(board.requests().empty()) << "the base frame travels with the next send";
}

TEST_F(Hdr1_2WidgetTest, NativeHdrLocksTheGroupsAndSendsNothing)
{
    Hdr1_2Widget& page = show();
    // The first click must lock the mode group, the base-frame group and both parameter groups.
    // The second click unlocks them, which is checked on the mode group only.
    userClick(page.pCheckBoxNative);
    for (QWidget* pWidget : std::initializer_list<QWidget*>{page.pGroupBoxMode, page.pGroupBoxBaseFrame,
                                                            page.pCombineWidgetLongShort,
                                                            page.pCombineWidgetLongShortVeryShort}) {
        EXPECT_FALSE(pWidget->isEnabled());
    }
    userClick(page.pCheckBoxNative);
    EXPECT_TRUE(page.pGroupBoxMode->isEnabled());
    EXPECT_TRUE(board.requests().empty()) << "no enable request";
}

TEST_F(Hdr1_2WidgetTest, FailuresAreShownAndTheControlsKeepTheirValues)
{
    Hdr1_2Widget& page = show();
    // From here every record send fails with "busy". The typed 4 must stay in its box rather than
    // fall back to the board's 2.
    board.boardFails(ConfigSet, "busy");
    userType(page.pCombineWidgetLongShort->pSliderSpinWidgetExtensionBit, "4");
    EXPECT_EQ(board.statusText(), "Server: busy");
    EXPECT_EQ(page.pCombineWidgetLongShort->pSliderSpinWidgetExtensionBit->value(), 4);

    // Two read failures in turn: the status read failing outright, and the board holding a record
    // of the given size, which the page rejects as a size mismatch. Each must leave the typed 4
    // shown.
    const std::function<void()> failures[] = {
        [this] { board.boardFails(StatusGet, "no status"); },
        [this] { boardHoldsSize(board, 56); },
    };
    for (const auto& fail : failures) {
        fail();
        board.refreshStatus();
        // The same check serves both rounds, so it accepts either failure's text.
        EXPECT_TRUE(board.statusText() == "Server: no status" ||
                    board.statusText() == "Base64 decode failed: object size not match")
            << board.statusText().toStdString();
        EXPECT_EQ(page.pCombineWidgetLongShort->pSliderSpinWidgetExtensionBit->value(), 4);
        // Restores the status read after each round, so the first round's failure does not carry
        // into the second.
        board.boardRecovers(StatusGet);
    }
}

TEST_F(Hdr1_2WidgetTest, NothingIsSentBeforeTheRecordWasRead)
{
    // With the record read failing, the page has no board record to base a send on.
    board.boardFails(ConfigGet, "not ready");
    Hdr1_2Widget& page = show();
    // A mode click sends in HiddenGroupTravels. Here it must send nothing and leave a status
    // starting with "Nothing sent".
    userClick(page.pRadioButton3Dol);
    EXPECT_TRUE(board.requests().empty());
    EXPECT_TRUE(board.statusText().startsWith("Nothing sent"));
}

TEST_F(Hdr1_2WidgetTest, RendersInsideTheWindow)
{
    Hdr1_2Widget& page = show();
    // Choosing 3DOL first makes the three-exposure group visible, so the shot covers every group.
    userClick(page.pRadioButton3Dol);
    // The shot is taken under the name "hdr1-2", and showsContent must find drawn content in it.
    EXPECT_TRUE(showsContent(windowShot(board, "hdr1-2")));
}

}  // namespace
}  // namespace lumidesk::test
