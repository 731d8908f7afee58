// The "Rgbir" page on the simulated board.

#include "colour2-test-support.h"
#include "read-check.h"
#include "user-actions.h"

#include "control/slider-spin-widget.h"
#include "module/rgbir-widget.h"

#include <rest/rgbir.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>

namespace lumidesk::test {
namespace {

// A record with values the page's boxes cannot show exactly (matrix
// coefficients beyond two decimals) and fields the page has no control for.
rest::Rgbir::Config boardRecord()
{
    // The record starts with every field zero, so fields left unset here have a known value.
    rest::Rgbir::Config config{};
    config.enable = BOOL_TRUE;
    config.part1Enable = BOOL_TRUE;
    config.part2Enable = BOOL_TRUE;
    config.dmscThreshold = 9;
    config.stageSelect = 2;
    config.outRgbBpt = FOTRIX_RGBIR_OUT_BPT_GBRG;
    config.rgbirBpt = FOTRIX_RGBIR_BPT_IRGGB;
    config.filtMode = FOTRIX_RGBIR_GREEN_FILT_DYNAMIC;
    // irSigmas is given digits the page cannot show. The exact comparison after an edit proves the
    // page sends back the board's value unrounded.
    config.irSigmas = 1.2345678901;
    config.ir_threshold = 1000;
    config.l_threshold = 3000;
    config.bls_r = 61;
    config.bls_g = 62;
    config.bls_b = 63;
    config.bls_ir = 64;
    config.gain_r = 1.111111;
    config.gain_g = 1.222222;
    config.gain_b = 1.333333;
    config.gain_ir = 0.987654321;
    // The coefficients are cc_mtx[i] = -1 + 0.123456789·i. For example, i = 4 gives -0.506172844,
    // shown as -0.51, and i = 11 gives 0.358024679, shown as 0.36.
    for (int i = 0; i < 12; ++i) {
        config.cc_mtx[i] = -1.0 + 0.123456789 * i;
    }
    config.width = 1920;
    config.height = 1080;
    // The thresholds are dpccTh[k] = 100 + k and dpccMidTh[k] = 50 + k, so dpccTh[3] is 103 and
    // dpccMidTh[0] is 50.
    for (int k = 0; k < 4; ++k) {
        config.dpccTh[k] = uint16_t(100 + k);
        config.dpccMidTh[k] = uint16_t(50 + k);
    }
    return config;
}

class RgbirWidgetTest : public ::testing::Test {
public:
    RgbirWidgetTest()
    {
        // The board holds the record before the page is shown.
        rest::Rgbir().configSet(boardRecord());
        page = &board.showPage<RgbirWidget>("Rgbir");
        // The refresh makes the page read the record; the log is cleared afterwards so tests count
        // only their own requests.
        board.refreshStatus();
        board.requestsClear();
    }

    SliderSpinWidget* row(const QString& text) { return sliderRow(*page, text); }
    QSpinBox* dpcc(const char* group, int k)
    {
        // Picks the k-th spin box in the named group, in child order, which the tests take to
        // match dpccTh[k] or dpccMidTh[k].
        return page->findChild<QGroupBox*>(group)->findChildren<QSpinBox*>().at(k);
    }
    QDoubleSpinBox* matrix(int entry)
    {
        // Entry i of the matrix group's twelve double spin boxes stands for cc_mtx[i], in rows of
        // four: row 2, column 3 is (2−1)·4 + (3−1) = 6.
        return page->findChild<QGroupBox*>("pGroupBoxCcmtx")->findChildren<QDoubleSpinBox*>().at(entry);
    }
    // Takes the page's first QCheckBox, which is expected to be the module's enable box.
    QCheckBox* enableBox() { return page->findChild<QCheckBox*>(); }

