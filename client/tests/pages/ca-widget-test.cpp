// The "Color Adjustment" page as a user meets it on the simulated board:
// one enable box for the colour adjustment and dynamic contrast modules,
// the radio buttons choosing the panel in view, and the colour adjustment
// curve panel with its controls, plot and auto table.

#include "board-window.h"
#include "modal-watcher.h"
#include "page-probe.h"
#include "read-check.h"
#include "row-name.h"
#include "user-actions.h"
#include "widget-shot.h"

#include "control/slider-spin-widget.h"
#include "main-window.h"
#include "module/ca-channel-widegt.h"
#include "module/ca-widget.h"
#include "module/dci-widget.h"

#include "rest/ca.h"
#include "rest/dci.h"

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace lumidesk::test {
namespace {

using Config = rest::Ca::Config;

// Fixture that opens the colour adjustment page on a simulated board and keeps the two panels it
// holds, so each test can reach the curve panel and the dynamic contrast panel directly.
class CaPageTest : public ::testing::Test {
protected:
    // The page shown; a board state set by `prepare` is then read with
    // "Refresh Status".
    CaWidget& show(const std::function<void()>& prepare = {})
    {
        // Opening the page already reads the board, so at this point the controls hold the
        // simulated board's defaults.
        CaWidget& page = board.showPage<CaWidget>("Color Adjustment");
        panel = page.findChild<CaChannelWidegt*>();
        dci = page.findChild<DciWidget*>();
        // The board state is changed only after the page is shown, and "Refresh Status" then reads
        // it, so the test sees the page react to a read and not to its first fill.
        if (prepare) {
            prepare();
            board.refreshStatus();
        }
        return page;
    }

    QCheckBox* enableBox(CaWidget& page)
    {
        // "&&" is how a Qt button text shows one ampersand, so this finds the box labelled with a
        // single "&".
        return dynamic_cast<QCheckBox*>(button(page, "Enable Color Adjustment && Dynamic Contrast Improvement"));
    }

    // A window that holds only this page.
    BoardWindow board{{{"Color Adjustment"}}};
    CaChannelWidegt* panel = nullptr;
    DciWidget* dci = nullptr;
};

TEST_F(CaPageTest, ShowingFillsTheCurvePanelWithTheBoardsValuesAndSendsNothing)
{
    CaWidget& page = show();
    EXPECT_EQ(page.objectName(), "Color Adjustment");
    EXPECT_FALSE(anyWrite(board.requests())) << ::testing::PrintToString(board.functions());
    EXPECT_FALSE(requestsOf(board, "rest::Ca::configGet").empty());

    EXPECT_FALSE(enableBox(page)->isChecked());
    EXPECT_TRUE(button(page, "Color Adjustment")->isChecked());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(dci->isVisible());
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_EQ(panel->objectName(), "");

    // The simulated board: an S curve on brightness, inflection 32, exponent 2.
    EXPECT_TRUE(button(*panel, "Brightness")->isChecked());
    EXPECT_TRUE(button(*panel, "S Curve")->isChecked());
    EXPECT_EQ(sliderRow(*panel, "S Curve Inflection")->value(), 32);
    EXPECT_EQ(sliderRow(*panel, "S Curve Exponent")->value(), 2);
    EXPECT_EQ(sliderRow(*panel, "Parabolic Factor")->value(), 1.0);
    EXPECT_EQ(panel->findChild<QComboBox*>()->currentText(), "Manual");
    EXPECT_FALSE(button(*panel, "Edit Auto Algorithm Table")->isVisible());
    EXPECT_FALSE(button(*panel, "Enable Color Adjustment")->isVisible());
    EXPECT_FALSE(button(*panel, "Reset")->isVisible());
    // The page's own read comes after the panel's.
    EXPECT_TRUE(ledShows(board, LedShown::Gray, ""));
    board.refreshStatus();
    EXPECT_TRUE(ledShows(board, LedShown::Off, "CA OFF"));

    // The plot draws the S curve: 128 at x 16, 512 at 32, 896 at 48.
    auto* pCurve = dynamic_cast<QwtPlotCurve*>(panel->findChild<QwtPlot*>()->itemList(QwtPlotItem::Rtti_PlotCurve)[0]);
    ASSERT_EQ(pCurve->dataSize(), 65u);
    EXPECT_DOUBLE_EQ(pCurve->sample(16).y(), 128.0);
    EXPECT_DOUBLE_EQ(pCurve->sample(32).y(), 512.0);
    EXPECT_DOUBLE_EQ(pCurve->sample(48).y(), 896.0);
}

TEST_F(CaPageTest, AReadThatChangesEveryControlOfThePanelInViewSendsNothingBack)
{
    CaWidget& page = show();
    board.refreshStatus();
    // The radio buttons choosing the panel are the page's own.
    const ReadCheck check = ReadCheck().keeping({"radios Color Adjustment, Dynamic Contrast Improvement"});
    EXPECT_TRUE(readChangesOnlyTheScreen(board, page,
                                         [] {
                                             Config config{};
                                             config.curve = Config::Parabolic;
                                             config.mode = Config::BrightnessSaturation;
                                             config.curveSInflection = 40;
                                             config.curveSExponent = 7;
                                             config.curveParabolicFactor = 1.5;
                                             config.isAuto = true;
                                             // Every field of the panel's record gets a value
                                             // other than the default, together with the enable,
                                             // so a read that echoed any control back would show
                                             // up as a request.
                                             rest::Ca().configSet(config).enableSet(true);
                                         },
                                         check));

    // The second read check runs with the dynamic contrast panel in view, so that panel's controls
    // are the ones the read changes.
    userClick(button(page, "Dynamic Contrast Improvement"));
    board.refreshStatus();
    EXPECT_TRUE(readChangesOnlyTheScreen(board, page,
                                         [] {
                                             rest::Dci::Config config{};
                                             rest::Dci().configGet(config);
                                             // Starting from the board's own record changes only
                                             // the fields set here and leaves the rest as they
                                             // were.
                                             config.mode = rest::Dci::Config::Mode3Sections;
                                             config.exponent = {0.8f, 0.5f, 1.2f};
                                             config.isAuto = true;
                                             rest::Dci().configSet(config);
                                             rest::Ca().enableSet(false);
                                         },
                                         check));
}

// The box is clicked twice, on and then off; each click sends exactly two requests, colour
// adjustment first, and leaves both panels locked while the modules are on.
TEST_F(CaPageTest, TheEnableBoxSwitchesBothModulesAndLocksBothPanels)
{
    CaWidget& page = show();
    for (const bool isOn : {true, false}) {
        board.requestsClear();
        userClick(enableBox(page));
        ASSERT_EQ(board.requests().size(), 2u) << ::testing::PrintToString(board.functions());
        EXPECT_EQ(board.requests()[0]["function"].asString(), "rest::Ca::enableSet(...)");
        // These ids are what the requests carry; the test asserts them as numbers and does not
        // derive them.
        EXPECT_EQ(board.requests()[0]["id"].asInt(), 4000704);
        EXPECT_EQ(board.requests()[0]["enable"].asBool(), isOn);
        EXPECT_EQ(board.requests()[1]["function"].asString(), "rest::Dci::enableSet(...)");
        EXPECT_EQ(board.requests()[1]["id"].asInt(), 4001204);
        EXPECT_EQ(board.requests()[1]["enable"].asBool(), isOn);
        EXPECT_EQ(panel->isEnabled(), !isOn);
        EXPECT_EQ(dci->isEnabled(), !isOn);
    }
}

// With the board stopped, the enable request fails: the status bar shows an error text other than
// the "Request update..." progress text, yet the box stays checked and both panels stay locked.
TEST_F(CaPageTest, AFailedEnableShowsOneFailureAndStillLocksThePanels)
{
    CaWidget& page = show();
    board.board().stop();
    userClick(enableBox(page));
    EXPECT_FALSE(board.statusText().isEmpty());
    EXPECT_NE(board.statusText(), "Request update...");
    EXPECT_TRUE(enableBox(page)->isChecked());
    EXPECT_FALSE(panel->isEnabled());
    EXPECT_FALSE(dci->isEnabled());
}

// Turning on only the dynamic contrast module leaves the box unchecked and both panels open; the
// box follows the colour adjustment state alone.
TEST_F(CaPageTest, OnlyTheColourAdjustmentStateReachesTheEnableBox)
{
    CaWidget& page = show([] { rest::Dci().enableSet(true); });
    EXPECT_FALSE(enableBox(page)->isChecked());
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_TRUE(dci->isEnabled());

    rest::Ca().enableSet(true);
    board.refreshStatus();
    EXPECT_TRUE(enableBox(page)->isChecked());
    EXPECT_FALSE(panel->isEnabled());
    // The LED shows the state read by the visible panel, which reads after the page.
    EXPECT_TRUE(ledShows(board, LedShown::On, "CA ON")) << "the visible panel reads after the page";
}

// Switching panels reads only the newly visible panel's module, writes nothing, and the LED then
// shows that module's state.
TEST_F(CaPageTest, TheRadioButtonsChooseThePanelInViewWhichThenReadsItsModule)
{
    CaWidget& page = show([] { rest::Dci().enableSet(true); });
    board.requestsClear();
    userClick(button(page, "Dynamic Contrast Improvement"));
    EXPECT_TRUE(dci->isVisible());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(requestsOf(board, "rest::Dci::configGet").empty());
    EXPECT_TRUE(requestsOf(board, "rest::Ca::").empty());
    EXPECT_FALSE(anyWrite(board.requests()));
    EXPECT_TRUE(ledShows(board, LedShown::On, "DCI ON"));

    // Re-reading keeps the panel in view.
    board.refreshStatus();
    EXPECT_TRUE(dci->isVisible());
    EXPECT_TRUE(button(page, "Dynamic Contrast Improvement")->isChecked());

    board.requestsClear();
    userClick(button(page, "Color Adjustment"));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(dci->isVisible());
    EXPECT_FALSE(requestsOf(board, "rest::Ca::configGet").empty());
    EXPECT_TRUE(ledShows(board, LedShown::Off, "CA OFF"));
}

// One user edit of the curve panel and the records it sends.
struct EditCase {
    std::string name;
    std::function<void(CaChannelWidegt&)> edit;
    size_t sends;
    std::function<void(Config&)> change;  // of the board's record
};

// Lets gtest print a case by its name in failure messages instead of its raw bytes.
void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.name;
}

class CaPanelEdit : public CaPageTest, public ::testing::WithParamInterface<EditCase> {};

// The expected record is the board's current record with only this case's field changed, so each
// request must carry every other field exactly as the board gave it.
TEST_P(CaPanelEdit, SendsTheBoardsRecordWithTheEditedFieldOnly)
{
    show();
    Config expected{};
    rest::Ca().configGet(expected);
    GetParam().change(expected);

    board.requestsClear();
    GetParam().edit(*panel);
    const std::vector<Json::Value> sends = board.requests();
    ASSERT_EQ(sends.size(), GetParam().sends) << ::testing::PrintToString(board.functions());
    for (const Json::Value& jRequest : sends) {
        EXPECT_EQ(jRequest["function"].asString(), "rest::Ca::configSet(...)");
        EXPECT_EQ(jRequest["id"].asInt(), 4000702);
        // The request must not carry a "generation" member.
        EXPECT_FALSE(jRequest.isMember("generation"));
        const Config sent = recordOf<Config>(jRequest);
        EXPECT_EQ(sent.curve, expected.curve);
        EXPECT_EQ(sent.mode, expected.mode);
        EXPECT_EQ(sent.curveSInflection, expected.curveSInflection);
        EXPECT_EQ(sent.curveSExponent, expected.curveSExponent);
        EXPECT_EQ(sent.curveParabolicFactor, expected.curveParabolicFactor);
        // Compared as bool so that any nonzero isAuto counts the same as true.
        EXPECT_EQ(bool(sent.isAuto), bool(expected.isAuto));
    }
}

// RowName builds each instantiated test's name from its case.
INSTANTIATE_TEST_SUITE_P(
    Controls, CaPanelEdit,
    ::testing::Values(
        EditCase{"Inflection", [](CaChannelWidegt& p) { userType(sliderRow(p, "S Curve Inflection"), "40"); }, 1,
                 [](Config& c) { c.curveSInflection = 40; }},
        EditCase{"Exponent", [](CaChannelWidegt& p) { userType(sliderRow(p, "S Curve Exponent"), "7"); }, 1,
                 [](Config& c) { c.curveSExponent = 7; }},
        EditCase{"Factor", [](CaChannelWidegt& p) { userType(sliderRow(p, "Parabolic Factor"), "1.7"); }, 1,
                 [](Config& c) { c.curveParabolicFactor = 1.7; }},
        EditCase{"WorkMode", [](CaChannelWidegt& p) { userChoose(p.findChild<QComboBox*>(), "Auto"); }, 1,
                 [](Config& c) { c.isAuto = true; }},
        // The button losing the check and the one gaining it both send.
        EditCase{"ModeSaturation", [](CaChannelWidegt& p) { userClick(button(p, "Saturation")); }, 2,
                 [](Config& c) { c.mode = Config::Saturation; }},
        EditCase{"ModeBoth", [](CaChannelWidegt& p) { userClick(button(p, "Brightness && Saturation")); }, 2,
                 [](Config& c) { c.mode = Config::BrightnessSaturation; }},
        // The shape goes with the next edit.
        EditCase{"CurveThenFactor",
                 [](CaChannelWidegt& p) {
                     // Choosing the shape sends nothing by itself; the next edit, the factor here,
                     // carries the new curve and the factor in one request.
                     userClick(button(p, "Parabolic Curve"));
                     userType(sliderRow(p, "Parabolic Factor"), "0.5");
                 },
                 1,
                 [](Config& c) {
                     c.curve = Config::Parabolic;
                     c.curveParabolicFactor = 0.5;
                 }}),
    RowName());

// Changing the shape redraws the plot and swaps which slider rows are enabled without a request;
// with factor 1 the parabola runs from 0 at x 0 up to 1024 at x 32 and back to 0 at x 64.
TEST_F(CaPageTest, ChoosingTheCurveShapeRedrawsAndSwapsTheRowsWithoutARequest)
{
    show();
    board.requestsClear();
    userClick(button(*panel, "Parabolic Curve"));
    EXPECT_TRUE(board.requests().empty());
    EXPECT_FALSE(sliderRow(*panel, "S Curve Inflection")->isEnabled());
    EXPECT_FALSE(sliderRow(*panel, "S Curve Exponent")->isEnabled());
    EXPECT_TRUE(sliderRow(*panel, "Parabolic Factor")->isEnabled());
    auto* pCurve = dynamic_cast<QwtPlotCurve*>(panel->findChild<QwtPlot*>()->itemList(QwtPlotItem::Rtti_PlotCurve)[0]);
    // Factor 1: from 0 up to 1024 in the middle and back to 0.
    EXPECT_DOUBLE_EQ(pCurve->sample(0).y(), 0.0);
    EXPECT_DOUBLE_EQ(pCurve->sample(32).y(), 1024.0);
    EXPECT_DOUBLE_EQ(pCurve->sample(64).y(), 0.0);

    userClick(button(*panel, "S Curve"));
    EXPECT_TRUE(board.requests().empty());
    EXPECT_TRUE(sliderRow(*panel, "S Curve Inflection")->isEnabled());
    EXPECT_FALSE(sliderRow(*panel, "Parabolic Factor")->isEnabled());
}

// The board holds values the controls cannot display: mode 7 is shown as "Brightness &&
// Saturation", inflection 100 as 64, and factor 0.55 as 0.6.
TEST_F(CaPageTest, ValuesTheControlsCannotShowGoBackAsTheBoardGaveThem)
{
    Config board_{};
    board_.curve = static_cast<Config::Curve>(1);
    board_.mode = static_cast<Config::Mode>(7);
    board_.curveSInflection = 100;
    board_.curveSExponent = 3;
    board_.curveParabolicFactor = 0.55;
    show([&] { rest::Ca().configSet(board_); });
    EXPECT_TRUE(button(*panel, "Brightness && Saturation")->isChecked()) << "any other mode";
    EXPECT_TRUE(button(*panel, "Parabolic Curve")->isChecked());
    EXPECT_EQ(sliderRow(*panel, "S Curve Inflection")->value(), 64);
    EXPECT_DOUBLE_EQ(sliderRow(*panel, "Parabolic Factor")->value(), 0.6);

    // Editing an unrelated row must send the board's own values back, not the clamped or rounded
    // ones shown on screen.
    board.requestsClear();
    userType(sliderRow(*panel, "S Curve Exponent"), "4");
    ASSERT_EQ(board.requests().size(), 1u);
    const Config sent = recordOf<Config>(board.requests()[0]);
    EXPECT_EQ(sent.curveSExponent, 4);
    EXPECT_EQ(sent.curveSInflection, 100);
    EXPECT_EQ(sent.curveParabolicFactor, 0.55);
    EXPECT_EQ(sent.mode, 7);
    EXPECT_EQ(sent.curve, Config::Parabolic);
}

// A stopped board makes both the edit and the following read fail; each puts a message in the
// status bar, and the value the user typed stays on screen.
TEST_F(CaPageTest, AFailingBoardPutsItsTextInTheStatusBar)
{
    show();
    board.board().stop();
    userType(sliderRow(*panel, "S Curve Exponent"), "5");
    const QString editFailure = board.statusText();
    EXPECT_FALSE(editFailure.isEmpty());
    EXPECT_EQ(sliderRow(*panel, "S Curve Exponent")->value(), 5) << "the user's value stays";

    board.refreshStatus();
    EXPECT_FALSE(board.statusText().isEmpty());
    EXPECT_NE(board.statusText(), "Request update...");
    EXPECT_EQ(sliderRow(*panel, "S Curve Exponent")->value(), 5);
}

// The edit button appears only in Auto mode, and it reads the table first; cancelling the dialog
// sends nothing further, while "Apply" follows the read with one tableSet carrying the table as an
// object.
TEST_F(CaPageTest, TheAutoTableIsSentBackOnlyWhenTheUserApplies)
{
    show();
    userChoose(panel->findChild<QComboBox*>(), "Auto");
    QAbstractButton* pEdit = button(*panel, "Edit Auto Algorithm Table");
    ASSERT_TRUE(pEdit->isVisible());
    EXPECT_FALSE(sliderRow(*panel, "S Curve Exponent")->isEnabled());

    {
        ModalWatcher modals;
        modals.then(ModalWatcher::reject());
        board.requestsClear();
        userClick(pEdit);
        EXPECT_EQ(board.functions(), std::vector<std::string>{"rest::Ca::tableGet(...)"});
    }
    {
        ModalWatcher modals;
        modals.then(ModalWatcher::pressText("Apply"));
        board.requestsClear();
        userClick(pEdit);
        ASSERT_EQ(board.functions(),
                  (std::vector<std::string>{"rest::Ca::tableGet(...)", "rest::Ca::tableSet(...)"}));
        EXPECT_EQ(board.requests()[1]["id"].asInt(), 4000706);
        EXPECT_TRUE(board.requests()[1]["table"].isObject());
    }
}

// Each shot must show content: the whole page at its smallest size, the plot alone, and the page
// again with the dynamic contrast panel in view.
TEST_F(CaPageTest, Renders)
{
    CaWidget& page = show();
    EXPECT_TRUE(showsContent(shootSmallest(board, "ca-page")));
    EXPECT_TRUE(showsContent(shoot(*panel->findChild<QwtPlot*>(), "ca-plot")));
    userClick(button(page, "Dynamic Contrast Improvement"));
    EXPECT_TRUE(showsContent(shootSmallest(board, "ca-page-dci")));
}

}  // namespace
}  // namespace lumidesk::test
