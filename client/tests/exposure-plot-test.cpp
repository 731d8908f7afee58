/*
 * Tests ExposurePlot, a Qwt chart of integration time and gain over a sliding time window. The
 * fixture puts in a clock the test sets (seconds times 1000) through setTimeSource, finds both
 * curves by title and drives the chart through append. CountingPlot counts full replots and can
 * slip one append into a drawing pass. Together these tell incremental painting apart from full
 * redraws and check the pruning of samples when the window advances. Painting and advancing are
 * checked through waitUntil polls, because they happen only after Qt has handled the queued
 * events.
 */
#include "control/exposure-plot.h"

#include "plot-probe.h"
#include "wait-until.h"

#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_marker.h>
#include <qwt_scale_div.h>
#include <qwt_scale_widget.h>

#include <QElapsedTimer>
#include <QGradient>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using lumidesk::test::waitUntil;

// Counts the full redraws.
class CountingPlot : public ExposurePlot {
public:
    using ExposurePlot::ExposurePlot;

    // Counted before the base call. Tests take the count before an action and compare it
    // afterwards, so only full redraws change it and incremental painting leaves it alone.
    void replot() override
    {
        ++replots;
        ExposurePlot::replot();
    }

    // Appends one sample pair from inside the next drawing pass.
    void drawItems(QPainter* painter, const QRectF& rect, const QwtScaleMap maps[axisCnt]) const override
    {
        // The flag is cleared before appending, so only one sample is injected even if further
        // drawing passes follow. The const_cast is needed because drawItems is const. The
        // arguments are gain 7 and integration time 8, matching append(gain, itime) as appendAt
        // uses it.
        if (appendWhileDrawing) {
            appendWhileDrawing = false;
            const_cast<CountingPlot*>(this)->append(7.0f, 8.0f);
        }
        ExposurePlot::drawItems(painter, rect, maps);
    }

    int replots = 0;
    // Mutable so that the const drawItems can clear it.
    mutable bool appendWhileDrawing = false;
};

// Returns the first curve with that exact title, or nullptr if there is none. The fixture depends
// on the titles "Integration Time" and "Gain".
QwtPlotCurve* curveNamed(const QwtPlot& plot, const QString& title)
{
    for (QwtPlotItem* item : plot.itemList(QwtPlotItem::Rtti_PlotCurve)) {
        if (item->title().text() == title) {
            return static_cast<QwtPlotCurve*>(item);
        }
    }
    return nullptr;
}

// Copies the samples by index through dataSize and sample, so the result is a snapshot taken at
// the moment of the call.
QVector<QPointF> samplesOf(const QwtPlotCurve* curve)
{
    QVector<QPointF> samples;
    for (size_t i = 0; i < curve->dataSize(); ++i) {
        samples.append(curve->sample(i));
    }
    return samples;
}

QVector<double> xsOf(const QwtPlotCurve* curve)
{
    QVector<double> xs;
    for (const QPointF& sample : samplesOf(curve)) {
        xs.append(sample.x());
    }
    return xs;
}

// Returns the marker only when the plot holds exactly one. With none or several it returns
// nullptr, and the origin assertions fail instead of checking the wrong marker.
QwtPlotMarker* originOf(const QwtPlot& plot)
{
    const QwtPlotItemList markers = plot.itemList(QwtPlotItem::Rtti_PlotMarker);
    return markers.size() == 1 ? static_cast<QwtPlotMarker*>(markers.first()) : nullptr;
}

// A chart on a clock the test sets; shown as a window of its own.
class ExposurePlotTest : public ::testing::Test {
protected:
    ExposurePlotTest()
    {
        // The lambda reads an atomic, so the producer thread in the concurrency test can move the
        // clock while the GUI thread reads it.
        plot.setTimeSource([this] { return now.load(); });
        plot.resize(640, 400);
        itime = curveNamed(plot, "Integration Time");
        gain = curveNamed(plot, "Gain");
    }

    void showChart()
    {
        plot.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
    }

