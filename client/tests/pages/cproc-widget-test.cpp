// The "Color Processing" page on the simulated board.

#include "colour2-test-support.h"
#include "read-check.h"
#include "user-actions.h"
#include "widget-shot.h"

#include "control/slider-spin-widget.h"
#include "module/cproc-widget.h"

#include <rest/cproc.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>

namespace lumidesk::test {
namespace {

// The function name the board records for a configuration write; the request checks and the
// requestsOf lookup compare it whole, suffix included.
const char* const SetFunction = "rest::Cproc::configSet(...)";

// The board's record, with values the page cannot show exactly: a hue
// between whole degrees and a chrominance range the boxes do not offer.
FotrixCprocConfig_t boardRecord()
{
    // Zero-initialised so every unset field is zero; the edit cases start their expected record
    // from this same value and change one field, so any field the page sends differently shows up.
    FotrixCprocConfig_t config{};
    config.ChromaOut = VISTREL_CPROC_CHROM_RANGE_OUT_INVALID;
    config.LumaOut = VISTREL_CPROC_LUM_RANGE_OUT_BT601;
    config.LumaIn = VISTREL_CPROC_LUM_RANGE_IN_FULL_RANGE;
    config.contrast = 1.25f;
    config.brightness = -20;
    config.saturation = 0.75f;
    // The Hue row has no decimals and shows 12, while a later test requires 12.3 to be sent back
    // untouched.
    config.hue = 12.3f;
    return config;
}

class CProcWidgetTest : public ::testing::Test {
public:
    // Order matters: the record reaches the simulated board before the page is shown, so the
    // page's reads find it. The refresh then fills the controls, and clearing the log last leaves
    // each test with only the requests its own actions cause.
    CProcWidgetTest()
    {
        rest::Cproc::Config config{};
        config.config = boardRecord();
        rest::Cproc().configSet(config);
        page = &board.showPage<CProcWidget>("Color Processing");
        board.refreshStatus();
        board.requestsClear();
    }

    // Finders by object name, row label and button text; each call searches the page again, so
    // they see the controls as they are at that moment.
    QComboBox* box(const char* name) { return page->findChild<QComboBox*>(name); }
    SliderSpinWidget* row(const QString& text) { return sliderRow(*page, text); }
    QAbstractButton* enableBox() { return buttonOf(*page, "Enable Color Processing"); }

