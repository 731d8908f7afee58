// The "Dynamic Contrast Improvement" page as a user meets it on the
// simulated board: the tone curve's corner points dragged on the plot, the
// section mode, the exponents and the working mode; the module's on/off
// state shows in the LED only.

#include "board-window.h"
#include "page-probe.h"
#include "read-check.h"
#include "row-name.h"
#include "user-actions.h"
#include "widget-shot.h"

#include "control/marker.h"
#include "control/slider-spin-widget.h"
#include "main-window.h"
#include "module/dci-widget.h"

#include "rest/dci.h"

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace lumidesk::test {
namespace {

using Config = rest::Dci::Config;

class DciPageTest : public ::testing::Test {
protected:
    // The fixture does not clear the log, so tests see the showing's own requests.
    DciPageTest()
    {
        page = &board.showPage<DciWidget>("Dynamic Contrast Improvement");
        plot = page->findChild<QwtPlot*>();
        // The plot's markers come back in the order start, first inflection, second inflection,
        // end. If fewer than four are found, at() throws and GoogleTest reports it as a failure.
        const std::vector<Marker*> all = markers(*plot);
        EXPECT_EQ(all.size(), 4u);
        start = all.at(0);
        inflection = all.at(1);
        inflection2 = all.at(2);
        end = all.at(3);
    }

    // The board's record as it is now.
    static Config boardConfig()
    {
        // Zero-initialised and read through the client, so expected records start from exactly
        // what the board holds.
        Config config{};
        rest::Dci().configGet(config);
        return config;
    }

    // The first curve item of the plot; at(0) throws if the plot has none.
    QwtPlotCurve* curve() { return dynamic_cast<QwtPlotCurve*>(plot->itemList(QwtPlotItem::Rtti_PlotCurve).at(0)); }

    BoardWindow board{{{"Dynamic Contrast Improvement"}}};
    DciWidget* page = nullptr;
    QwtPlot* plot = nullptr;
    Marker* start = nullptr;
    Marker* inflection = nullptr;
    Marker* inflection2 = nullptr;
    Marker* end = nullptr;
};

TEST_F(DciPageTest, ShowingFillsTheControlsAndMarkersAndSendsNothing)
{
    EXPECT_EQ(page->objectName(), "Dynamic Contrast Improvement");
    // Checks the requests of the showing itself, which the fixture left in the log.
    EXPECT_FALSE(anyWrite(board.requests())) << ::testing::PrintToString(board.functions());
    EXPECT_FALSE(requestsOf(board, "rest::Dci::enableGet").empty());
    // The page container reads after the page it shows and greys the LED;
    // "Refresh Status" reads the page last.
    board.refreshStatus();
    EXPECT_TRUE(ledShows(board, LedShown::Off, "DCI OFF"));
    EXPECT_FALSE(button(*page, "Enable Dynamic Contrast Improvement")->isVisible());
    EXPECT_FALSE(button(*page, "Reset")->isVisible());

    // The simulated board: two sections, exponents 1.5, 1.0, 1.5.
    EXPECT_TRUE(button(*page, "2 Sections")->isChecked());
    EXPECT_EQ(sliderRow(*page, "Low Exponent")->value(), 1.5);
    EXPECT_EQ(sliderRow(*page, "Middle Exponent")->value(), 1.0);
    EXPECT_EQ(sliderRow(*page, "High Exponent")->value(), 1.5);
    // In two-section mode the middle exponent and the second inflection are hidden, though their
    // values were read.
    EXPECT_FALSE(sliderRow(*page, "Middle Exponent")->isVisible());
    EXPECT_TRUE(sliderRow(*page, "Low Exponent")->isEnabled()) << "manual mode";
    EXPECT_EQ(page->findChild<QComboBox*>()->currentText(), "Manual");

    EXPECT_EQ(start->value(), QPointF(0, 0));
    EXPECT_EQ(inflection->value(), QPointF(28, 400));
    EXPECT_EQ(inflection2->value(), QPointF(44, 720));
    EXPECT_EQ(end->value(), QPointF(64, 1023));
    EXPECT_FALSE(inflection2->isVisible());
    EXPECT_TRUE(inflection->isVisible());

    // The curve runs through the points.
    ASSERT_EQ(curve()->dataSize(), 65u);
    EXPECT_DOUBLE_EQ(curve()->sample(0).y(), 0.0);
    EXPECT_DOUBLE_EQ(curve()->sample(28).y(), 400.0);
    EXPECT_DOUBLE_EQ(curve()->sample(64).y(), 1023.0);
}

TEST_F(DciPageTest, AReadThatChangesEveryControlSendsNothingBack)
{
    EXPECT_TRUE(readChangesOnlyTheScreen(board, *page, [] {
        Config config = boardConfig();
        // The section mode, the three exponents, the work mode and the enable state all change at
        // the board.
        config.mode = Config::Mode3Sections;
        config.exponent = {0.8f, 0.5f, 1.2f};
        config.isAuto = true;
        rest::Dci().configSet(config).enableSet(true);
    }));
}

TEST_F(DciPageTest, TheModuleStateShowsInTheLed)
{
    rest::Dci().enableSet(true);
    board.refreshStatus();
    EXPECT_TRUE(ledShows(board, LedShown::On, "DCI ON"));
    EXPECT_TRUE(page->isEnabled()) << "the stand-alone page locks nothing";
}

// One user edit and the change it makes to the board's record.
struct EditCase {
    std::string name;
    // Acts on the page through the DciEdit accessors.
    std::function<void(DciPageTest&)> edit;
    // Applied after the edit, so the drag cases can copy where the marker came to rest.
    std::function<void(Config&, DciPageTest&)> change;
};

void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.name;
}

// The fixture's page and plot are protected. These public accessors let the case lambdas and
// dragTo, which receive a DciPageTest&, reach them after a static_cast; the cast is valid because
// every parameterized run builds a DciEdit.
class DciEdit : public DciPageTest, public ::testing::WithParamInterface<EditCase> {
public:
    DciWidget& widget() { return *page; }
    QwtPlot& curvePlot() { return *plot; }
    // Index 0 to 3 in the constructor's order: start, inflection, inflection2, end.
    Marker& marker(int index) { return *std::vector<Marker*>{start, inflection, inflection2, end}.at(index); }
};

TEST_P(DciEdit, SendsOneRecordWithTheEditedFieldsOnly)
{
    // The expected record is read before the log is cleared and before the edit, so it holds the
    // board values the edit must keep.
    Config expected = boardConfig();
    board.requestsClear();
    GetParam().edit(*this);
    GetParam().change(expected, *this);

    ASSERT_EQ(board.requests().size(), 1u) << ::testing::PrintToString(board.functions());
    const Json::Value jRequest = board.requests()[0];
    EXPECT_EQ(jRequest["function"].asString(), "rest::Dci::configSet(...)");
    // A DCI configuration write carries this fixed id and no generation field.
    EXPECT_EQ(jRequest["id"].asInt(), 4001202);
    EXPECT_FALSE(jRequest.isMember("generation"));
    const Config sent = recordOf<Config>(jRequest);
    // sameBytes compares the whole record, so a change to any field besides the edited ones fails;
    // the message prints the fields most cases touch.
    EXPECT_TRUE(sameBytes(sent, expected)) << "mode " << sent.mode << ", low " << sent.exponent.low << ", high "
                                           << sent.exponent.high << ", inflection " << sent.inflection.x << ","
                                           << sent.inflection.y;
}

// Drags marker `index` to the plot point `to`.
std::function<void(DciPageTest&)> dragTo(int index, QPointF to)
{
    return [index, to](DciPageTest& test) {
        auto& t = static_cast<DciEdit&>(test);
        // The start pixel comes from the marker's position when the drag runs, not when dragTo was
        // called.
        userDrag(t.curvePlot(), canvasPixel(t.curvePlot(), t.marker(index).value()), canvasPixel(t.curvePlot(), to));
    };
}

// The marker's position as the record carries it: truncated toward zero.
void pointTaken(Config::Point& point, Marker& marker)
{
    // For example, a drop at x 40.43 gives 40; y is cut the same way.
    point.x = static_cast<uint16_t>(marker.xValue());
    point.y = static_cast<uint16_t>(marker.yValue());
}

// The inflection case's expected record takes the marker's final position, because the drop lands
// on a pixel rather than exactly on 40.4, 600.7. In the start drag, x 30 is ignored and y 1200 is
// held at 1024. In the end drag, y -100 is held at 0 and x stays 64.
INSTANTIATE_TEST_SUITE_P(
    Controls, DciEdit,
    ::testing::Values(
        EditCase{"LowExponent", [](DciPageTest& t) { userType(sliderRow(static_cast<DciEdit&>(t).widget(), "Low Exponent"), "0.7"); },
                 [](Config& c, DciPageTest&) { c.exponent.low = 0.7f; }},
        EditCase{"HighExponent", [](DciPageTest& t) { userType(sliderRow(static_cast<DciEdit&>(t).widget(), "High Exponent"), "2"); },
                 [](Config& c, DciPageTest&) { c.exponent.high = 2.0f; }},
        EditCase{"WorkMode", [](DciPageTest& t) { userChoose(static_cast<DciEdit&>(t).widget().findChild<QComboBox*>(), "Auto"); },
                 [](Config& c, DciPageTest&) { c.isAuto = true; }},
        EditCase{"ThreeSections", [](DciPageTest& t) { userClick(button(static_cast<DciEdit&>(t).widget(), "3 Sections")); },
                 [](Config& c, DciPageTest&) { c.mode = Config::Mode3Sections; }},
        EditCase{"InflectionDrag", dragTo(1, QPointF(40.4, 600.7)),
                 [](Config& c, DciPageTest& t) { pointTaken(c.inflection, static_cast<DciEdit&>(t).marker(1)); }},
        // The start and end points move only up and down, within the plot.
        EditCase{"StartDragAboveThePlot", dragTo(0, QPointF(30, 1200)),
                 [](Config& c, DciPageTest&) { c.start = {0, 1024}; }},
        EditCase{"EndDragBelowThePlot", dragTo(3, QPointF(20, -100)),
                 [](Config& c, DciPageTest&) { c.end = {64, 0}; }}),
    RowName());

TEST_F(DciPageTest, ADraggedMarkerStaysWhereItWasReleasedUntilTheNextRead)
{
    userDrag(*plot, canvasPixel(*plot, inflection->value()), canvasPixel(*plot, QPointF(40.4, 600.7)));
    const QPointF dropped = inflection->value();
    EXPECT_NE(dropped.x(), std::trunc(dropped.x())) << "a pixel is a fraction of a unit";
    // The sent record carries the truncated position while the marker keeps the fractional one,
    // and the curve's end stays at 1023.
    const Config sent = recordOf<Config>(board.requests().back());
    EXPECT_EQ(sent.inflection.x, static_cast<uint16_t>(dropped.x()));
    EXPECT_EQ(inflection->value(), dropped);
    EXPECT_DOUBLE_EQ(curve()->sample(64).y(), 1023.0);

    // After a read, the marker moves to the whole-unit point the board now holds.
    board.refreshStatus();
    EXPECT_EQ(inflection->value(), QPointF(sent.inflection.x, sent.inflection.y));
}

TEST_F(DciPageTest, ThreeSectionsShowTheSecondInflectionAndTheMiddleExponent)
{
    // Once three sections show, the curve at x 44 must reach the second inflection's 720.
    userClick(button(*page, "3 Sections"));
    EXPECT_TRUE(inflection2->isVisible());
    EXPECT_TRUE(sliderRow(*page, "Middle Exponent")->isVisible());
    EXPECT_DOUBLE_EQ(curve()->sample(44).y(), 720.0);

    board.requestsClear();
    userClick(button(*page, "2 Sections"));
    ASSERT_EQ(board.requests().size(), 1u) << "one send per change of mode";
    EXPECT_EQ(recordOf<Config>(board.requests()[0]).mode, Config::Mode2Sections);
    EXPECT_FALSE(inflection2->isVisible());
    EXPECT_EQ(recordOf<Config>(board.requests()[0]).inflection2.x, 44) << "hidden, still sent";
}

TEST_F(DciPageTest, ABoardInHistogramModeStaysInItAndKeepsItsHistogramSettings)
{
    Config histogram = boardConfig();
    histogram.mode = Config::ModeHistogram;
    histogram.histogram = {1.25f, 0.3f, 17.0f, 0.625f, 0.9f};
    rest::Dci().configSet(histogram);
    // Put on the board directly; after the refresh, neither section button may show the histogram
    // mode as chosen.
    board.refreshStatus();
    EXPECT_FALSE(button(*page, "2 Sections")->isChecked());
    EXPECT_FALSE(button(*page, "3 Sections")->isChecked());

    board.requestsClear();
    // An exponent edit keeps the mode and the histogram fields and changes only the low exponent,
    // as the byte comparison shows.
    userType(sliderRow(*page, "Low Exponent"), "0.4");
    ASSERT_EQ(board.requests().size(), 1u);
    Config expected = histogram;
    expected.exponent.low = 0.4f;
    EXPECT_TRUE(sameBytes(recordOf<Config>(board.requests()[0]), expected));

    // Choosing a section mode from there takes the board out of it at once.
    board.requestsClear();
    userClick(button(*page, "3 Sections"));
    ASSERT_EQ(board.requests().size(), 1u);
    // Only the mode changes; the 0.4 low exponent and the histogram fields stay.
    expected.mode = Config::Mode3Sections;
    EXPECT_TRUE(sameBytes(recordOf<Config>(board.requests()[0]), expected));
}

TEST_F(DciPageTest, AFailingBoardPutsItsTextInTheStatusBarAndKeepsTheUsersValues)
{
    // With the board stopped, both writes and reads fail.
    board.board().stop();
    userType(sliderRow(*page, "Low Exponent"), "0.3");
    EXPECT_FALSE(board.statusText().isEmpty());
    EXPECT_EQ(sliderRow(*page, "Low Exponent")->value(), 0.3);

    // The drag's write fails as well, but the marker stays where it was dropped, even after the
    // failed refresh.
    userDrag(*plot, canvasPixel(*plot, inflection->value()), canvasPixel(*plot, QPointF(10, 200)));
    const QPointF dropped = inflection->value();
    board.refreshStatus();
    EXPECT_NE(board.statusText(), "Request update...");
    EXPECT_EQ(inflection->value(), dropped);
}

TEST_F(DciPageTest, Renders)
{
    // Three sections first, so the shots include the second inflection and the middle exponent
    // row.
    userClick(button(*page, "3 Sections"));
    EXPECT_TRUE(showsContent(shootSmallest(board, "dci-page")));
    // The plot alone is also shot, under its own name.
    EXPECT_TRUE(showsContent(shoot(*plot, "dci-plot")));
}

}  // namespace
}  // namespace lumidesk::test