    // The test clock, in seconds since it was created.
    void at(double seconds) { now = seconds * 1000.0; }

    void appendAt(double seconds, float gainValue, float itimeValue)
    {
        at(seconds);
        plot.append(gainValue, itimeValue);
    }

    // Compares exactly. This works because window starts are whole multiples of the length, such
    // as 20.0.
    bool waitAdvanceTo(double start)
    {
        return waitUntil([&] { return plot.interval().minValue() == start; });
    }

    // The time stamps of both curves.
    void expectTimes(const QVector<double>& times) const
    {
        EXPECT_EQ(xsOf(itime), times);
        EXPECT_EQ(xsOf(gain), times);
    }

    bool waitPainted(int count)
    {
        return waitUntil([&] { return plot.paintedPoints() == count; });
    }

    double axisMin() const { return plot.axisScaleDiv(QwtPlot::xBottom).lowerBound(); }
    double axisMax() const { return plot.axisScaleDiv(QwtPlot::xBottom).upperBound(); }

    // Atomic because one test writes it from a second thread.
    std::atomic<double> now{0.0};
    CountingPlot plot;
    QwtPlotCurve* itime = nullptr;
    QwtPlotCurve* gain = nullptr;
};

TEST_F(ExposurePlotTest, IsBuiltWithTitledAxesTwoCurvesAndAnOriginMarker)
{
    ASSERT_NE(itime, nullptr);
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(plot.axisTitle(QwtPlot::xBottom).text(), "Time [s]");
    EXPECT_EQ(plot.axisTitle(QwtPlot::yLeft).text(), "Integration Time [s]");
    EXPECT_EQ(plot.axisTitle(QwtPlot::yRight).text(), "Gain");
    EXPECT_TRUE(plot.axisEnabled(QwtPlot::yRight));
    EXPECT_TRUE(plot.axisAutoScale(QwtPlot::yLeft));
    EXPECT_TRUE(plot.axisAutoScale(QwtPlot::yRight));
    EXPECT_FALSE(plot.autoReplot());
    // The default window is 0 to 20 seconds.
    EXPECT_EQ(plot.interval(), QwtInterval(0.0, 20.0));

    EXPECT_EQ(itime->pen().color(), QColor(Qt::green));
    EXPECT_EQ(itime->yAxis(), QwtPlot::yLeft);
    EXPECT_EQ(gain->pen().color(), QColor(Qt::red));
    EXPECT_EQ(gain->yAxis(), QwtPlot::yRight);
    for (const QwtPlotCurve* curve : {itime, gain}) {
        EXPECT_EQ(curve->style(), QwtPlotCurve::Lines);
        EXPECT_TRUE(curve->testRenderHint(QwtPlotItem::RenderAntialiased));
        EXPECT_FALSE(curve->testPaintAttribute(QwtPlotCurve::ClipPolygons));
    }

    const QwtPlotMarker* origin = originOf(plot);
    ASSERT_NE(origin, nullptr);
    EXPECT_EQ(origin->lineStyle(), QwtPlotMarker::Cross);
    // The middle of the 0 to 20 window. After an advance to 20 to 40 it is expected at 30.
    EXPECT_EQ(origin->value(), QPointF(10.0, 0.0));
    EXPECT_EQ(origin->linePen().style(), Qt::DashLine);

    const QwtPlotItemList grids = plot.itemList(QwtPlotItem::Rtti_PlotGrid);
    ASSERT_EQ(grids.size(), 1);
    const auto* grid = static_cast<const QwtPlotGrid*>(grids.first());
    EXPECT_TRUE(grid->xEnabled() && grid->xMinEnabled() && grid->yEnabled());
    EXPECT_FALSE(grid->yMinEnabled());
    EXPECT_EQ(grid->majorPen().style(), Qt::DotLine);

    const auto* canvas = qobject_cast<const QwtPlotCanvas*>(plot.canvas());
    ASSERT_NE(canvas, nullptr);
    EXPECT_FALSE(canvas->testPaintAttribute(QwtPlotCanvas::BackingStore));
    const QGradient* gradient = canvas->palette().brush(QPalette::Window).gradient();
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->coordinateMode(), QGradient::StretchToDeviceMode);
    ASSERT_EQ(gradient->stops().size(), 2);
    EXPECT_EQ(gradient->stops()[0].second, QColor(0, 49, 110));
    EXPECT_EQ(gradient->stops()[1].second, QColor(0, 87, 174));

    // Nothing runs before the chart is shown.
    EXPECT_FALSE(plot.isRunning());
}