    BoardWindow board{{{"Rgbir"}}};
    RgbirWidget* page = nullptr;
};

TEST_F(RgbirWidgetTest, ShowingFillsEveryControlAndSendsNothing)
{
    board.showPage("Rgbir");
    board.refreshStatus();
    // Showing and refreshing may send reads but no writes.
    EXPECT_TRUE(onlyReads(board));
    EXPECT_EQ(page->objectName(), "Rgbir");
    EXPECT_EQ(enableBox()->text(), "Enable Rgbir");
    EXPECT_DOUBLE_EQ(row("dmscThreshold")->value(), 9);
    EXPECT_DOUBLE_EQ(row("ir_threshold")->value(), 1000);
    EXPECT_DOUBLE_EQ(row("l_threshold")->value(), 3000);
    EXPECT_DOUBLE_EQ(row("bls_r")->value(), 61);
    EXPECT_DOUBLE_EQ(row("bls_ir")->value(), 64);
    EXPECT_EQ(dpcc("pGroupBoxDpccth", 3)->value(), 103);
    EXPECT_EQ(dpcc("pGroupBoxDpccmidth", 0)->value(), 50);
    EXPECT_DOUBLE_EQ(matrix(4)->value(), -0.51) << "row 2, column 1: cc_mtx[4] to two decimals";
    EXPECT_DOUBLE_EQ(matrix(11)->value(), 0.36);
    EXPECT_EQ(page->findChild<QGroupBox*>("pGroupBoxCcmtx")->title(), "Ccmtx");
}

TEST_F(RgbirWidgetTest, AReadThatChangesEveryControlSendsNothingBack)
{
    // The working mode is the framework's; the board's record holds none.
    EXPECT_TRUE(readChangesOnlyTheScreen(board, *page,
                                         [] {
                                             // Starting from boardRecord, every shown field is
                                             // changed, and the module is then switched on.
                                             rest::Rgbir::Config config = boardRecord();
                                             config.dmscThreshold = 19;
                                             config.ir_threshold = 1500;
                                             config.l_threshold = 3500;
                                             config.bls_r = 71;
                                             config.bls_g = 72;
                                             config.bls_b = 73;
                                             config.bls_ir = 74;
                                             for (int i = 0; i < 12; ++i) {
                                                 config.cc_mtx[i] = 2.0 - 0.25 * i;
                                             }
                                             for (int k = 0; k < 4; ++k) {
                                                 config.dpccTh[k] = uint16_t(300 + k);
                                                 config.dpccMidTh[k] = uint16_t(250 + k);
                                             }
                                             rest::Rgbir().configSet(config).enableSet(true);
                                         },
                                         ReadCheck().keeping({"Working Mode"})));
}

// One user edit of each kind of control and the one field it changes.
struct Edit {
    // name labels the case; act performs one user edit; expected applies the matching change to a
    // copy of boardRecord.
    const char* name;
    std::function<void(RgbirWidgetTest&)> act;
    std::function<void(rest::Rgbir::Config&)> expected;
};

// Test names and failure messages show the case's name.
void PrintTo(const Edit& c, std::ostream* pStream)
{
    *pStream << c.name;
}

// The fixture's setup is combined with one Edit per instantiation.
class RgbirEditTest : public RgbirWidgetTest, public ::testing::WithParamInterface<Edit> {
};

TEST_P(RgbirEditTest, FetchesTheBoardsRecordAndSendsItWithOnlyThatFieldChanged)
{
    GetParam().act(*this);
    // An edit must fetch the board's current record before sending it back, exactly these two
    // calls in this order.
    EXPECT_EQ(board.functions(), (std::vector<std::string>{"rest::Rgbir::configGet(...)", "rest::Rgbir::configSet(...)"}));
    const auto sets = requestsOf(board, "rest::Rgbir::configSet(...)");
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0]["id"].asInt(), 4002802);
    // The record travels encoded as a string of fixed length.
    EXPECT_EQ(sets[0]["config"].asString().size(), 288u);

    // The expected record is boardRecord with only the one field changed.
    rest::Rgbir::Config expected = boardRecord();
    GetParam().expected(expected);
    const auto sent = recordOf<rest::Rgbir::Config>(sets[0]);
    // A byte comparison of the whole record catches any field altered besides the edited one,
    // including fields with no control.
    EXPECT_EQ(std::memcmp(&sent, &expected, sizeof expected), 0);
    // These doubles are compared one by one so that a failure names the field the page rounded or
    // changed.
    EXPECT_EQ(sent.irSigmas, expected.irSigmas);
    EXPECT_EQ(sent.gain_ir, expected.gain_ir);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(sent.cc_mtx[i], expected.cc_mtx[i]) << "cc_mtx[" << i << "]";
    }
}

