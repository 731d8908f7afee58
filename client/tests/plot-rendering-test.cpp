// Renders each plot with sample data and checks that the picture is not
// blank. With LUMIDESK_SHOTS set to a folder, the pictures are also saved
// there as PNG files, to be looked at.
#define QTEST_QPA_MOUSE_HANDLING

#include "control/ca-plot.h"
#include "control/canvas-picker.h"
#include "control/dci-plot.h"
#include "control/exposure-plot.h"
#include "control/hist-plot.h"
#include "control/marker-picker.h"
#include "control/marker.h"
#include "control/scene.h"

#include "plot-probe.h"
#include "widget-shot.h"

#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_symbol.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>

namespace {

using lumidesk::test::colourCount;
using lumidesk::test::keepShot;

// Pixels whose colour is close to `colour`.
int pixelsLike(const QImage& image, const QColor& colour, int tolerance = 40)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel(image.pixel(x, y));
            // Each channel is compared on its own and alpha is ignored: with tolerance 40, a pixel
            // (230, 25, 10) counts as like red (255, 0, 0), because 25, 25 and 10 are all within
            // 40.
            if (std::abs(pixel.red() - colour.red()) <= tolerance && std::abs(pixel.green() - colour.green()) <= tolerance
                && std::abs(pixel.blue() - colour.blue()) <= tolerance) {
                ++count;
            }
        }
    }
    return count;
}

void expectNotBlank(const QImage& image)
{
    // A null image ends only this helper, since a fatal assertion returns from the function it is
    // in; the caller goes on.
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(colourCount(image), 8);
}

QImage shown(QWidget& widget, const QString& name)
{
    // EXPECT rather than ASSERT, so a window that is never exposed still yields a picture to save
    // and check. The 30 ms wait lets posted repaints land before grab() renders the widget.
    widget.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QTest::qWait(30);
    const QImage image = widget.grab().toImage();
    keepShot(image, name);
    return image;
}