TEST_F(ExposurePlotTest, ShowingStartsAFreshWindowAndPaintsNewSamplesWithoutAFullRedraw)
{
    // Before the first show the sample is still stored. Showing must then clear it, as checked
    // below.
    plot.append(1.0f, 2.0f);
    EXPECT_EQ(itime->dataSize(), 1u);

    // The clock stands at 100 s when the chart is shown, and time counts from the show. So the
    // append at 101.5 lands at x = 1.5.
    at(100.0);
    showChart();
    EXPECT_TRUE(plot.isRunning());
    EXPECT_EQ(axisMin(), 0.0);
    EXPECT_EQ(axisMax(), 20.0);
    EXPECT_EQ(itime->dataSize(), 0u);
    EXPECT_EQ(gain->dataSize(), 0u);
    EXPECT_EQ(plot.paintedPoints(), 0);

    // Taken before the recorder and the appends, so any full redraw caused by the two new samples
    // would raise the count.
    const int replots = plot.replots;
    plotprobe::PaintRecorder recorder(plot.canvas());
    appendAt(101.5, 2.5f, 0.03f);
    ASSERT_TRUE(waitPainted(1));
    // The expected y is built from 0.03f rather than 0.03 because the chart stores the value as a
    // float.
    EXPECT_EQ(samplesOf(itime), QVector<QPointF>({QPointF(1.5, 0.03f)}));
    EXPECT_EQ(samplesOf(gain), QVector<QPointF>({QPointF(1.5, 2.5)}));

    appendAt(103.0, 4.0f, 0.01f);
    ASSERT_TRUE(waitPainted(2));
    EXPECT_EQ(plot.replots, replots);

    // Only the part of the canvas the new segments cover was painted...
    ASSERT_FALSE(recorder.regions.isEmpty());
    const QRect painted = recorder.regions.last().boundingRect();
    // The new segment covers 1.5 to 3.0 s, which is 1.5/20 of the window width. So a region
    // narrower than a quarter of the canvas shows that only the new part was painted.
    EXPECT_LT(painted.width(), plot.canvas()->width() / 4);
    // ...and it shows the new segment of the integration time in green.
    const QPoint middle = plotprobe::canvasPoint(plot, *itime, QPointF(2.25, 0.02));
    EXPECT_TRUE(painted.contains(middle));
    // Takes the best green-minus-red value over a 3x3 block to allow for antialiasing and rounding
    // of the point. A margin above 150 rules out the red gain curve and the blue background.
    int greenest = 0;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const QRgb pixel = plotprobe::screenPixel(plot.canvas(), middle + QPoint(dx, dy));
            greenest = std::max(greenest, qGreen(pixel) - qRed(pixel));
        }
    }
    EXPECT_GT(greenest, 150);
}