    // A window built with this single page name; it exists before the constructor body runs, so
    // showPage can use it.
    BoardWindow board{{{"Color Processing"}}};
    CProcWidget* page = nullptr;
};

TEST_F(CProcWidgetTest, ShowingFillsTheControlsWithTheBoardsValuesAndSendsNothing)
{
    // The constructor already showed, refreshed and cleared, so the log holds only what this
    // showing and refresh add; the test requires exactly one enable read followed by one
    // configuration read.
    board.showPage("Color Processing");
    board.refreshStatus();
    EXPECT_TRUE(onlyReads(board));
    EXPECT_EQ(board.functions(), (std::vector<std::string>{"rest::Cproc::enableGet(...)", "rest::Cproc::configGet(...)"}))
        << "one refresh: enable, then configuration";

    EXPECT_EQ(page->objectName(), "Color Processing");
    EXPECT_FALSE(enableBox()->isChecked());
    EXPECT_EQ(box("pComboBoxChromaOut")->currentText(), "Full Range (0..255)")
        << "an invalid range keeps the item of the read before";
    EXPECT_EQ(box("pComboBoxLumaOut")->currentText(), "BT.601 (16..235)");
    EXPECT_EQ(box("pComboBoxLumaIn")->currentText(), "Full Range (0..1023)");
    // 1.25 and 0.75 are multiples of the rows' step of 1/128 (160 and 96 steps), so they show
    // exactly.
    EXPECT_DOUBLE_EQ(row("Contrast")->value(), 1.25);
    EXPECT_DOUBLE_EQ(row("Brightness")->value(), -20);
    EXPECT_DOUBLE_EQ(row("Saturation")->value(), 0.75);
    EXPECT_DOUBLE_EQ(row("Hue")->value(), 12) << "hue shows whole degrees";
}

// One user edit of each control and the one field it changes.
struct Edit {
    const char* name;
    // Drives the control as a user would, through the fixture's finders.
    std::function<void(CProcWidgetTest&)> act;
    // Receives a copy of boardRecord() and writes the expected value into the one changed field;
    // it also gets the fixture, so a case can read a value only known after the action, as the
    // slide case does.
    std::function<void(CProcWidgetTest&, FotrixCprocConfig_t&)> expected;
};

// Test names and failure messages show the case's name.
void PrintTo(const Edit& c, std::ostream* pStream)
{
    *pStream << c.name;
}

// Each parameter runs on a fresh fixture, so every case starts from the board record and an empty
// request log.
class CProcEditTest : public CProcWidgetTest, public ::testing::WithParamInterface<Edit> {
};

TEST_P(CProcEditTest, SendsOneRecordWithOnlyItsFieldChanged)
{
    // The action must produce exactly one request; the failure message lists the functions sent,
    // so extra or missing requests are visible.
    GetParam().act(*this);
    ASSERT_EQ(board.requests().size(), 1u) << ::testing::PrintToString(board.functions());
    const Json::Value request = board.requests()[0];
    EXPECT_EQ(request["function"].asString(), SetFunction);
    // A configuration write carries this fixed id and no generation field.
    EXPECT_EQ(request["id"].asInt(), 4001102);
    EXPECT_FALSE(request.isMember("generation"));

    // Starting from boardRecord() rather than from the shown values means each case also checks
    // that the untouched fields go back as the board holds them, including the 12.3 hue and the
    // invalid chroma range.
    FotrixCprocConfig_t expected = boardRecord();
    GetParam().expected(*this, expected);
    const FotrixCprocConfig_t sent = recordOf<rest::Cproc::Config>(request).config;
    EXPECT_EQ(sent.ChromaOut, expected.ChromaOut);
    EXPECT_EQ(sent.LumaOut, expected.LumaOut);
    EXPECT_EQ(sent.LumaIn, expected.LumaIn);
    // Floats are compared exactly: the expected values are either copied from boardRecord() or are
    // values such as 1.5 and -45 that a float holds exactly.
    EXPECT_EQ(sent.contrast, expected.contrast);
    EXPECT_EQ(sent.brightness, expected.brightness);
    EXPECT_EQ(sent.saturation, expected.saturation);
    EXPECT_EQ(sent.hue, expected.hue);
}

// One case per control. The two brightness cases sit on the row's bounds of -128 and 127. The
// slide case takes its expected saturation from the row after the slide, because the slid value is
// not fixed in advance. The last argument turns each case's name into the test name, so the names
// must stay unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Controls, CProcEditTest,
    ::testing::Values(
        Edit{"ChromaOut", [](CProcWidgetTest& t) { userChoose(t.box("pComboBoxChromaOut"), "BT.601 (16..240)"); },
             [](CProcWidgetTest&, FotrixCprocConfig_t& c) { c.ChromaOut = VISTREL_CPROC_CHROM_RANGE_OUT_BT601; }},
        Edit{"LumaIn", [](CProcWidgetTest& t) { userChoose(t.box("pComboBoxLumaIn"), "BT.601 (64..940)"); },
             [](CProcWidgetTest&, FotrixCprocConfig_t& c) { c.LumaIn = VISTREL_CPROC_LUM_RANGE_IN_BT601; }},
        Edit{"LumaOut", [](CProcWidgetTest& t) { userChoose(t.box("pComboBoxLumaOut"), "Full Range (0..255)"); },
             [](CProcWidgetTest&, FotrixCprocConfig_t& c) { c.LumaOut = VISTREL_CPROC_LUM_RANGE_OUT_FULL_RANGE; }},
        Edit{"Contrast", [](CProcWidgetTest& t) { userType(t.row("Contrast"), "1.5"); },
             [](CProcWidgetTest&, FotrixCprocConfig_t& c) { c.contrast = 1.5f; }},
        Edit{"BrightnessLowest", [](CProcWidgetTest& t) { userType(t.row("Brightness"), "-128"); },
             [](CProcWidgetTest&, FotrixCprocConfig_t& c) { c.brightness = -128; }},
        Edit{"BrightnessHighest", [](CProcWidgetTest& t) { userType(t.row("Brightness"), "127"); },
             [](CProcWidgetTest&, FotrixCprocConfig_t& c) { c.brightness = 127; }},
        Edit{"SaturationZero", [](CProcWidgetTest& t) { userType(t.row("Saturation"), "0"); },
             [](CProcWidgetTest&, FotrixCprocConfig_t& c) { c.saturation = 0.0f; }},
        Edit{"SaturationSlid", [](CProcWidgetTest& t) { userSlide(t.row("Saturation")); },
             [](CProcWidgetTest& t, FotrixCprocConfig_t& c) { c.saturation = float(t.row("Saturation")->value()); }},
        Edit{"Hue", [](CProcWidgetTest& t) { userType(t.row("Hue"), "-45"); },
             [](CProcWidgetTest&, FotrixCprocConfig_t& c) { c.hue = -45.0f; }}),
    [](const ::testing::TestParamInfo<Edit>& info) { return info.param.name; });

TEST_F(CProcWidgetTest, RowsHaveTheirRangesDecimalsAndSteps)
{
    struct Expected {
        const char* text;
        double min, max;
        int decimals;
        double step;
    };
    // Saturation and hue bounds are whole numbers of steps: 255 × 0.0078125 = 1.9921875, and for
    // hue -128 × 0.703125 = -90 and 127 × 0.703125 = 89.296875. Brightness spans the same
    // -128..127 with a step of 1.
    for (const Expected& e : {Expected{"Contrast", 0.3, 1.9921875, 7, 0.0078125},
                              Expected{"Brightness", -128, 127, 0, 1},
                              Expected{"Saturation", 0, 1.9921875, 7, 0.0078125},
                              // The box rounds its bounds to its decimals: 89.296875 becomes 89.
                              Expected{"Hue", -90, 89, 0, 0.703125}}) {
        // The first QDoubleSpinBox inside the row holds the limits that typed and slid values are
        // kept to.
        auto* pBox = row(e.text)->findChild<QDoubleSpinBox*>();
        EXPECT_DOUBLE_EQ(pBox->minimum(), e.min) << e.text;
        EXPECT_DOUBLE_EQ(pBox->maximum(), e.max) << e.text;
        EXPECT_EQ(pBox->decimals(), e.decimals) << e.text;
        EXPECT_DOUBLE_EQ(pBox->singleStep(), e.step) << e.text;
    }
}

TEST_F(CProcWidgetTest, AnEditKeepsTheBoardsHueAndInvalidRangeInsteadOfTheirShownCopies)
{
    // Only saturation is edited. The shown hue is 12 and the chroma box shows a valid item, so a
    // record rebuilt from the controls would differ from the board's in two fields; the test
    // requires the board's values instead.
    userType(row("Saturation"), "1");
    // .at(0) throws if no configuration write was recorded, and GoogleTest reports the exception
    // as a failure of this test.
    const FotrixCprocConfig_t sent = recordOf<rest::Cproc::Config>(requestsOf(board, SetFunction).at(0)).config;
    EXPECT_EQ(sent.hue, 12.3f) << "not the 12 shown";
    EXPECT_EQ(sent.ChromaOut, VISTREL_CPROC_CHROM_RANGE_OUT_INVALID) << "not the item shown";
    EXPECT_EQ(sent.saturation, 1.0f);
}

TEST_F(CProcWidgetTest, TheEnableBoxSendsOnlyTheStateAndLocksEveryOtherControl)
{
    // The box starts unticked, as the showing test checks, so the first click switches the module
    // on.
    userClick(enableBox());
    ASSERT_EQ(board.requests().size(), 1u);
    EXPECT_EQ(board.requests()[0]["function"].asString(), "rest::Cproc::enableSet(...)");
    // The enable write has its own fixed id and carries only the state.
    EXPECT_EQ(board.requests()[0]["id"].asInt(), 4001104);
    EXPECT_TRUE(board.requests()[0]["enable"].asBool());
    // Every direct sibling of the box in its parent widget must be disabled. The two controls
    // checked afterwards are also looked at by name, because they need not be direct siblings.
    for (QWidget* pWidget : page->findChildren<QWidget*>()) {
        if (pWidget->parentWidget() == enableBox()->parentWidget() && pWidget != enableBox()) {
            EXPECT_FALSE(pWidget->isEnabled()) << pWidget->metaObject()->className();
        }
    }
    EXPECT_FALSE(box("pComboBoxLumaIn")->isEnabled());
    EXPECT_FALSE(row("Hue")->isEnabled());

    // Clearing first makes the second click's request the first entry again.
    board.requestsClear();
    userClick(enableBox());
    EXPECT_FALSE(board.requests()[0]["enable"].asBool());
    EXPECT_TRUE(box("pComboBoxLumaIn")->isEnabled());
    EXPECT_TRUE(row("Hue")->isEnabled());
}

TEST_F(CProcWidgetTest, AReadOfAnEnabledModuleLocksTheControls)
{
    // The module is switched on at the board, not through the page, so only the refresh's read can
    // tick the box and apply the lock.
    rest::Cproc().enableSet(true);
    board.refreshStatus();
    EXPECT_TRUE(enableBox()->isChecked());
    EXPECT_FALSE(box("pComboBoxChromaOut")->isEnabled());
    EXPECT_FALSE(row("Contrast")->isEnabled());
    // The box itself stays usable, so the module can be switched off again.
    EXPECT_TRUE(enableBox()->isEnabled());
}

TEST_F(CProcWidgetTest, AFailingBoardIsReportedAndTheControlsKeepTheirValues)
{
    // Once stopped, the simulated board answers nothing, so the following write fails.
    board.board().stop();
    userType(row("Brightness"), "5");
    const QString sendFailure = board.statusText();
    EXPECT_FALSE(sendFailure.isEmpty());
    EXPECT_DOUBLE_EQ(row("Brightness")->value(), 5) << "the user's value stays";

    // A refresh against the stopped board fails too; neither the edited row nor the untouched
    // Contrast row may change.
    board.refreshStatus();
    EXPECT_FALSE(board.statusText().isEmpty());
    EXPECT_NE(board.statusText(), "Request update...");
    EXPECT_DOUBLE_EQ(row("Brightness")->value(), 5);
    EXPECT_DOUBLE_EQ(row("Contrast")->value(), 1.25);

    // The lock is applied on the click itself, not on the board's answer.
    userClick(enableBox());
    EXPECT_FALSE(box("pComboBoxLumaIn")->isEnabled()) << "the lock follows the box even when the request fails";
}

TEST_F(CProcWidgetTest, AnErrorReplyOrAWrongSizeRecordChangesNoControl)
{
    // The configuration read is answered with a 24-byte record, which ends in the decode text
    // below. The controls keep the values from the constructor's read.
    board.boardReplies("rest::Cproc::configGet(...)", replyRecord("config", 24));
    board.refreshStatus();
    EXPECT_EQ(board.statusText(), "Base64 decode failed: object size not match");
    EXPECT_DOUBLE_EQ(row("Contrast")->value(), 1.25);
    EXPECT_EQ(box("pComboBoxLumaIn")->currentText(), "Full Range (0..1023)");

    // The board's own error text for the write appears after the "Server: " prefix.
    board.boardFails("rest::Cproc::configSet(...)", "cproc busy");
    userType(row("Contrast"), "1.5");
    EXPECT_EQ(board.statusText(), "Server: cproc busy");
}

TEST_F(CProcWidgetTest, AReadThatChangesEveryControlSendsNothingBack)
{
    EXPECT_TRUE(readChangesOnlyTheScreen(board, *page, [] {
        rest::Cproc::Config config{};
        // Every field and the enable state differ from boardRecord(), so every control has a new
        // value to show.
        config.config.ChromaOut = VISTREL_CPROC_CHROM_RANGE_OUT_BT601;
        config.config.LumaOut = VISTREL_CPROC_LUM_RANGE_OUT_FULL_RANGE;
        config.config.LumaIn = VISTREL_CPROC_LUM_RANGE_IN_BT601;
        config.config.contrast = 0.5f;
        config.config.brightness = 30;
        config.config.saturation = 1.5f;
        config.config.hue = -40.0f;
        // configSet returns an object whose enableSet can follow in the same statement.
        rest::Cproc().configSet(config).enableSet(true);
    }));
}

TEST_F(CProcWidgetTest, RendersReadably)
{
    // The shot of the smallest window under this name must show visible content.
    const QImage shot = shootSmallest(board, "colour2-cproc");
    EXPECT_TRUE(showsContent(shot));
}

}  // namespace
}  // namespace lumidesk::test
