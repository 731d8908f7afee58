// The "High Dynamic Range" page (generation V1).

#include "hdr-board.h"
#include "read-check.h"
#include "user-actions.h"
#include "widget-shot.h"

#include "control/slider-spin-widget.h"
#include "module/hdr-widget.h"

#include <QCheckBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>

#include <ostream>

namespace lumidesk::test {
namespace {

using namespace hdr;

// The page's title; the chip page, the page lookup and objectName all use it.
const QString PageName = "High Dynamic Range";

// Rows as the page builds them.
SliderSpinWidget* row(HdrWidget& page, const QString& label)
{
    // Looks for the row whose first label shows `label`; if none matches, it records a test
    // failure and returns null.
    for (SliderSpinWidget* pRow : page.findChildren<SliderSpinWidget*>()) {
        if (pRow->findChild<QLabel*>()->text() == label) {
            return pRow;
        }
    }
    ADD_FAILURE() << "no row " << label.toStdString();
    return nullptr;
}

// Besides the ratio 2.5 and extension bit 3, one marker byte at offset 100 is set, so a
// byte-for-byte check shows whether a send carries the whole record as read.
rest::Hdr::Config boardRecord()
{
    rest::Hdr::Config config = zeroConfig();
    config.v1.exposureRatio = 2.5f;
    config.v1.extensionBit = 3;
    reinterpret_cast<unsigned char*>(&config)[100] = 0x5a;
    return config;
}

class HdrWidgetTest : public HdrPageTest<HdrWidget> {
protected:
    HdrWidgetTest()
        : HdrPageTest(PageName, boardRecord())
    {
    }
};

TEST_F(HdrWidgetTest, ShowingReadsStateAndRecordAndFillsTheControls)
{
    // The page is shown by hand rather than through show(), so the requests of the first read are
    // kept for checking.
    windowShow(board);
    HdrWidget& page = board.showPage<HdrWidget>(pageName);
    for (const Json::Value& request : board.requests()) {
        EXPECT_TRUE(request["id"].asInt() == EnableGet || request["id"].asInt() == ConfigGet)
            << request["function"].asString();
        EXPECT_EQ(request["generation"].asInt(), 0);
    }
    EXPECT_EQ(page.objectName(), PageName);
    EXPECT_EQ(page.findChild<QCheckBox*>()->text(), "Enable High Dynamic Range");
    EXPECT_FALSE(page.findChild<QCheckBox*>()->isChecked());
    EXPECT_FALSE(page.findChild<QPushButton*>()->isVisible()) << "the page offers no reset";
    EXPECT_EQ(row(page, "Extension Bit")->value(), 3);
    // The module is off in the board's record, so the rows are not locked.
    EXPECT_TRUE(row(page, "Exposure Ratio")->isEnabled());
    // The window's own first show resets the LED after the page's; a read
    // sets it again.
    board.refreshStatus();
    EXPECT_EQ(board.led()->toolTip(), "HDR OFF");
}

TEST_F(HdrWidgetTest, AReadThatChangesEveryControlSendsNothingBack)
{
    HdrWidget& page = show();
    board.refreshStatus();
    // The lambda captures this because boardHolds needs the fixture's board.
    EXPECT_TRUE(readChangesOnlyTheScreen(board, page, [this] {
        rest::Hdr::Config config = boardRecord();
        config.v1.exposureRatio = 8.0f;
        config.v1.extensionBit = 1;
        boardHolds(board, config);
        rest::Hdr().enableSet(true, rest::Hdr::V1);
    }));
}

// An edit sends the record as read with only the row's field changed: the
// board's ratio 2.5, shown as a whole number, travels as 2.5.
struct EditCase {
    // One row edit: the case name, the row label, the text typed, and the ratio and extension bit
    // the send must carry.
    const char* name;
    const char* row;
    const char* text;
    float exposureRatio;
    int extensionBit;
};

// Test names and messages show the case's name.
void PrintTo(const EditCase& editCase, std::ostream* pStream)
{
    *pStream << editCase.name;
}

// Editing the extension bit to 1 keeps the ratio at 2.5; typing 16 into the ratio keeps the
// extension bit at 3.
const EditCase editCases[] = {
    {"ExtensionBitKeepsTheRatio", "Extension Bit", "1", 2.5f, 1},
    {"RatioTruncatedToAWholeNumber", "Exposure Ratio", "16", 16.0f, 3},
};

class HdrEditTest : public HdrWidgetTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(HdrEditTest, AnEditSendsTheRecordAsReadWithOnlyThatField)
{
    HdrWidget& page = show();
    userType(row(page, GetParam().row), GetParam().text);
    // The expected send is the board's record with only the two fields overwritten, the marker
    // byte included.
    rest::Hdr::Config expected = boardRecord();
    expected.v1.exposureRatio = GetParam().exposureRatio;
    expected.v1.extensionBit = GetParam().extensionBit;
    EXPECT_TRUE(sameBytes(onlySend(board, rest::Hdr::V1), expected));
}

INSTANTIATE_TEST_SUITE_P(Rows, HdrEditTest, ::testing::ValuesIn(editCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HdrWidgetTest, TheSliderSendsOnceAndTheRatioIsAWholeNumber)
{
    HdrWidget& page = show();
    userSlide(row(page, "Exposure Ratio"));
    const rest::Hdr::Config sentConfig = onlySend(board, rest::Hdr::V1);
    // Whatever value the slide reaches, the ratio is sent as the integer part of the row's value.
    EXPECT_EQ(sentConfig.v1.exposureRatio, float(int(row(page, "Exposure Ratio")->value())));
    EXPECT_EQ(sentConfig.v1.extensionBit, 3);
}

TEST_F(HdrWidgetTest, TheEnableBoxSendsTheStateAndTheLockFollowsTheNextRead)
{
    HdrWidget& page = show();
    userClick(page.findChild<QCheckBox*>());
    const std::vector<Json::Value> requests = board.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["id"].asInt(), EnableSet);
    EXPECT_EQ(requests[0]["generation"].asInt(), 0);
    EXPECT_TRUE(requests[0]["enable"].asBool());
    // Unlike the gamma page, switching the module on locks nothing until the next read.
    EXPECT_TRUE(row(page, "Extension Bit")->isEnabled()) << "no lock before the next read";

    board.refreshStatus();
    EXPECT_FALSE(row(page, "Extension Bit")->isEnabled());
    EXPECT_FALSE(row(page, "Exposure Ratio")->isEnabled());
    EXPECT_TRUE(page.findChild<QCheckBox*>()->isChecked());
    EXPECT_EQ(board.led()->toolTip(), "HDR ON");

    board.requestsClear();
    userClick(page.findChild<QCheckBox*>());
    // Switching off sends exactly one EnableSet, with enable false.
    EXPECT_EQ(requestIds(board), std::vector<int>({EnableSet}));
    EXPECT_FALSE(board.requests()[0]["enable"].asBool());
}

TEST_F(HdrWidgetTest, FailuresAreShownAndChangeNothing)
{
    HdrWidget& page = show();
    // Each failure here is checked in turn; the row must keep the user's 2 through all of them.
    board.boardFails(ConfigSet, "busy");
    userType(row(page, "Extension Bit"), "2");
    EXPECT_EQ(board.statusText(), "Server: busy");
    EXPECT_EQ(row(page, "Extension Bit")->value(), 2) << "the row keeps the user's value";

    board.boardFails(EnableSet, "locked");
    userClick(page.findChild<QCheckBox*>());
    EXPECT_EQ(board.statusText(), "Server: locked");

    board.boardRecovers(EnableSet);
    // A failed state read is reported and leaves the rows as they were.
    board.boardFails(EnableGet, "no HDR");
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Server: no HDR");
    EXPECT_EQ(row(page, "Extension Bit")->value(), 2);

    board.boardRecovers(EnableGet);
    // An 8-byte record cannot be decoded into the union, so the read is reported as a size
    // mismatch.
    boardHoldsSize(board, 8);
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Base64 decode failed: object size not match");
    EXPECT_EQ(row(page, "Extension Bit")->value(), 2);
}

TEST_F(HdrWidgetTest, NothingIsSentBeforeTheRecordWasRead)
{
    // The first configuration read fails, so the page holds no record when the user edits.
    board.boardFails(ConfigGet, "not ready");
    HdrWidget& page = show();
    userType(row(page, "Extension Bit"), "1");
    EXPECT_TRUE(board.requests().empty()) << "the ratio would be sent as 0";
    EXPECT_TRUE(board.statusText().startsWith("Nothing sent"));
}

TEST_F(HdrWidgetTest, RendersInsideTheWindow)
{
    show();
    // The shot is taken at the window's minimum size, so the page must stay readable when
    // squeezed.
    EXPECT_TRUE(showsContent(windowShot(board, "hdr")));
}

}  // namespace
}  // namespace lumidesk::test