TEST_F(ExposurePlotTest, PassingTheWindowEndShiftsTheWindowItsTicksAndTheOrigin)
{
    showChart();
    // All four samples fall inside the first window, the last one half a second before its end.
    for (double t : {5.0, 10.0, 15.0, 19.5}) {
        at(t);
        plot.append(static_cast<float>(t), static_cast<float>(t / 100.0));
    }
    const QwtScaleDiv first = plot.axisScaleDiv(QwtPlot::xBottom);
    const int replots = plot.replots;

    // 20.5 s passes the end at 20, so the window moves a whole length to 20 to 40.
    appendAt(20.5, 21.0f, 0.2f);
    ASSERT_TRUE(waitAdvanceTo(20.0));

    EXPECT_EQ(plot.interval(), QwtInterval(20.0, 40.0));
    EXPECT_EQ(axisMin(), 20.0);
    EXPECT_EQ(axisMax(), 40.0);
    EXPECT_EQ(originOf(plot)->value(), QPointF(30.0, 0.0));
    // The advance costs exactly one full redraw.
    EXPECT_EQ(plot.replots, replots + 1);

    const QwtScaleDiv shifted = plot.axisScaleDiv(QwtPlot::xBottom);
    // Every tick type must equal the first window's ticks moved by 20, not a freshly computed
    // division.
    for (int type = 0; type < QwtScaleDiv::NTickTypes; ++type) {
        QList<double> expected = first.ticks(type);
        for (double& tick : expected) {
            tick += 20.0;
        }
        EXPECT_EQ(shifted.ticks(type), expected) << "tick type " << type;
    }
    // Keeps the tick comparison from passing vacuously on empty lists.
    EXPECT_FALSE(shifted.ticks(QwtScaleDiv::MajorTick).isEmpty());

    // The newest sample before 20 s stays, so the curve reaches the left edge.
    expectTimes({19.5, 20.5});
}

TEST_F(ExposurePlotTest, SamplesAllAfterTheOldWindowStayAtTheAdvance)
{
    showChart();
    // No sample comes before the new start at 20 s, so nothing is pruned and both samples stay.
    appendAt(20.1, 1.0f, 0.1f);
    appendAt(20.2, 2.0f, 0.2f);
    ASSERT_TRUE(waitAdvanceTo(20.0));
    expectTimes({20.1, 20.2});
}

TEST_F(ExposurePlotTest, HidingStopsPaintingAndShowingAgainRestartsTheTime)
{
    showChart();
    appendAt(2.0, 1.0f, 0.1f);
    ASSERT_TRUE(waitPainted(1));

    plot.hide();
    EXPECT_FALSE(plot.isRunning());
    appendAt(3.0, 2.0f, 0.2f);
    // Leaves the hidden chart time to paint. The count must stay at 1, yet the sample is still
    // stored.
    QTest::qWait(50);
    EXPECT_EQ(plot.paintedPoints(), 1);
    EXPECT_EQ(xsOf(itime), QVector<double>({2.0, 3.0}));

    // A chart hidden past its window end starts again at 0 all the same.
    at(25.0);
    // The clock at 25 s is past the old window end, but showing again resets the window to 0 to 20
    // and clears both curves. So 25.5 s becomes x = 0.5.
    showChart();
    EXPECT_TRUE(plot.isRunning());
    EXPECT_EQ(itime->dataSize(), 0u);
    EXPECT_EQ(gain->dataSize(), 0u);
    EXPECT_EQ(plot.interval(), QwtInterval(0.0, 20.0));
    appendAt(25.5, 3.0f, 0.3f);
    EXPECT_EQ(xsOf(itime), QVector<double>({0.5}));
}

TEST_F(ExposurePlotTest, ANewYScaleUnderDrawnCurvesRedrawsThePlot)
{
    showChart();
    // These two samples set the left scale to span 0.010 to 0.030. Then 0.020 falls inside it and
    // 0.5 far outside.
    appendAt(1.0, 2.0f, 0.010f);
    appendAt(2.0, 4.0f, 0.030f);
    ASSERT_TRUE(waitPainted(2));
    const int replots = plot.replots;
    const QwtScaleDiv left = plot.axisScaleDiv(QwtPlot::yLeft);

    // Within the scales: painted directly.
    appendAt(3.0, 3.0f, 0.020f);
    ASSERT_TRUE(waitPainted(3));
    EXPECT_EQ(plot.replots, replots);
    EXPECT_EQ(plot.axisScaleDiv(QwtPlot::yLeft), left);

    // Far beyond the left scale: the whole plot again.
    appendAt(4.0, 3.0f, 0.5f);
    ASSERT_TRUE(waitPainted(4));
    EXPECT_EQ(plot.replots, replots + 1);
    EXPECT_GE(plot.axisScaleDiv(QwtPlot::yLeft).upperBound(), 0.5);
}

