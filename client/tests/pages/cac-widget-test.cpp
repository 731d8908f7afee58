// The "Chromatic Aberration Correction" page as a user meets it on the
// simulated board: the enable box, and while the module is on a poll once
// a second of the correction the board applies, shown as numbers and as
// the red and blue curves.

#include "board-window.h"
#include "message-capture.h"
#include "page-probe.h"
#include "read-check.h"
#include "user-actions.h"
#include "widget-shot.h"

#include "board-limits.h"
#include "control/cac-plot.h"
#include "main-window.h"
#include "module/cac-widget.h"

#include "rest/cac.h"
#include "rest/sensor.h"

#include <qwt_plot_curve.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace lumidesk::test {
namespace {

using Status = rest::Cac::Status;

// The correction polynomial the plot draws.
double correction(double x, double lin, double sqr, double cub)
{
    // The square term uses |x| times x so that it keeps the sign of x; for x -0.5 with all three
    // coefficients 1: -0.5 - 0.25 - 0.125 = -0.875.
    return x * lin + std::fabs(x) * x * sqr + x * x * x * cub;
}

// The spin box next to the label `row` in the column of heading `column`.
QDoubleSpinBox* coefficientBox(CacWidget& page, const QString& row, const QString& column)
{
    // The six spin boxes are taken in row order, three per row, so the index is row times 3 plus
    // column: "Blue Parameters", "Square Coeff" is 1 * 3 + 1 = 4.
    const QStringList rows = {"Red Parameters", "Blue Parameters"};
    const QStringList columns = {"Linear Coeff", "Square Coeff", "Cubical Coeff"};
    const auto boxes = page.findChildren<QDoubleSpinBox*>();
    return boxes.at(rows.indexOf(row) * 3 + columns.indexOf(column));
}

// Fixture that shows the chromatic aberration correction page and keeps its enable box, its poll
// timer and its group boxes for the tests.
class CacPageTest : public ::testing::Test {
protected:
    CacPageTest()
    {
        page = &board.showPage<CacWidget>("Chromatic Aberration Correction");
        enableBox = dynamic_cast<QCheckBox*>(button(*page, "Enable Chromatic Aberration Correction"));
        timer = pageTimer(*page);
        groups = page->findChildren<QGroupBox*>();
    }

    // Waits for the next status poll; its reply's record.
    Status nextPoll()
    {
        board.requestsClear();
        EXPECT_TRUE(waitUntil([this] { return !requestsOf(board, "rest::Cac::statusGet").empty(); })) << "no poll";
        QCoreApplication::processEvents();
        for (const board_sim::Server::Exchange& exchange : board.board().exchanges()) {
            if (exchange.request["id"].asInt() == rest::Cac::StatusGet) {
                last = recordOf<Status>(exchange.reply, "status");
            }
        }
        return last;
    }

    bool groupsEnabled() const
    {
        // True when every group box is enabled; an empty list also gives true.
        bool isEnabled = true;
        for (QGroupBox* pGroup : groups) {
            isEnabled = isEnabled && pGroup->isEnabled();
        }
        return isEnabled;
    }

    // A second page is listed so that a test can switch away and check that the poll stops while
    // this page is hidden.
    BoardWindow board{{{"Chromatic Aberration Correction"}, {"Dynamic Contrast Improvement"}}};
    CacWidget* page = nullptr;
    QCheckBox* enableBox = nullptr;
    QTimer* timer = nullptr;
    QList<QGroupBox*> groups;
    Status last{};
};

TEST_F(CacPageTest, ShowingAPageWithTheModuleOffReadsItsStateOnly)
{
    EXPECT_EQ(page->objectName(), "Chromatic Aberration Correction");
    EXPECT_FALSE(anyWrite(board.requests()));
    EXPECT_FALSE(requestsOf(board, "rest::Cac::enableGet").empty());
    EXPECT_TRUE(requestsOf(board, "rest::Cac::statusGet").empty());
    EXPECT_FALSE(enableBox->isChecked());
    // With the module off, the three groups are open and the timer is idle; every number box is
    // read-only, the coefficient boxes span -16 to 15.9375 with four decimals, and the offset
    // boxes go up to 8191.
    ASSERT_EQ(groups.size(), 3);
    EXPECT_TRUE(groupsEnabled());
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());

