// The auto exposure page as a user meets it on the simulated board: what
// showing it reads, what each edit sends, the lock, the LED, the
// statistics timer and the plots, and what a failing board shows. The
// tables of edits also run on the auto exposure 2 page, which keeps every
// control of this one.

#include "ae-board.h"
#include "read-check.h"
#include "row-name.h"
#include "user-actions.h"
#include "widget-shot.h"

#include "control/exposure-plot.h"
#include "control/hist-plot.h"
#include "control/scene.h"
#include "control/slider-spin-widget.h"
#include "main-window.h"
#include "rest/sensor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <qwt_plot_curve.h>

#include <gtest/gtest.h>

#include <functional>

namespace lumidesk::test {
namespace {

using V1 = rest::Ae::Config::V1;

// Collects the number shown by every QLabel inside the page's Scene, in the order findChildren
// returns them. The tick test matches these index by index against the status luminance, so it
// relies on that order. A label whose text is not a number gives 0 through toInt.
std::vector<int> zonesShown(AeWidget& page)
{
    std::vector<int> zones;
    for (QLabel* pLabel : page.findChild<Scene*>()->findChildren<QLabel*>()) {
        zones.push_back(pLabel->text().toInt());
    }
    return zones;
}

// Returns the point count of the first curve on the exposure plot, or 0 while the plot has no
// curve yet. This lets a test compare counts before and after a tick even when no sample has been
// plotted.
size_t exposureSamples(AeWidget& page)
{
    const QwtPlotItemList curves = page.findChild<ExposurePlot*>()->itemList(QwtPlotItem::Rtti_PlotCurve);
    return curves.isEmpty() ? 0 : static_cast<QwtPlotCurve*>(curves.first())->dataSize();
}

// Each test gets a fresh first-generation page and board, so no state carries over between tests.
class AeWidgetTest : public ::testing::Test {
protected:
    AeBoard ae{"Auto Exposure", rest::Ae::V1};
};

// sample() moves every field away from its default, so each expected value here (120, 12.5,
// "100Hz", "Fix (Static ROI)") can only have come from the board's record. The first generation's
// requests carry generation 0.
TEST_F(AeWidgetTest, ShowingFillsTheControlsFromTheBoardAndSendsNothing)
{
    ae.boardSet(AeBoard::sample(), false);
    ae.board.refreshStatus();
    EXPECT_EQ(ae.board.functions(),
              (std::vector<std::string>{"rest::Ae::enableGet(...)", "rest::Ae::configGet(...)"}));
    for (const Json::Value& jRequest : ae.board.requests()) {
        EXPECT_EQ(jRequest["generation"].asInt(), 0);
    }
    EXPECT_EQ(ae.page.objectName(), "Auto Exposure");
    EXPECT_FALSE(ae.enable()->isChecked());
    EXPECT_TRUE(ae.afps()->isChecked());
    EXPECT_EQ(ae.flicker()->currentText(), "100Hz");
    EXPECT_EQ(ae.mode()->currentText(), "Fix (Static ROI)");
    EXPECT_DOUBLE_EQ(ae.row("Set Point")->value(), 120.0);
    EXPECT_DOUBLE_EQ(ae.row("Tolerance")->value(), 12.5);
    EXPECT_DOUBLE_EQ(ae.row("Damping Over")->value(), 0.25);
    EXPECT_DOUBLE_EQ(ae.row("Damping Under")->value(), 0.75);
    EXPECT_DOUBLE_EQ(ae.sampleInterval()->value(), 1.0);
    QStringList tabs;
    for (int i = 0; i < ae.tabs()->count(); ++i) {
        tabs << ae.tabs()->tabText(i);
    }
    EXPECT_EQ(tabs, (QStringList{"Histogram", "Scene Luminance", "Exposure"}));
}

// The LED, the lock and the statistics timer all follow the on/off state that a read reports.
TEST_F(AeWidgetTest, TheLedAndTheLockFollowTheBoardsState)
{
    auto* pLed = ae.board.led();
    ae.boardSet(AeBoard::sample(), true);
    EXPECT_TRUE(ae.enable()->isChecked());
    EXPECT_EQ(pLed->toolTip(), "AE ON");
    EXPECT_EQ(pLed->pixmap(Qt::ReturnByValue).toImage(), QPixmap(":/images/green.png").toImage());
    // Every setting control is locked while the module is on. The enable box stays usable so that
    // the user can switch the module off again.
    for (QWidget* pControl : std::vector<QWidget*>{ae.reset(), ae.afps(), ae.flicker(), ae.mode(), ae.row("Set Point"),
                                                   ae.row("Damping Under"), ae.sampleInterval()}) {
        EXPECT_FALSE(pControl->isEnabled());
    }
    EXPECT_TRUE(ae.enable()->isEnabled());
    EXPECT_TRUE(ae.tabs()->isEnabled()) << "the plots are never locked";
    EXPECT_TRUE(ae.timer()->isActive());

    ae.boardSet(AeBoard::sample(), false);
    EXPECT_EQ(pLed->toolTip(), "AE OFF");
    EXPECT_EQ(pLed->pixmap(Qt::ReturnByValue).toImage(), QPixmap(":/images/red.png").toImage());
    EXPECT_TRUE(ae.afps()->isEnabled());
    EXPECT_TRUE(ae.row("Set Point")->isEnabled());
    EXPECT_FALSE(ae.timer()->isActive());
}

// The click locks the settings at once, but the timer starts only when a read reports the module
// on. Switching off unlocks the settings without stopping the timer. The timer's later ticks are
// then expected to send no request.
TEST_F(AeWidgetTest, CheckingEnableSendsItAndLocksButStartsThePlotsOnlyAtTheNextRead)
{
    userClick(ae.enable());
    ASSERT_EQ(ae.board.functions(), std::vector<std::string>{"rest::Ae::enableSet(...)"});
    EXPECT_EQ(ae.board.requests()[0]["enable"].asBool(), true);
    EXPECT_EQ(ae.board.requests()[0]["id"].asInt(), 4000104);
    EXPECT_EQ(ae.board.requests()[0]["generation"].asInt(), 0);
    EXPECT_FALSE(ae.afps()->isEnabled());
    EXPECT_TRUE(ae.tabs()->isEnabled());
    EXPECT_FALSE(ae.timer()->isActive());

    ae.board.refreshStatus();
    EXPECT_TRUE(ae.timer()->isActive());
    ae.board.requestsClear();
    userClick(ae.enable());
    EXPECT_EQ(ae.board.functions(), std::vector<std::string>{"rest::Ae::enableSet(...)"});
    EXPECT_TRUE(ae.afps()->isEnabled());
    // The timer runs on, but its ticks read nothing while the box is unchecked.
    ae.board.requestsClear();
    tick(ae.timer());
    EXPECT_TRUE(ae.board.requests().empty());
}

// Expects three calls in order: reset, then the full re-read. The expectations come from
// boardConfig() after the reset, not from fixed numbers, so the test does not depend on what the
// board's defaults are.
TEST_F(AeWidgetTest, ResetResetsTheModuleAndReadsThePageAgain)
{
    ae.boardSet(AeBoard::sample(), false);
    userClick(ae.reset());
    EXPECT_EQ(ae.board.functions(), (std::vector<std::string>{"rest::Ae::reset(...)", "rest::Ae::enableGet(...)",
                                                               "rest::Ae::configGet(...)"}));
    EXPECT_EQ(ae.board.requests()[0]["id"].asInt(), 4000105);
    // The board's defaults are shown.
    EXPECT_EQ(ae.row("Set Point")->value(), double(ae.boardConfig().v1.setPoint));
    EXPECT_EQ(ae.afps()->isChecked(), bool(ae.boardConfig().v1.ecm.isAfps));
}

// One tick must read the status and then the sensor configuration, and nothing else. It must also
// fill all three plots from that one status.
TEST_F(AeWidgetTest, ATickSamplesTheStatusThenTheSensorAndPlotsThem)
{
    ae.boardSet(AeBoard::sample(), true);
    const size_t samplesBefore = exposureSamples(ae.page);
    tick(ae.timer());
    ASSERT_EQ(ae.board.functions(),
              (std::vector<std::string>{"rest::Ae::statusGet(...)", "rest::Sensor::configGet(...)"}));
    EXPECT_EQ(ae.board.requests()[0]["generation"].asInt(), 0);

    // Decodes the "status" field of the reply the board actually sent. The expected bins and zones
    // are therefore the very data the page received.
    const auto status = recordOf<rest::Ae::Status>(ae.board.lastReply("rest::Ae::statusGet(...)"), "status");
    const std::vector<double> bins = ae.histogramShown();
    // The first generation shows the 16 coarse bins as they come.
    ASSERT_EQ(bins.size(), 16u);
    for (size_t i = 0; i < bins.size(); ++i) {
        EXPECT_EQ(bins[i], double(status.histogram.v1._16[i])) << "bin " << i;
    }
    const std::vector<int> zones = zonesShown(ae.page);
    ASSERT_EQ(zones.size(), 25u);
    for (size_t i = 0; i < zones.size(); ++i) {
        EXPECT_EQ(zones[i], int(status.luminance[i])) << "zone " << i;
    }
    EXPECT_EQ(exposureSamples(ae.page), samplesBefore + 1);
}

// The box is in seconds and the timer in milliseconds. For example, 0.3 typed gives an interval of
// 300. None of these edits reaches the board.
TEST_F(AeWidgetTest, TheSampleIntervalSetsTheTimerAndSendsNothing)
{
    userType(ae.sampleInterval(), "0.3");
    EXPECT_EQ(ae.timer()->interval(), 300);
    userType(ae.sampleInterval(), "0.7");
    EXPECT_EQ(ae.timer()->interval(), 700);
    userType(ae.sampleInterval(), "1.0");
    EXPECT_EQ(ae.timer()->interval(), 1000);
    EXPECT_TRUE(ae.board.requests().empty());
}

// The timer is running here only because the board reports the module on.
TEST_F(AeWidgetTest, HidingThePageStopsTheTimer)
{
    ae.boardSet(AeBoard::sample(), true);
    ASSERT_TRUE(ae.timer()->isActive());
    ae.page.hide();
    EXPECT_FALSE(ae.timer()->isActive());
}

// Mode 7 and flicker period 5 match no entry in their boxes. The mode box keeps its previous
// choice, while the flicker box falls to "Off".
TEST_F(AeWidgetTest, ValuesOutsideTheBoxesKeepTheModeAndShowFlickerOff)
{
    rest::Ae::Config config = AeBoard::sample();
    ae.boardSet(config, false);
    ASSERT_EQ(ae.mode()->currentText(), "Fix (Static ROI)");
    config.v1.mode = static_cast<V1::Mode>(7);
    config.v1.ecm.flickerPeriod = static_cast<V1::Ecm::FlickerPeriod>(5);
    ae.boardSet(config, false);
    EXPECT_EQ(ae.mode()->currentText(), "Fix (Static ROI)");
    EXPECT_EQ(ae.flicker()->currentText(), "Off");

    // The next edit sends what the boxes show (ModeFix, FlickerPeriodOff), not the raw 7 and 5 the
    // board held.
    userClick(ae.afps());
    ASSERT_EQ(ae.board.requests().size(), 1u);
    const auto sent = recordOf<rest::Ae::Config>(ae.board.requests()[0]);
    EXPECT_EQ(sent.v1.mode, V1::ModeFix);
    EXPECT_EQ(sent.v1.ecm.flickerPeriod, V1::Ecm::FlickerPeriodOff);
}

// Counts the page's refresh signal. The second choice is made with the board stopped, so its send
// fails; the signal must still come, and the status bar must show some text.
TEST_F(AeWidgetTest, TheModeEditAsksForARefreshEvenWhenItFails)
{
    int refreshes = 0;
    QObject::connect(&ae.page, &AbstractWidget::refresh, [&refreshes] { ++refreshes; });
    userChoose(ae.mode(), "Adaptive (Adaptive ROI)");
    EXPECT_EQ(refreshes, 1);
    ae.board.board().stop();
    userChoose(ae.mode(), "Fix (Static ROI)");
    EXPECT_EQ(refreshes, 2);
    EXPECT_FALSE(ae.board.statusText().isEmpty());
}

// Failures as the user sees them: the board's text in the status bar, and
// the page as it was.
class AeFailureTest : public AeWidgetTest {
protected:
    // Every failure case starts with the module on: settings locked, timer running. Each case must
    // leave exactly that state.
    void SetUp() override { ae.boardSet(AeBoard::sample(), true); }
};

TEST_F(AeFailureTest, AFailedReadChangesNothing)
{
    auto* pLed = ae.board.led();
    struct Case {
        std::function<void()> fault;
        QString text;
    };
    // Two kinds of failure per read: an error reply with text, and a config reply of the wrong
    // size, which fails decoding.
    const Case cases[] = {
        {[this] { ae.board.boardFails("rest::Ae::configGet(...)", "AE is busy"); }, "Server: AE is busy"},
        {[this] { ae.board.boardReplies("rest::Ae::configGet(...)", replyRecord("config", 32)); },
         "Base64 decode failed: object size not match"},
        {[this] { ae.board.boardFails("rest::Ae::enableGet(...)", "no AE"); }, "Server: no AE"},
    };
    for (const Case& failure : cases) {
        failure.fault();
        // Each case's expectations are the state SetUp left, so a failed read may change only the
        // status bar.
        ae.board.refreshStatus();
        EXPECT_EQ(ae.board.statusText(), failure.text);
        EXPECT_TRUE(ae.enable()->isChecked());
        EXPECT_FALSE(ae.afps()->isEnabled());
        EXPECT_EQ(ae.flicker()->currentText(), "100Hz");
        EXPECT_DOUBLE_EQ(ae.row("Set Point")->value(), 120.0);
        EXPECT_TRUE(ae.timer()->isActive());
        // An empty tooltip means the page set neither the "AE ON" nor the "AE OFF" state during
        // the failed read.
        EXPECT_EQ(pLed->toolTip(), QString()) << "only the framework's grey LED of the read";
    }
}

// The board holds sample() but the read fails with a wrong-sized record. The AFPS click must then
// send sample() with only isAfps flipped, i.e. the last record that decoded.
TEST_F(AeWidgetTest, AnEditAfterAFailedReadSendsTheRecordOfTheLastGoodRead)
{
    ae.boardSet(AeBoard::sample(), false);
    ae.board.boardReplies("rest::Ae::configGet(...)", replyRecord("config", 40));
    ae.board.refreshStatus();
    ASSERT_EQ(ae.board.statusText(), "Base64 decode failed: object size not match");
    userClick(ae.afps());
    const Json::Value jSet = ae.board.requests().back();
    ASSERT_EQ(jSet["function"].asString(), "rest::Ae::configSet(...)");
    rest::Ae::Config expected = AeBoard::sample();
    expected.v1.ecm.isAfps = false;
    // Compares the encoded bytes, so every field must match, including those that no control
    // shows.
    EXPECT_EQ(jSet["config"].asString(), t_common::Base64::encode(expected));
}

// A status read failing with an error text, and then one failing to decode, each reach the status
// bar. The timer is not stopped by the failure.
TEST_F(AeFailureTest, AFailedTickIsShownAndTheTimerRunsOn)
{
    ae.board.boardFails("rest::Ae::statusGet(...)", "no statistics");
    tick(ae.timer());
    EXPECT_EQ(ae.board.statusText(), "Server: no statistics");
    EXPECT_TRUE(ae.timer()->isActive());
    ae.board.boardReplies("rest::Ae::statusGet(...)", replyRecord("status", 1024));
    tick(ae.timer());
    EXPECT_EQ(ae.board.statusText(), "Base64 decode failed: object size not match");
}

TEST_F(AeFailureTest, AFailedEditIsShown)
{
    ae.board.boardFails("rest::Ae::enableSet(...)", "cannot switch");
    userClick(ae.enable());
    EXPECT_EQ(ae.board.statusText(), "Server: cannot switch");
    // The failed enableSet leaves the settings locked, as the board last reported.
    EXPECT_FALSE(ae.afps()->isEnabled()) << "the lock stays as the board last reported";
}

// The board holds sample(), but the page's very first config read fails, so the page has no good
// record. The AFPS edit then sends zeros in every field but isAfps. The board's own values differ:
// sample() has isBypass set and v2.dummy at 77, as the edit table checks.
TEST(AeWidgetBeforeItsFirstRead, AnEditSendsZerosBesideTheEditedField)
{
    BoardWindow board({{"White Balance"}, {"Auto Exposure"}});
    rest::Ae().configSet(AeBoard::sample(), rest::Ae::V1);
    board.boardFails("rest::Ae::configGet(...)", "not yet");
    auto& page = board.showPage<AeWidget>("Auto Exposure");
    ASSERT_EQ(board.statusText(), "Server: not yet");
    userClick(beside<QCheckBox>(page, "AFPS"));
    const Json::Value jSet = board.requests().back();
    ASSERT_EQ(jSet["function"].asString(), "rest::Ae::configSet(...)");
    const auto sent = recordOf<rest::Ae::Config>(jSet);
    EXPECT_TRUE(sent.v1.ecm.isAfps);
    EXPECT_FALSE(sent.v1.isBypass);
    EXPECT_EQ(sent.v1.ecm.flickerPeriod, V1::Ecm::FlickerPeriodOff);
    EXPECT_EQ(sent.v2.dummy, 0);
}

TEST_F(AeWidgetTest, RendersItsPlotsOnTheBoardsData)
{
    ae.boardSet(AeBoard::sample(), true);
    ae.board.window().resize(ae.board.window().minimumSizeHint());
    const char* names[] = {"histogram", "scene", "exposure"};
    for (int tab = 0; tab < 3; ++tab) {
        ae.tabs()->setCurrentIndex(tab);
        // Six ticks per tab give each plot several points. The waits give successive samples
        // different time stamps.
        for (int i = 0; i < 6; ++i) {
            tick(ae.timer());
            QTest::qWait(30);  // the strip chart stamps samples with the time
        }
        // Shoots the whole window, then the page alone at 900 by 900, and keeps both images for
        // each tab.
        EXPECT_TRUE(showsContent(shoot(ae.board.window(), QString("ae-widget-window-") + names[tab])));
        ae.page.resize(900, 900);
        const QImage page = ae.page.grab().toImage();
        keepShot(page, QString("ae-widget-page-") + names[tab]);
        EXPECT_TRUE(showsContent(page));
    }
}

// One user edit of each control sends exactly one configuration of the
// page's generation: the edited field changed, every other field as the
// board holds it.
struct AeEdit {
    std::string name;
    // Performs one user action on the page's controls.
    std::function<void(AeBoard&)> edit;
    // Checks the edited field of the record that was sent; the test body checks every other field.
    std::function<void(const V1& sent)> check;
};

// A page to run the tables on: its row name, its page title and the generation its requests carry.
struct AePage {
    std::string name;
    QString pageName;
    rest::Ae::Generation generation;
};

// Each test takes one page and one edit; the instantiation below runs every pair.
class AeEditTest : public ::testing::TestWithParam<std::tuple<AePage, AeEdit>> {};

// Test names and messages show the rows by name.
void PrintTo(const AeEdit& edit, std::ostream* pStream)
{
    *pStream << edit.name;
}
// Test names and messages show the rows by name.
void PrintTo(const AePage& page, std::ostream* pStream)
{
    *pStream << page.name;
}

TEST_P(AeEditTest, OneEditSendsTheWholeRecordWithOneFieldChanged)
{
    const AePage& target = std::get<0>(GetParam());
    const AeEdit& edit = std::get<1>(GetParam());
    AeBoard ae(target.pageName, target.generation);
    const rest::Ae::Config before = AeBoard::sample();
    // The edit starts from sample() with the module off, so every control is unlocked.
    ae.boardSet(before, false);

    edit.edit(ae);
    ASSERT_EQ(ae.board.functions(), std::vector<std::string>{"rest::Ae::configSet(...)"});
    const Json::Value jSet = ae.board.requests()[0];
    // Only one configSet request may go out, carrying the page's generation: 0 for the first
    // generation, 1 for the second.
    EXPECT_EQ(jSet["id"].asInt(), 4000102);
    EXPECT_EQ(jSet["generation"].asInt(), int(target.generation));
    const auto sent = recordOf<rest::Ae::Config>(jSet);
    // Each of the seven editable fields is copied from the sent record into the expectation. The
    // full encoded comparison then fails if any field that no control edits differs from the
    // board's.
    rest::Ae::Config expected = before;
    edit.check(sent.v1);
    // Copy the edited fields over the expectation; what stays must be the board's.
    expected.v1.mode = sent.v1.mode;
    expected.v1.setPoint = sent.v1.setPoint;
    expected.v1.tolerance = sent.v1.tolerance;
    expected.v1.dampingOver = sent.v1.dampingOver;
    expected.v1.dampingUnder = sent.v1.dampingUnder;
    expected.v1.ecm.flickerPeriod = sent.v1.ecm.flickerPeriod;
    expected.v1.ecm.isAfps = sent.v1.ecm.isAfps;
    EXPECT_EQ(t_common::Base64::encode(sent), t_common::Base64::encode(expected));
    // The copy above would also accept two fields changed at once. This count requires exactly one
    // of the seven to differ from sample(). isAfps is compared as bool so that a nonzero value
    // other than 1 is not counted as a change.
    int changed = int(sent.v1.mode != before.v1.mode) + int(sent.v1.setPoint != before.v1.setPoint) +
                  int(sent.v1.tolerance != before.v1.tolerance) + int(sent.v1.dampingOver != before.v1.dampingOver) +
                  int(sent.v1.dampingUnder != before.v1.dampingUnder) +
                  int(sent.v1.ecm.flickerPeriod != before.v1.ecm.flickerPeriod) +
                  int(bool(sent.v1.ecm.isAfps) != bool(before.v1.ecm.isAfps));
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(sent.v1.isBypass) << "no control shows it; it goes back as read";
    // After the set, the board's stored record must still hold 77 in v2.dummy.
    EXPECT_EQ(ae.boardConfig().v2.dummy, 77);
}

// One row per control. SetPointSlid checks only that the value rose above sample()'s 120, since
// the slide's step is not fixed here. Typed rows compare exactly with the float literal of the
// typed text, e.g. "200.7" must arrive as 200.7f.
const AeEdit AeEdits[] = {
    {"Afps", [](AeBoard& ae) { userClick(ae.afps()); }, [](const V1& v1) { EXPECT_FALSE(v1.ecm.isAfps); }},
    {"Flicker120",
     [](AeBoard& ae) { userChoose(ae.flicker(), "120Hz"); },
     [](const V1& v1) { EXPECT_EQ(v1.ecm.flickerPeriod, V1::Ecm::FlickerPeriod120Hz); }},
    {"FlickerOff",
     [](AeBoard& ae) { userChoose(ae.flicker(), "Off"); },
     [](const V1& v1) { EXPECT_EQ(v1.ecm.flickerPeriod, V1::Ecm::FlickerPeriodOff); }},
    {"ModeAdaptive",
     [](AeBoard& ae) { userChoose(ae.mode(), "Adaptive (Adaptive ROI)"); },
     [](const V1& v1) { EXPECT_EQ(v1.mode, V1::ModeAdaptive); }},
    {"ModeDisabled",
     [](AeBoard& ae) { userChoose(ae.mode(), "Disabled (Setpoint)"); },
     [](const V1& v1) { EXPECT_EQ(v1.mode, V1::ModeDisable); }},
    {"SetPointTyped",
     [](AeBoard& ae) { userType(ae.row("Set Point"), "200.7"); },
     [](const V1& v1) { EXPECT_EQ(v1.setPoint, 200.7f); }},
    {"SetPointSlid",
     [](AeBoard& ae) { userSlide(ae.row("Set Point")); },
     [](const V1& v1) { EXPECT_GT(v1.setPoint, 120.0f); }},
    {"ToleranceTyped",
     [](AeBoard& ae) { userType(ae.row("Tolerance"), "33.3"); },
     [](const V1& v1) { EXPECT_EQ(v1.tolerance, 33.3f); }},
    {"DampingOverTyped",
     [](AeBoard& ae) { userType(ae.row("Damping Over"), "0.6"); },
     [](const V1& v1) { EXPECT_EQ(v1.dampingOver, 0.6f); }},
    {"DampingUnderTyped",
     [](AeBoard& ae) { userType(ae.row("Damping Under"), "0.05"); },
     [](const V1& v1) { EXPECT_EQ(v1.dampingUnder, 0.05f); }},
};

// Both generations of the page run every edit, since the second keeps every control of the first.
const AePage AePages[] = {
    {"Ae", "Auto Exposure", rest::Ae::V1},
    {"Ae2", "Auto Exposure 2", rest::Ae::V2},
};

// Combine yields 2 × 10 = 20 tests, named page then edit, e.g. "Ae2_FlickerOff".
INSTANTIATE_TEST_SUITE_P(Controls, AeEditTest, ::testing::Combine(::testing::ValuesIn(AePages), ::testing::ValuesIn(AeEdits)),
                         [](const ::testing::TestParamInfo<std::tuple<AePage, AeEdit>>& info) {
                             return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
                         });

class AeReadTest : public ::testing::TestWithParam<AePage> {};

TEST_P(AeReadTest, AReadThatChangesEveryControlSendsNothingBack)
{
    // The page starts from sample() with the module off.
    AeBoard ae(GetParam().pageName, GetParam().generation);
    ae.boardSet(AeBoard::sample(), false);
    const rest::Ae::Generation generation = GetParam().generation;
    // The sample interval is the page's own, not the board's.
    EXPECT_TRUE(readChangesOnlyTheScreen(ae.board, ae.page,
                                         [generation] {
                                             // Moves every editable field away from sample() and
                                             // switches the module on, which also locks the
                                             // settings. The read that shows all this must send
                                             // nothing back.
                                             rest::Ae::Config config = AeBoard::sample();
                                             config.v1.mode = V1::ModeAdaptive;
                                             config.v1.setPoint = 200.5f;
                                             config.v1.tolerance = 40.0f;
                                             config.v1.dampingOver = 0.5f;
                                             config.v1.dampingUnder = 0.25f;
                                             config.v1.ecm.flickerPeriod = V1::Ecm::FlickerPeriod120Hz;
                                             config.v1.ecm.isAfps = false;
                                             rest::Ae().configSet(config, generation).enableSet(true, generation);
                                         },
                                         ReadCheck().keeping({"Sample Interval (second)"})));
}

// One read test per page, named by its row.
INSTANTIATE_TEST_SUITE_P(Pages, AeReadTest, ::testing::ValuesIn(AePages),
                         [](const ::testing::TestParamInfo<AePage>& info) { return info.param.name; });

}  // namespace
}  // namespace lumidesk::test