TEST_F(ExposurePlotTest, IntervalLengthChangesOnlyForANewPositiveLength)
{
    showChart();
    const int replots = plot.replots;
    // 0 and -5 are not positive, and 20 equals the current length. None of them may change the
    // window or cause a redraw.
    for (int length : {0, -5, 20}) {
        plot.setIntervalLength(length);
        EXPECT_EQ(plot.interval(), QwtInterval(0.0, 20.0)) << length;
        EXPECT_EQ(axisMax(), 20.0) << length;
        EXPECT_EQ(plot.replots, replots) << length;
    }
    // A new positive length widens the window from its current start, 0 to 60, with one full
    // redraw.
    plot.setIntervalLength(60);
    EXPECT_EQ(plot.interval(), QwtInterval(0.0, 60.0));
    EXPECT_EQ(axisMin(), 0.0);
    EXPECT_EQ(axisMax(), 60.0);
    EXPECT_EQ(plot.replots, replots + 1);
    // The origin stays until the next show or advance.
    EXPECT_EQ(originOf(plot)->value(), QPointF(10.0, 0.0));
}

TEST_F(ExposurePlotTest, AfterAResizeTheNextTickPaintsOnlyTheNewSamples)
{
    showChart();
    appendAt(1.0, 1.0f, 0.1f);
    ASSERT_TRUE(waitPainted(1));

    plot.resize(720, 450);
    // Waits for the resize to take effect, and the short wait after it lets the redraw from the
    // resize finish before the replot count is taken.
    ASSERT_TRUE(waitUntil([&] { return plot.width() == 720; }));
    QTest::qWait(20);
    const int replots = plot.replots;
    plotprobe::PaintRecorder recorder(plot.canvas());
    appendAt(2.0, 2.0f, 0.3f);
    ASSERT_TRUE(waitPainted(2));
    EXPECT_EQ(plot.replots, replots);
    ASSERT_FALSE(recorder.regions.isEmpty());
    EXPECT_LT(recorder.regions.last().boundingRect().width(), plot.canvas()->width() / 4);
}

TEST_F(ExposurePlotTest, AnAppendDuringADrawingPassWaitsForTheNextAppend)
{
    showChart();
    appendAt(1.0, 1.0f, 0.1f);
    ASSERT_TRUE(waitPainted(1));

    // The grab runs drawItems, which appends gain 7 and integration time 8 at 1.5 s. The sample
    // stays pending, and both curves keep one point.
    at(1.5);
    plot.appendWhileDrawing = true;
    plot.grab();
    EXPECT_FALSE(plot.appendWhileDrawing);
    EXPECT_EQ(itime->dataSize(), 1u);
    EXPECT_EQ(gain->dataSize(), 1u);

    appendAt(2.0, 2.0f, 0.2f);
    // The next append moves the pending sample in first, so the times come out in order: 1.0, 1.5,
    // 2.0.
    EXPECT_EQ(xsOf(itime), QVector<double>({1.0, 1.5, 2.0}));
    EXPECT_EQ(samplesOf(gain), QVector<QPointF>({QPointF(1.0, 1.0), QPointF(1.5, 7.0), QPointF(2.0, 2.0)}));
    EXPECT_EQ(samplesOf(itime)[1], QPointF(1.5, 8.0));
}

TEST_F(ExposurePlotTest, ASampleLeftPendingIsPrunedWithTheOthersAtTheAdvance)
{
    showChart();
    appendAt(5.0, 5.0f, 0.05f);
    appendAt(10.0, 10.0f, 0.1f);
    ASSERT_TRUE(waitPainted(2));

    at(15.0);
    plot.appendWhileDrawing = true;
    // Leaves a sample pending at 15 s, with 5 and 10 s already in the curves.
    plot.grab();
    ASSERT_EQ(itime->dataSize(), 2u);

    at(20.5);
    // The advance here comes from the clock alone, without an append. The pending sample only
    // enters at the append at 21 s, and pruning then drops 5 and 10 s and keeps 15 s, the newest
    // sample before 20 s.
    ASSERT_TRUE(waitAdvanceTo(20.0));
    appendAt(21.0, 21.0f, 0.2f);
    // The pending sample was the newest before 20 s: it alone stays.
    expectTimes({15.0, 21.0});
}