    for (QDoubleSpinBox* pBox : page->findChildren<QDoubleSpinBox*>()) {
        EXPECT_TRUE(pBox->isReadOnly());
        EXPECT_EQ(pBox->decimals(), 4);
        EXPECT_EQ(pBox->minimum(), -16.0);
        EXPECT_EQ(pBox->maximum(), 15.9375);
    }
    for (QSpinBox* pBox : page->findChildren<QSpinBox*>()) {
        EXPECT_TRUE(pBox->isReadOnly());
        EXPECT_EQ(pBox->maximum(), 8191);
    }
    QStringList texts;
    for (QLineEdit* pEdit : page->findChildren<QLineEdit*>(QString(), Qt::FindChildrenRecursively)) {
        // Spin boxes own a line edit of their own; only the stand-alone edits, the fixed ratio and
        // limit texts, are collected here.
        if (!qobject_cast<QAbstractSpinBox*>(pEdit->parentWidget())) {
            EXPECT_FALSE(pEdit->isEnabled());
            texts << pEdit->text();
        }
    }
    EXPECT_EQ(texts, (QStringList{"1.0", "64", "48"}));
}

TEST_F(CacPageTest, AReadThatChangesEveryControlSendsNothingBack)
{
    // The numbers are the board's live status, shown read-only; the ratio
    // and the limits are fixed texts.
    EXPECT_TRUE(readChangesOnlyTheScreen(board, *page,
                                         [] {
                                             bool isEnable = true;
                                             rest::Cac().enableSet(isEnable);
                                         },
                                         ReadCheck().keeping({"Ratio k_xy", "Horizontal Limit ( 0 ~ 64 )",
                                                              "Vertical Limit ( 0 ~ 64 )"})));
}

TEST_F(CacPageTest, SwitchingTheModuleOnPollsTheCorrectionIntoTheNumbersAndCurves)
{
    // A sensor 1280 pixels wide: the plot shifts its curves by the centre
    // offset in that width.
    rest::Sensor::Config sensor{};
    rest::Sensor().configGet(sensor);
    sensor.resolution = {720, 1280};
    rest::Sensor().configSet(sensor);

    board.requestsClear();
    userClick(enableBox);
    ASSERT_GE(board.requests().size(), 1u);
    EXPECT_EQ(board.requests()[0]["function"].asString(), "rest::Cac::enableSet(...)");
    EXPECT_EQ(board.requests()[0]["id"].asInt(), 4000802);
    EXPECT_EQ(board.requests()[0]["enable"].asBool(), true);
    EXPECT_EQ(requestsOf(board, "rest::Cac::enableSet").size(), 1u);
    EXPECT_FALSE(groupsEnabled());
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000) << "the correction once a second";

    // Red is shown from coeff[1] and blue from coeff[0], and each box must match its value to
    // within half of its last decimal place.
    const Status status = nextPoll();
    const struct {
        QString row;
        QString column;
        double value;
    } shown[] = {
        {"Red Parameters", "Linear Coeff", status.coeff[1].linear},
        {"Red Parameters", "Square Coeff", status.coeff[1].square},
        {"Red Parameters", "Cubical Coeff", status.coeff[1].cubical},
        {"Blue Parameters", "Linear Coeff", status.coeff[0].linear},
        {"Blue Parameters", "Square Coeff", status.coeff[0].square},
        {"Blue Parameters", "Cubical Coeff", status.coeff[0].cubical},
    };
    for (const auto& entry : shown) {
        EXPECT_NEAR(coefficientBox(*page, entry.row, entry.column)->value(), entry.value, 0.00005)
            << entry.row.toStdString() << " " << entry.column.toStdString();
    }
    const auto offsets = page->findChildren<QSpinBox*>();
    ASSERT_EQ(offsets.size(), 2);
    // A negative centre offset is shown as 0.
    EXPECT_EQ(offsets[0]->value(), std::max(0, status.hCenterOffset));
    EXPECT_EQ(offsets[1]->value(), std::max(0, status.vCenterOffset));

    // The red curve as the numbers show it, shifted by the centre offset.
    auto* pPlot = page->findChild<CacPlot*>();
    ASSERT_EQ(pPlot->curve->dataSize(), 513u);
    // The first sample sits at x -1, shifted by the offset scaled to the curve's 513 points across
    // the sensor width: an offset of 640 gives 640 * 513 / 1280 / 256 ≈ 1.002, so x ≈ 0.002.
    const double x = -1.0 + status.hCenterOffset * 513.0 / 1280 / 256;
    const double redLinear = coefficientBox(*page, "Red Parameters", "Linear Coeff")->value();
    const double redSquare = coefficientBox(*page, "Red Parameters", "Square Coeff")->value();
    const double redCubical = coefficientBox(*page, "Red Parameters", "Cubical Coeff")->value();
    EXPECT_DOUBLE_EQ(pPlot->curve->sample(0).x(), -1.0);
    EXPECT_NEAR(pPlot->curve->sample(0).y(), correction(x, redLinear, redSquare, redCubical), 1e-12);
    // The second curve must give a finite value at its middle sample.
    EXPECT_TRUE(std::isfinite(pPlot->curve1->sample(256).y()));
}

