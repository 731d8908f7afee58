/*
 * Checks the WDR curve data holder and the plot that draws it. WdrCurveData gathers x and y values
 * by appending blocks of points. WdrPlot starts with a title, fixed scales and a grid, and each
 * insertCurve call replaces the single curve item's points, colour and the plot's title. The plot
 * keeps its own copy of the points, so the caller's data may change or be destroyed afterwards.
 * ToneCurve supplies test data, and shoot, colourCount and anyPixel inspect the rendered widget.
 */
#include "control/wdr-curve-data.h"
#include "control/wdr-plot.h"

#include "widget-shot.h"

#include <QVector>

#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_layout.h>
#include <qwt_scale_div.h>
#include <qwt_symbol.h>
#include <qwt_text.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A tone curve as the WDR page has them: 33 points 128 apart from x = 8.
struct ToneCurve {
    // x runs 8, 136, and so on up to 4104, and y is 4095 * (x / 4104)^exponent rounded, so the
    // last point is (4104, 4095). With exponent 0.5 the first point is (8, 181), since sqrt(8 /
    // 4104) is about 0.0442.
    explicit ToneCurve(double exponent)
    {
        for (int i = 0; i < 33; ++i) {
            x.push_back(8.0 + 128.0 * i);
            y.push_back(std::round(4095.0 * std::pow(x.back() / 4104.0, exponent)));
        }
    }

    std::vector<double> x;
    std::vector<double> y;
};

// Collects a data holder's points in order, to compare with what the plot draws.
QVector<QPointF> pointsOf(const WdrCurveData& data)
{
    QVector<QPointF> result;
    for (int i = 0; i < data.count(); ++i) {
        result += QPointF(data.x()[i], data.y()[i]);
    }
    return result;
}

// Returns the plot's curve only when there is exactly one, so a second curve left on the plot
// makes the lookup give null.
const QwtPlotCurve* curveOf(const WdrPlot& plot)
{
    const QwtPlotItemList curves = plot.itemList(QwtPlotItem::Rtti_PlotCurve);
    return curves.size() == 1 ? static_cast<const QwtPlotCurve*>(curves.first()) : nullptr;
}

// Reads back every sample the curve holds. With no single curve found, the result is empty.
QVector<QPointF> plotted(const WdrPlot& plot)
{
    QVector<QPointF> result;
    if (const QwtPlotCurve* pCurve = curveOf(plot)) {
        for (size_t i = 0; i < pCurve->dataSize(); ++i) {
            result += pCurve->sample(static_cast<int>(i));
        }
    }
    return result;
}

TEST(WdrCurveData, StartsEmpty)
{
    const WdrCurveData data;
    EXPECT_EQ(data.count(), 0);
    EXPECT_EQ(data.size(), 0);
}

TEST(WdrCurveData, AppendsInOrder)
{
    const ToneCurve tone(0.5);
    struct Case {
        const char* name;
        std::vector<int> appends;  // point counts, taken from the tone curve in turn
        int count;
    };
    // Counts at or below zero must add nothing. The list {5, 0, 7, -2, 21} takes 5 + 7 + 21 = 33
    // points.
    const Case cases[] = {
        {"nothing", {0}, 0},
        {"negative counts change nothing", {-1, -33}, 0},
        {"one block", {33}, 33},
        {"ten then twenty-three", {10, 23}, 33},
        {"with empty appends between", {5, 0, 7, -2, 21}, 33},
        {"one at a time", std::vector<int>(12, 1), 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WdrCurveData data;
        int taken = 0;
        for (int n : c.appends) {
            data.append(tone.x.data() + taken, tone.y.data() + taken, n);
            // Negative counts do not move the read position, just as they add no points.
            taken += n > 0 ? n : 0;
        }
        EXPECT_EQ(data.count(), c.count);
        EXPECT_EQ(data.size(), c.count);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(data.x()[i], tone.x[i]) << i;
            EXPECT_EQ(data.y()[i], tone.y[i]) << i;
        }
    }
}

TEST(WdrCurveData, AppendWithoutArraysChangesNothing)
{
    const double values[3] = {1.0, 2.0, 3.0};
    WdrCurveData data;
    // Only the first append, which has both arrays, adds its three points. A null x or y array
    // adds none.
    data.append(values, values, 3);
    data.append(nullptr, values, 3);
    data.append(values, nullptr, 3);
    EXPECT_EQ(data.count(), 3);
    EXPECT_EQ(data.size(), 3);
}