// Another thread appends while the GUI thread paints, redraws, resizes and
// advances the window (run under the sanitizers too).
TEST_F(ExposurePlotTest, AppendsFromAnotherThreadWhileTheChartDraws)
{
    showChart();
    constexpr int count = 20000;
    std::atomic<bool> done{false};
    std::thread producer([&] {
        for (int i = 1; i <= count; ++i) {
            now = i * 2.0;  // 2 ms a sample: 40 s, two window advances
            plot.append(2.0f * i, static_cast<float>(i));
            // The short pause every tenth sample lets the GUI thread's painting and redraws
            // overlap with the appends.
            if (i % 10 == 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
        }
        done = true;
    });
    int round = 0;
    // Each round handles events. Every 20th round also forces a full replot and a grab, and every
    // 100th resizes the width somewhere within 600 to 679.
    while (!done) {
        QCoreApplication::processEvents();
        ++round;
        if (round % 20 == 0) {
            plot.replot();
            plot.grab();
        }
        if (round % 100 == 0) {
            plot.resize(600 + round % 80, 400);
        }
    }
    producer.join();
    // More than one round ensures the GUI thread actually ran while samples were arriving.
    ASSERT_GT(round, 1);

    // The last append moves whatever a drawing pass left pending.
    plot.append(2.0f * (count + 1), static_cast<float>(count + 1));
    const QVector<QPointF> itimes = samplesOf(itime);
    const QVector<QPointF> gains = samplesOf(gain);
    ASSERT_EQ(itimes.size(), gains.size());
    ASSERT_FALSE(itimes.isEmpty());
    EXPECT_EQ(itimes.last().y(), count + 1.0);
    // The producer gives sample i a gain of 2i and an integration time of i. So each kept pair
    // must share its x, have gain equal to twice the integration time and follow the previous
    // integration time by exactly 1. Any gap or swap fails.
    for (int k = 0; k < itimes.size(); ++k) {
        ASSERT_EQ(itimes[k].x(), gains[k].x()) << k;
        ASSERT_EQ(gains[k].y(), 2.0 * itimes[k].y()) << k;
        if (k > 0) {
            ASSERT_EQ(itimes[k].y(), itimes[k - 1].y() + 1.0) << "a sample lost or out of order at " << k;
        }
    }
}

// With the chart's own clock and the shortest window: the advance comes
// after one real second.
TEST(ExposurePlotClock, TheOwnClockAdvancesAOneSecondWindow)
{
    // Timed from before the chart's clock starts, so that the test's own
    // steps can only lengthen what it measures.
    QElapsedTimer timer;
    // Started before the chart exists, so setup steps can only lengthen the measured time, never
    // shorten it.
    timer.start();
    ExposurePlot plot;
    plot.setIntervalLength(1);
    EXPECT_EQ(plot.interval(), QwtInterval(0.0, 1.0));
    plot.resize(400, 300);
    plot.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
    plot.append(1.0f, 0.5f);
    // No second append comes, so the move to 1.0 must come from the chart's own clock. Its taking
    // at least 1000 ms shows the clock runs in real milliseconds.
    ASSERT_TRUE(waitUntil([&] { return plot.interval().minValue() == 1.0; }));
    EXPECT_GE(timer.elapsed(), 1000);
    EXPECT_EQ(plot.interval(), QwtInterval(1.0, 2.0));
    const QwtPlotCurve* curve = curveNamed(plot, "Integration Time");
    ASSERT_EQ(curve->dataSize(), 1u);
    // The one sample was taken before the 1 s boundary and is kept as the newest before the new
    // start.
    EXPECT_LT(curve->sample(0).x(), 1.0);
}

}  // namespace