// The plot of the colour adjustment and contrast pages.
void stylePagePlot(QwtPlot& plot)
{
    // The 0–64 by 0–1024 axes match the marker positions and curve parameters used in
    // ContrastCurvesWithMarkers.
    plot.setCanvasBackground(QBrush(Qt::darkBlue));
    plot.setAxisScale(QwtPlot::xBottom, 0.0, 64.0);
    plot.setAxisScale(QwtPlot::yLeft, 0.0, 1024.0);
    auto* grid = new QwtPlotGrid();
    // Width 0 is a cosmetic one-pixel pen, whatever the scale.
    grid->setMajorPen(QPen(Qt::white, 0.0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    grid->setMinorPen(QPen(Qt::gray, 0.0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    grid->attach(&plot);
    plot.resize(560, 420);
}

// The curve is returned so a test can swap its data later with setData(), which hands the new
// series to the curve.
QwtPlotCurve* pageCurve(QwtPlot& plot, QwtSeriesData<QPointF>* data, bool withSymbols)
{
    auto* curve = new QwtPlotCurve();
    curve->setPen(QPen(Qt::white, 0.0));
    if (withSymbols) {
        curve->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::gray), QPen(Qt::white), QSize(8, 8)));
    }
    curve->setData(data);
    curve->attach(&plot);
    return curve;
}

TEST(PlotRendering, StripChartAfterSomeSecondsOfSamples)
{
    // A fake clock moved 100 per step, so the 61 samples span 0 to 6000 on the plot's time source.
    std::atomic<double> now{0.0};
    ExposurePlot plot;
    plot.setTimeSource([&] { return now.load(); });
    plot.resize(640, 400);
    plot.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
    for (int step = 0; step <= 60; ++step) {
        now = step * 100.0;
        const double t = step / 10.0;
        // t runs 0 to 6, so the first value steps 1, 2, 3, 4, 5 (at t = 6, floor(4) + 1 = 5), and
        // the second swings between 0.01 and 0.03.
        plot.append(static_cast<float>(1.0 + std::floor(t / 1.5)), static_cast<float>(0.02 + 0.01 * std::sin(t)));
        // Every tenth step waits 15 ms, so the plot repaints while it is still being filled, not
        // only at the end.
        QTest::qWait(step % 10 == 0 ? 15 : 0);
    }
    QTest::qWait(30);
    // Both the picture on the screen and a fresh grab() are checked for green and red, so the two
    // ways of painting must agree.
    const QImage painted = QGuiApplication::primaryScreen()->grabWindow(plot.winId()).toImage();
    keepShot(painted, "exposure-plot-painted");
    const QImage image = plot.grab().toImage();
    keepShot(image, "exposure-plot");
    expectNotBlank(image);
    EXPECT_GT(pixelsLike(image, Qt::green), 50);
    EXPECT_GT(pixelsLike(image, Qt::red), 50);
    EXPECT_GT(pixelsLike(painted, Qt::green), 50);
    EXPECT_GT(pixelsLike(painted, Qt::red), 50);
}

TEST(PlotRendering, HistogramOfABellShapedDistribution)
{
    HistPlot plot;
    plot.resize(640, 420);
    unsigned int counts[256];
    for (int i = 0; i < 256; ++i) {
        // A bell centred on bin 110 with width 35: bin 110 holds 1500000, and bin 145 (z = 1)
        // about 909795.
        const double z = (i - 110) / 35.0;
        counts[i] = static_cast<unsigned int>(1500000.0 * std::exp(-z * z / 2.0));
    }
    plot.populate(256, counts);
    const QImage image = shown(plot, "hist-plot-256");
    expectNotBlank(image);
    EXPECT_GT(pixelsLike(image, QColor(80, 200, 80), 60), 500);

    unsigned int sixteen[16];
    for (int i = 0; i < 16; ++i) {
        const double z = (i - 7.5) / 3.0;
        sixteen[i] = static_cast<unsigned int>(20000.0 * std::exp(-z * z / 2.0));
    }
    // The same plot is filled again with only 16 bins, to check that a smaller bin count still
    // draws.
    plot.populate(16, sixteen);
    expectNotBlank(shown(plot, "hist-plot-16"));
}

TEST(PlotRendering, ZoneGrid)
{
    Scene scene;
    scene.resize(360, 240);
    uint8_t values[25];
    uint8_t region[25];
    for (int i = 0; i < 25; ++i) {
        // The values rise from 0 to 255 across the 25 cells; cell 12 gets 12 * 255 / 24 = 127.
        values[i] = static_cast<uint8_t>(i * 255 / 24);
        // Marks the inner 3 x 3 of the 5 x 5 grid (rows and columns 1 to 3), which is 9 cells, as
        // the region.
        region[i] = static_cast<uint8_t>((i / 5 >= 1 && i / 5 <= 3 && i % 5 >= 1 && i % 5 <= 3) ? 1 : 0);
    }
    scene.setValues(values);
    expectNotBlank(shown(scene, "scene"));
    scene.setValues(values, region);
    const QImage image = shown(scene, "scene-object-region");
    expectNotBlank(image);
    // Near-black and near-white pixels (tolerance 10) must each cover more than 100 pixels once
    // the region is given.
    EXPECT_GT(pixelsLike(image, Qt::black, 10), 100);
    EXPECT_GT(pixelsLike(image, Qt::white, 10), 100);
}

TEST(PlotRendering, ColourAdjustmentCurves)
{
    QwtPlot plot;
    stylePagePlot(plot);
    QwtPlotCurve* curve = pageCurve(plot, new CaCurveSData(24, 3), true);
    plot.replot();
    const QImage image = shown(plot, "ca-s-curve");
    expectNotBlank(image);
    EXPECT_GT(pixelsLike(image, Qt::white, 30), 200);

    // The parabolic data replaces the S curve on the same curve item, so only one curve is drawn.
    curve->setData(new CaCurveParabolicData(1.0));
    plot.replot();
    expectNotBlank(shown(plot, "ca-parabola"));
}

TEST(PlotRendering, ContrastCurvesWithMarkers)
{
    QwtPlot plot;
    stylePagePlot(plot);
    QwtPlotCurve* curve = pageCurve(plot, new DciCurve3SectionData(1.5, 0.6, 1.8, 20, 100, 0, 500, 40, 300), false);
    // The end markers get zero-width rectangles at x 0 and x 64; the two inner ones get the whole
    // 64 x 1024 area.
    plotprobe::addMarker(plot, Qt::gray, QPointF(0, 0), QRectF(0, 0, 0, 1024));
    Marker* inflection = plotprobe::addMarker(plot, Qt::yellow, QPointF(20, 100), QRectF(0, 0, 64, 1024));
    plotprobe::addMarker(plot, Qt::green, QPointF(40, 300), QRectF(0, 0, 64, 1024));
    plotprobe::addMarker(plot, Qt::gray, QPointF(64, 500), QRectF(64, 0, 0, 1024));
    MarkerPicker picker(&plot);
    plot.replot();
    const QImage image = shown(plot, "dci-3-sections");
    expectNotBlank(image);
    EXPECT_GT(pixelsLike(image, Qt::yellow, 30), 80);
    EXPECT_GT(pixelsLike(image, Qt::green, 30), 80);

    // Mid-drag: the marker on its overlay at the pointer.
    const QPoint from = plotprobe::canvasPoint(plot, *inflection, inflection->value());
    // Pointer positions come from the marker's own axes, so the drag starts exactly on the yellow
    // marker.
    const QPoint to = plotprobe::canvasPoint(plot, *inflection, QPointF(28, 700));
    QTest::mousePress(plot.canvas(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(plot.canvas(), to);
    QTest::qWait(30);
    // The mid-drag picture is only saved; nothing about it is asserted.
    keepShot(QGuiApplication::primaryScreen()->grabWindow(plot.winId()).toImage(), "dci-dragging");
    QTest::mouseRelease(plot.canvas(), Qt::LeftButton, Qt::NoModifier, to);

    // Built from the inflection marker's value after the drag, whatever position the drag left it
    // at.
    curve->setData(new DciCurve2SectionData(0.5, 2.0, inflection->xValue(), inflection->yValue(), 0, 500));
    plot.replot();
    expectNotBlank(shown(plot, "dci-2-sections"));

    // The last inflection point at the right edge.
    curve->setData(new DciCurve2SectionData(2.0, 1.0, 64, 900, 0, 500));
    plot.replot();
    expectNotBlank(shown(plot, "dci-inflection-at-64"));
}

TEST(PlotRendering, CanvasPickerMarksTheSelectedPoint)
{
    QwtPlot plot;
    plot.setAxisScale(QwtPlot::xBottom, 0.0, 10.0);
    plot.setAxisScale(QwtPlot::yLeft, 0.0, 10.0);
    for (int c = 0; c < 2; ++c) {
        auto* curve = new QwtPlotCurve();
        curve->setPen(QPen(c == 0 ? Qt::darkBlue : Qt::darkRed, 2));
        curve->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(c == 0 ? Qt::cyan : Qt::yellow),
                                       QPen(Qt::black), QSize(12, 12)));
        // Five points at x 1, 3, 5, 7, 9; the first curve has y 2, 6, 3, 7, 4 and the second 5, 6,
        // 4, 7, 4.
        curve->setSamples(QVector<double>{1, 3, 5, 7, 9}, QVector<double>{2.0 + 3 * c, 6, 3.0 + c, 7, 4});
        curve->attach(&plot);
    }
    plot.resize(500, 360);
    plot.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
    // The window must be active so that the key clicks reach the canvas and the picker.
    plot.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&plot));
    CanvasPicker picker(&plot);
    QTest::keyClick(plot.canvas(), Qt::Key_Right);
    QTest::keyClick(plot.canvas(), Qt::Key_8);
    QTest::keyClick(plot.canvas(), Qt::Key_8);
    QTest::qWait(30);
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(plot.winId()).toImage();
    keepShot(image, "canvas-picker");
    expectNotBlank(image);
    // darker(180) divides the HSV value by 1.8, so cyan (0, 255, 255) becomes about (0, 141, 141);
    // that colour must cover more than 20 pixels of the screen grab.
    EXPECT_GT(pixelsLike(image, QColor(Qt::cyan).darker(180), 10), 20);
}

}  // namespace