// The last lambda turns each Edit's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Controls, RgbirEditTest,
    ::testing::Values(
        Edit{"dmscThreshold", [](RgbirWidgetTest& t) { userType(t.row("dmscThreshold"), "255"); },
             [](rest::Rgbir::Config& c) { c.dmscThreshold = 255; }},
        Edit{"ir_threshold", [](RgbirWidgetTest& t) { userType(t.row("ir_threshold"), "4096"); },
             [](rest::Rgbir::Config& c) { c.ir_threshold = 4096; }},
        Edit{"l_threshold", [](RgbirWidgetTest& t) { userType(t.row("l_threshold"), "17"); },
             [](rest::Rgbir::Config& c) { c.l_threshold = 17; }},
        Edit{"bls_r", [](RgbirWidgetTest& t) { userType(t.row("bls_r"), "1"); },
             [](rest::Rgbir::Config& c) { c.bls_r = 1; }},
        Edit{"bls_g", [](RgbirWidgetTest& t) { userType(t.row("bls_g"), "2"); },
             [](rest::Rgbir::Config& c) { c.bls_g = 2; }},
        Edit{"bls_b", [](RgbirWidgetTest& t) { userType(t.row("bls_b"), "3"); },
             [](rest::Rgbir::Config& c) { c.bls_b = 3; }},
        Edit{"bls_ir", [](RgbirWidgetTest& t) { userType(t.row("bls_ir"), "4095"); },
             [](rest::Rgbir::Config& c) { c.bls_ir = 4095; }},
        Edit{"dpccTh2", [](RgbirWidgetTest& t) { userType(t.dpcc("pGroupBoxDpccth", 2), "777"); },
             [](rest::Rgbir::Config& c) { c.dpccTh[2] = 777; }},
        Edit{"dpccMidTh0", [](RgbirWidgetTest& t) { userType(t.dpcc("pGroupBoxDpccmidth", 0), "4095"); },
             [](rest::Rgbir::Config& c) { c.dpccMidTh[0] = 4095; }},
        Edit{"ccMtxRow2Column3", [](RgbirWidgetTest& t) { userType(t.matrix(6), "-7.5"); },
             [](rest::Rgbir::Config& c) { c.cc_mtx[6] = -7.5; }},
        Edit{"ccMtxRow3Column4", [](RgbirWidgetTest& t) { userType(t.matrix(11), "8"); },
             [](rest::Rgbir::Config& c) { c.cc_mtx[11] = 8.0; }},
        Edit{"WorkingMode", [](RgbirWidgetTest& t) { userChoose(t.page->findChild<QComboBox*>(), "Manual"); },
             [](rest::Rgbir::Config&) {}}),
    [](const ::testing::TestParamInfo<Edit>& info) { return info.param.name; });

TEST_F(RgbirWidgetTest, TheEnableBoxLocksEveryOtherControl)
{
    // The box starts unchecked, so this click enables the module and must send exactly one
    // enableSet.
    userClick(enableBox());
    ASSERT_EQ(board.requests().size(), 1u);
    EXPECT_EQ(board.requests()[0]["function"].asString(), "rest::Rgbir::enableSet(...)");
    EXPECT_EQ(board.requests()[0]["id"].asInt(), 4002804);
    EXPECT_TRUE(board.requests()[0]["enable"].asBool());
    // While the module is on, every other control is locked and only the enable box stays usable.
    EXPECT_FALSE(row("bls_ir")->isEnabled());
    EXPECT_FALSE(dpcc("pGroupBoxDpccth", 0)->isEnabled());
    EXPECT_FALSE(matrix(0)->isEnabled());
    EXPECT_FALSE(page->findChild<QComboBox*>()->isEnabled());
    EXPECT_TRUE(enableBox()->isEnabled());

    // A status refresh that reads the module as on must apply the same lock.
    board.refreshStatus();
    EXPECT_TRUE(enableBox()->isChecked());
    EXPECT_FALSE(matrix(5)->isEnabled()) << "a read of the module on locks too";

    // A second click unchecks the box and unlocks the controls.
    userClick(enableBox());
    EXPECT_TRUE(row("bls_ir")->isEnabled());
    EXPECT_TRUE(matrix(0)->isEnabled());
}

TEST_F(RgbirWidgetTest, AFailedFetchSendsNothingAndIsReported)
{
    // The fetch now returns a record of a size the page does not accept, so decoding fails.
    board.boardReplies("rest::Rgbir::configGet(...)", replyRecord("config", 212));
    userType(row("bls_g"), "5");
    EXPECT_EQ(board.statusText(), "Base64 decode failed: object size not match");
    // With the fetch failed, no configSet follows.
    EXPECT_EQ(board.functions(), std::vector<std::string>{"rest::Rgbir::configGet(...)"});
    EXPECT_DOUBLE_EQ(row("bls_g")->value(), 5) << "the user's value stays";

    // The enableSet failure leaves the box checked but must not lock the other controls.
    board.boardFails("rest::Rgbir::enableSet(...)", "rgbir refused");
    userClick(enableBox());
    EXPECT_EQ(board.statusText(), "Server: rgbir refused");
    EXPECT_TRUE(enableBox()->isChecked());
    EXPECT_TRUE(row("bls_g")->isEnabled()) << "no lock after a failed enable";
}

TEST_F(RgbirWidgetTest, RendersReadably)
{
    EXPECT_TRUE(showsContent(shootSmallest(board, "colour2-rgbir")));
}

}  // namespace
}  // namespace lumidesk::test