TEST(WdrPlot, StartsWithTitleGridAndFixedScalesOnly)
{
    WdrPlot plot("Tone Curve 3");
    EXPECT_EQ(plot.title().text(), "Tone Curve 3");
    EXPECT_EQ(plot.canvasBackground().color(), QColor(Qt::darkBlue));
    EXPECT_EQ(plot.canvasBackground().style(), Qt::SolidPattern);
    // The scales are fixed, not fitted to the data: x from 0 to 4500 and y from -10 to 4500, which
    // holds a tone curve reaching (4104, 4095).
    EXPECT_EQ(plot.axisScaleDiv(QwtPlot::xBottom).lowerBound(), 0.0);
    EXPECT_EQ(plot.axisScaleDiv(QwtPlot::xBottom).upperBound(), 4500.0);
    EXPECT_EQ(plot.axisScaleDiv(QwtPlot::yLeft).lowerBound(), -10.0);
    EXPECT_EQ(plot.axisScaleDiv(QwtPlot::yLeft).upperBound(), 4500.0);
    EXPECT_EQ(plot.axisMaxMinor(QwtPlot::xBottom), 10);
    EXPECT_TRUE(plot.plotLayout()->alignCanvasToScale(QwtPlot::xBottom));

    // Before any curve is inserted, the grid is the only item on the plot.
    ASSERT_EQ(plot.itemList().size(), 1);
    ASSERT_EQ(plot.itemList(QwtPlotItem::Rtti_PlotGrid).size(), 1);
    const auto* pGrid = static_cast<const QwtPlotGrid*>(plot.itemList().first());
    EXPECT_TRUE(pGrid->xMinEnabled());
    EXPECT_FALSE(pGrid->yMinEnabled());
    EXPECT_EQ(pGrid->majorPen().color(), QColor(Qt::white));
    EXPECT_EQ(pGrid->minorPen().color(), QColor(Qt::gray));
    for (const QPen& pen : {pGrid->majorPen(), pGrid->minorPen()}) {
        EXPECT_EQ(pen.style(), Qt::DotLine);
        // A pen width of 0 is a cosmetic pen, drawn one pixel wide at any scale.
        EXPECT_EQ(pen.widthF(), 0.0);
    }
}

TEST(WdrPlot, InsertCurveShowsACopyInTheColourAndRetitles)
{
    WdrPlot plot{QString()};
    const ToneCurve first(0.5);
    WdrCurveData data;
    // Two appends, 10 points then 23, give the full 33-point curve that must be plotted.
    data.append(first.x.data(), first.y.data(), 10);
    data.append(first.x.data() + 10, first.y.data() + 10, 23);

    plot.insertCurve(Qt::Vertical, Qt::blue, "Curve 1", &data);
    EXPECT_EQ(plot.title().text(), "Curve 1");
    const QwtPlotCurve* pCurve = curveOf(plot);
    ASSERT_NE(pCurve, nullptr);
    // The title goes on the plot, and the curve itself stays untitled.
    EXPECT_TRUE(pCurve->title().isEmpty());
    EXPECT_EQ(pCurve->pen().color(), QColor(Qt::blue));
    EXPECT_EQ(pCurve->pen().style(), Qt::SolidLine);
    EXPECT_EQ(pCurve->pen().widthF(), 0.0);
    EXPECT_EQ(pCurve->style(), QwtPlotCurve::Lines);
    ASSERT_NE(pCurve->symbol(), nullptr);
    EXPECT_EQ(pCurve->symbol()->style(), QwtSymbol::Ellipse);
    EXPECT_EQ(pCurve->symbol()->size(), QSize(8, 8));
    EXPECT_EQ(pCurve->symbol()->brush().color(), QColor(Qt::gray));
    EXPECT_EQ(pCurve->symbol()->pen().color(), QColor(Qt::blue));
    EXPECT_EQ(plotted(plot).size(), 33);
    EXPECT_EQ(plotted(plot), pointsOf(data));

    // A second curve replaces points, colour and title.
    const ToneCurve second(0.8);
    WdrCurveData other;
    other.append(second.x.data(), second.y.data(), 20);
    // A second call reuses the same curve item instead of adding one, so the plot still holds two
    // items, the grid and the curve.
    plot.insertCurve(Qt::Horizontal, Qt::red, "Curve 2", &other);
    EXPECT_EQ(plot.title().text(), "Curve 2");
    EXPECT_EQ(plot.itemList().size(), 2);
    EXPECT_EQ(curveOf(plot), pCurve);
    EXPECT_EQ(pCurve->pen().color(), QColor(Qt::red));
    EXPECT_EQ(pCurve->symbol()->pen().color(), QColor(Qt::red));
    EXPECT_EQ(plotted(plot), pointsOf(other));
}