// A sensor the board cannot describe leaves the plot at its width; the
// board's message goes to the trace on one line, its control characters
// written out and cut.
TEST_F(CacPageTest, AFailedSensorReadIsTracedWrittenOutAndCut)
{
    // The failure text carries an escape character and a megabyte of "x", so the trace must write
    // control characters out and cut the text.
    board.boardFails("rest::Sensor::statusGet(...)", "no sensor\x1b[2J" + std::string(1 << 20, 'x'));
    MessageCapture messages;
    userClick(enableBox);
    QString traced;
    for (const MessageCapture::Message& message : messages.messages()) {
        if (message.text.startsWith("CAC: sensor width unknown")) {
            traced = message.text;
        }
    }
    ASSERT_FALSE(traced.isEmpty());
    // The escape is written out as "\x1b", no raw escape character remains, and the text stays
    // within the console limit plus room for the prefix.
    EXPECT_TRUE(traced.contains("no sensor\\x1b[2Jxxx")) << traced.left(120).toStdString();
    EXPECT_FALSE(traced.contains(QChar(0x1b)));
    EXPECT_LE(traced.toUtf8().size(), qsizetype(t_common::BoardLimits::consoleTextBytes) + 100);
    // The module stays on and polled even though the sensor width could not be read.
    EXPECT_TRUE(timer->isActive()) << "the module is on and polled all the same";
}

TEST_F(CacPageTest, ThePollRunsOnlyWhileThePageIsShownAndTheModuleOn)
{
    userClick(enableBox);
    nextPoll();

    board.showPage("Dynamic Contrast Improvement");
    EXPECT_FALSE(timer->isActive());
    board.requestsClear();
    // Waiting longer than the one-second interval proves that no poll was sent while the page was
    // hidden.
    QTest::qWait(1300);
    EXPECT_TRUE(requestsOf(board, "rest::Cac::statusGet").empty());

    board.showPage("Chromatic Aberration Correction");
    EXPECT_TRUE(enableBox->isChecked());
    EXPECT_TRUE(timer->isActive());
    nextPoll();

    board.requestsClear();
    userClick(enableBox);
    EXPECT_EQ(requestsOf(board, "rest::Cac::enableSet").at(0)["enable"].asBool(), false);
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(groupsEnabled());
}

// With the board stopped, the switch fails: an error is shown and the box stays checked, yet the
// groups stay open and no poll starts.
TEST_F(CacPageTest, AFailedSwitchChangesNeitherTheGroupsNorThePoll)
{
    board.board().stop();
    userClick(enableBox);
    EXPECT_FALSE(board.statusText().isEmpty());
    EXPECT_TRUE(enableBox->isChecked());
    EXPECT_TRUE(groupsEnabled());
    EXPECT_FALSE(timer->isActive());
}

// After a good poll the board is stopped and the status bar cleared, so the next message in it
// comes from the failed poll; the numbers from the last good poll stay, and the timer keeps
// running.
TEST_F(CacPageTest, AFailedPollIsReportedAndTheNumbersStay)
{
    userClick(enableBox);
    nextPoll();
    const double shown = coefficientBox(*page, "Red Parameters", "Linear Coeff")->value();
    board.board().stop();
    board.window().statusBar()->clearMessage();
    ASSERT_TRUE(waitUntil([this] { return !board.statusText().isEmpty(); }));
    EXPECT_EQ(coefficientBox(*page, "Red Parameters", "Linear Coeff")->value(), shown);
    EXPECT_TRUE(timer->isActive()) << "the poll goes on";
}

// One poll runs first so that the shots show numbers and curves from a real reply.
TEST_F(CacPageTest, Renders)
{
    userClick(enableBox);
    nextPoll();
    EXPECT_TRUE(showsContent(shootSmallest(board, "cac-page")));
    EXPECT_TRUE(showsContent(shoot(*page->findChild<CacPlot*>(), "cac-plot")));
}

}  // namespace
}  // namespace lumidesk::test