TEST(WdrPlot, KeepsItsCopyWhenTheDataChangesOrGoes)
{
    WdrPlot plot{QString()};
    const ToneCurve tone(0.5);
    auto data = std::make_unique<WdrCurveData>();
    data->append(tone.x.data(), tone.y.data(), 33);
    plot.insertCurve(Qt::Vertical, Qt::blue, "Curve", data.get());
    const QVector<QPointF> shown = plotted(plot);

    const double more[2] = {4200.0, 4300.0};
    // Growing the data after insertion does not reach the plot, and destroying it leaves the
    // plotted points intact, even through a replot.
    data->append(more, more, 2);
    EXPECT_EQ(plotted(plot), shown);
    data.reset();
    EXPECT_EQ(plotted(plot), shown);
    plot.replot();
    EXPECT_EQ(plotted(plot).size(), 33);
}

TEST(WdrPlot, NoPointsShowAnEmptyCurve)
{
    WdrPlot plot("Tone");
    const ToneCurve tone(0.5);
    WdrCurveData data;
    data.append(tone.x.data(), tone.y.data(), 33);
    plot.insertCurve(Qt::Vertical, Qt::blue, "Curve", &data);

    WdrCurveData empty;
    // Empty data leaves a curve with no points but still retitles the plot.
    plot.insertCurve(Qt::Vertical, Qt::blue, "Empty", &empty);
    EXPECT_EQ(plot.title().text(), "Empty");
    ASSERT_NE(curveOf(plot), nullptr);
    EXPECT_EQ(curveOf(plot)->dataSize(), 0u);

    // A null pointer also leaves an empty curve, and no second curve item appears.
    plot.insertCurve(Qt::Vertical, Qt::blue, "None", nullptr);
    EXPECT_EQ(curveOf(plot)->dataSize(), 0u);
    EXPECT_EQ(plot.itemList().size(), 2);

    plot.resize(500, 400);
    const QImage image = lumidesk::test::shoot(plot, "wdr-empty");
    // More than two colours shows the plot is still drawn around a curve with no points.
    EXPECT_GT(lumidesk::test::colourCount(image), 2);
}

TEST(WdrPlot, Renders)
{
    WdrPlot plot{QString()};
    plot.resize(640, 480);
    const QImage blank = lumidesk::test::shoot(plot, "wdr-new");
    // Even with no curve, the plot draws more than a plain background.
    EXPECT_GT(lumidesk::test::colourCount(blank), 2);

    const ToneCurve tone(0.45);
    WdrCurveData data;
    data.append(tone.x.data(), tone.y.data(), 33);
    plot.insertCurve(Qt::Vertical, Qt::blue, "WDR Curve 0.45", &data);
    const QImage image = lumidesk::test::shoot(plot, "wdr-curve");
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(lumidesk::test::colourCount(image), 10);
    // The canvas alone must show the dark blue background, the gray symbol fill and the blue line
    // and symbol outline.
    const QImage canvas = plot.canvas()->grab().toImage();
    EXPECT_TRUE(lumidesk::test::anyPixel(canvas, [](const QColor& c) { return c == QColor(Qt::darkBlue); }));
    EXPECT_TRUE(lumidesk::test::anyPixel(canvas, [](const QColor& c) { return c == QColor(Qt::gray); }));
    EXPECT_TRUE(lumidesk::test::anyPixel(canvas, [](const QColor& c) { return c == QColor(Qt::blue); }));

    // Inserting the same data again in yellow repaints the curve in the new colour.
    plot.insertCurve(Qt::Vertical, Qt::yellow, "WDR Curve 0.45 in yellow", &data);
    const QImage yellow = plot.canvas()->grab().toImage();
    lumidesk::test::shoot(plot, "wdr-curve-yellow");
    EXPECT_TRUE(lumidesk::test::anyPixel(yellow, [](const QColor& c) { return c == QColor(Qt::yellow); }));
}

}  // namespace
