/*
 * Tests CacPlot, a Qwt plot of two correction curves. A new plot shows two fixed 11-point sample
 * rows, blue in `curve` and red in `curve1`, over a dotted grid on fixed scales. plot() replaces
 * both with 513 samples over x in [-1, 1] of a·x + b·x|x| + c·x³, evaluated at x shifted by
 * offset·513/width/256; the red coefficients go to `curve` and the blue to `curve1`. The
 * insertCurve overloads and insertCurveDefault restyle one curve and load fixed data into it. Most
 * tests also check that the plot still holds just the grid and the two curves, and the render
 * tests save shots through the widget-shot helpers.
 */
#include "control/cac-plot.h"

#include "widget-shot.h"

#include <QVector>

#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_layout.h>
#include <qwt_scale_div.h>
#include <qwt_symbol.h>
#include <qwt_text.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <ostream>

namespace {

// The x values shared by both sample rows: 11 steps of 0.2 from -1 to 1.
const double sampleX[11] = {-1.0, -0.8, -0.6, -0.4, -0.2, 0.0, 0.2, 0.4, 0.6, 0.8, 1.0};
// Row 0 is what `curve` shows on a new plot and row 1 is what `curve1` shows, as the tests below
// expect.
const double sampleY[2][11] = {
    {-0.1, -0.3, -0.5, -0.3, -0.1, 0.0, 0.1, 0.3, 0.5, 0.3, 0.1},
    {0.8, 0.9, 0.8, 0.6, 0.3, 0.0, -0.3, -0.6, -0.8, -0.9, -0.8},
};

// Copies every point of the curve into a vector by index, so a whole curve can be compared or
// indexed; sample() is given an int, hence the cast of the size_t counter.
QVector<QPointF> samplesOf(const QwtPlotCurve* pCurve)
{
    QVector<QPointF> result;
    for (size_t i = 0; i < pCurve->dataSize(); ++i) {
        result += pCurve->sample(static_cast<int>(i));
    }
    return result;
}

// Compares the curve point by point with sampleX and one row of sampleY; the size assertion ends
// the helper before the loop could index past a shorter curve.
void expectSampleRow(const QwtPlotCurve* pCurve, int row)
{
    const QVector<QPointF> samples = samplesOf(pCurve);
    ASSERT_EQ(samples.size(), 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(samples[i], QPointF(sampleX[i], sampleY[row][i])) << "point " << i;
    }
}

// Checks the look that every curve here has: a solid cosmetic pen of width 0 in the curve's
// colour, and a gray-filled ellipse symbol of symbolSize pixels outlined in that colour. Plotted
// curves use size 1 and the 33-point curves use size 8.
void expectStyle(const QwtPlotCurve* pCurve, const QColor& colour, int symbolSize)
{
    EXPECT_EQ(pCurve->pen().color(), colour);
    EXPECT_EQ(pCurve->pen().widthF(), 0.0);
    EXPECT_EQ(pCurve->pen().style(), Qt::SolidLine);
    ASSERT_NE(pCurve->symbol(), nullptr);
    EXPECT_EQ(pCurve->symbol()->style(), QwtSymbol::Ellipse);
    EXPECT_EQ(pCurve->symbol()->size(), QSize(symbolSize, symbolSize));
    EXPECT_EQ(pCurve->symbol()->brush().color(), QColor(Qt::gray));
    EXPECT_EQ(pCurve->symbol()->brush().style(), Qt::SolidPattern);
    EXPECT_EQ(pCurve->symbol()->pen().color(), colour);
}

// A new plot before any call has fixed scales, with y from -4.5 to 4.5 although the samples stay
// within ±0.9. It has one dotted gray grid with minor lines on x only, and the two sample rows.
TEST(CacPlot, ShowsTheSampleCurvesOnTheFixedScales)
{
    CacPlot plot(nullptr);
    EXPECT_EQ(plot.title().text(), "Horizontal Chromatic Aberration Correction curve");
    EXPECT_EQ(plot.canvasBackground().color(), QColor(Qt::white));
    EXPECT_EQ(plot.axisScaleDiv(QwtPlot::xBottom).lowerBound(), -1.0);
    EXPECT_EQ(plot.axisScaleDiv(QwtPlot::xBottom).upperBound(), 1.0);
    EXPECT_EQ(plot.axisScaleDiv(QwtPlot::yLeft).lowerBound(), -4.5);
    EXPECT_EQ(plot.axisScaleDiv(QwtPlot::yLeft).upperBound(), 4.5);
    EXPECT_EQ(plot.axisMaxMinor(QwtPlot::xBottom), 10);
    EXPECT_TRUE(plot.plotLayout()->alignCanvasToScale(QwtPlot::yLeft));

    // Items are filtered by their Rtti, so the static_cast below matches whatever is found.
    const QwtPlotItemList grids = plot.itemList(QwtPlotItem::Rtti_PlotGrid);
    ASSERT_EQ(grids.size(), 1);
    const auto* pGrid = static_cast<const QwtPlotGrid*>(grids.first());
    EXPECT_TRUE(pGrid->xEnabled());
    EXPECT_TRUE(pGrid->xMinEnabled());
    EXPECT_TRUE(pGrid->yEnabled());
    EXPECT_FALSE(pGrid->yMinEnabled());
    for (const QPen& pen : {pGrid->majorPen(), pGrid->minorPen()}) {
        EXPECT_EQ(pen.color(), QColor(Qt::gray));
        EXPECT_EQ(pen.style(), Qt::DotLine);
        EXPECT_EQ(pen.widthF(), 0.0);
    }

    ASSERT_NE(plot.curve, nullptr);
    ASSERT_NE(plot.curve1, nullptr);
    EXPECT_EQ(plot.curve->plot(), &plot);
    EXPECT_EQ(plot.curve1->plot(), &plot);
    EXPECT_TRUE(plot.curve->title().isEmpty());
    EXPECT_TRUE(plot.curve1->title().isEmpty());
    // Blue: the small wave through the origin; red: the descending S.
    expectStyle(plot.curve, Qt::blue, 1);
    expectSampleRow(plot.curve, 0);
    expectStyle(plot.curve1, Qt::red, 1);
    expectSampleRow(plot.curve1, 1);
    // Three items: the grid and the two curves, and nothing else attached.
    EXPECT_EQ(plot.itemList().size(), 3);
}

using Polynomial = std::function<double(double)>;

// One call of plot(): for each colour the coefficients of x, x|x| and x³ in the order plot() takes
// them, then the image width and centre offset, and the expected polynomials to check against.
struct PlotCase {
    const char* name;
    double red[3];
    double blue[3];
    int width;
    int offset;
    Polynomial redAt;
    Polynomial blueAt;
    // How far the argument is shifted from the drawn position.
    double shift;
};

// Lets gtest print a case by its name in failure messages instead of its raw bytes.
void PrintTo(const PlotCase& c, std::ostream* os)
{
    *os << c.name;
}

// x·|x| keeps the sign of x, so the term is odd like the others: -0.5 gives -0.25 and 0.5 gives
// 0.25.
double signedSquare(double x) { return x * std::fabs(x); }
double cube(double x) { return x * x * x; }

// The shift column follows offset·513/width/256: 256 of 513 gives exactly 1, -256 of 513 gives -1,
// and 100 of 1920 gives about 0.1044.
const PlotCase plotCases[] = {
    {"all zero: both flat", {0, 0, 0}, {0, 0, 0}, 1920, 0,
     [](double) { return 0.0; }, [](double) { return 0.0; }, 0.0},
    {"red linear: the diagonal", {1, 0, 0}, {0, 0, 0}, 1920, 0,
     [](double x) { return x; }, [](double) { return 0.0; }, 0.0},
    {"red square keeps the sign", {0, 1, 0}, {0, 0, 0}, 1920, 0,
     signedSquare, [](double) { return 0.0; }, 0.0},
    {"blue cube", {0, 0, 0}, {0, 0, 2}, 1920, 0,
     [](double) { return 0.0; }, [](double x) { return 2 * cube(x); }, 0.0},
    {"all terms", {0.5, -1, 2}, {-0.25, 0.75, -1.5}, 1280, 0,
     [](double x) { return 0.5 * x - signedSquare(x) + 2 * cube(x); },
     [](double x) { return -0.25 * x + 0.75 * signedSquare(x) - 1.5 * cube(x); }, 0.0},
    {"offset 256 of 513 pixels shifts by one", {1, 1, 1}, {-1, 0, 0}, 513, 256,
     [](double x) { return x + signedSquare(x) + cube(x); }, [](double x) { return -x; }, 1.0},
    {"offset -256 of 513 pixels shifts by minus one", {0, 1, 0}, {0, 0, 1}, 513, -256,
     signedSquare, cube, -1.0},
    {"offset 100 of 1920 pixels", {1, 0, 0}, {0, 1, 0}, 1920, 100,
     [](double x) { return x; }, signedSquare, 100 * 513.0 / 1920 / 256.0},
};

class CacPlotCurves : public ::testing::TestWithParam<PlotCase> {};

TEST_P(CacPlotCurves, DrawThePolynomialsAtTheShiftedArgument)
{
    const PlotCase& c = GetParam();
    CacPlot plot(nullptr);
    // Arguments run red x, x|x|, x³, then blue in the same order, then width and offset.
    plot.plot(c.red[0], c.red[1], c.red[2], c.blue[0], c.blue[1], c.blue[2], c.width, c.offset);

    // The red correction goes to the curve that showed the blue sample,
    // and the other way round.
    expectStyle(plot.curve, Qt::red, 1);
    expectStyle(plot.curve1, Qt::blue, 1);
    const QVector<QPointF> red = samplesOf(plot.curve);
    const QVector<QPointF> blue = samplesOf(plot.curve1);
    ASSERT_EQ(red.size(), 513);
    ASSERT_EQ(blue.size(), 513);
    // x is (i - 256)/256, so index 0 is -1, index 256 is 0 and index 512 is 1. Dividing by a power
    // of two is exact, which is why x is compared with ASSERT_EQ while y gets a tolerance.
    for (int i = 0; i < 513; ++i) {
        const double px = (i - 256) / 256.0;
        SCOPED_TRACE(px);
        ASSERT_EQ(red[i].x(), px);
        ASSERT_EQ(blue[i].x(), px);
        // y is the polynomial at x plus the shift: in the offset-256-of-513 case, index 256 (x =
        // 0) holds the red polynomial evaluated at 1.
        ASSERT_NEAR(red[i].y(), c.redAt(px + c.shift), 1e-12);
        ASSERT_NEAR(blue[i].y(), c.blueAt(px + c.shift), 1e-12);
    }
    EXPECT_EQ(plot.itemList().size(), 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, CacPlotCurves, ::testing::ValuesIn(plotCases),
                         [](const ::testing::TestParamInfo<PlotCase>& info) {
                             std::string name = info.param.name;
                             // Test names may hold only letters, digits and underscores, so every
                             // other character becomes '_': "all zero: both flat" becomes
                             // "all_zero__both_flat".
                             for (char& c : name) {
                                 // The cast to unsigned char keeps std::isalnum defined for bytes
                                 // above 127.
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

// The ends and the middle of the red diagonal land exactly on (-1,-1), (0,0) and (1,1).
TEST(CacPlot, DiagonalEndsAtTheCorners)
{
    CacPlot plot(nullptr);
    plot.plot(1, 0, 0, 0, 0, 0, 1920, 0);
    const QVector<QPointF> red = samplesOf(plot.curve);
    ASSERT_EQ(red.size(), 513);
    EXPECT_EQ(red.first(), QPointF(-1.0, -1.0));
    EXPECT_EQ(red[256], QPointF(0.0, 0.0));
    EXPECT_EQ(red.last(), QPointF(1.0, 1.0));

    // x|x| is negative on the left half.
    plot.plot(0, 1, 0, 0, 0, 0, 1920, 0);
    EXPECT_EQ(plot.curve->sample(0), QPointF(-1.0, -1.0));
    // Index 128 is x = -0.5, where x|x| is -0.25; index 384 mirrors it at x = 0.5.
    EXPECT_EQ(plot.curve->sample(128), QPointF(-0.5, -0.25));
    EXPECT_EQ(plot.curve->sample(384), QPointF(0.5, 0.25));
}

TEST(CacPlot, ACentreOffsetOfHalfTheStepsDrawsThePolynomialAtOneOverTheCentre)
{
    CacPlot plot(nullptr);
    // Width 513 and offset 256 shift the argument by exactly 1, so at x = 0 the red value is 1 + 1
    // + 1 = 3.
    plot.plot(1, 1, 1, 0, 0, 0, 513, 256);
    EXPECT_EQ(plot.curve->sample(256), QPointF(0.0, 3.0));
}

TEST(CacPlot, ASecondPlotReplacesBothCurves)
{
    CacPlot plot(nullptr);
    plot.plot(1, 0, 0, 2, 0, 0, 1920, 0);
    plot.plot(0, 0, 0, -1, 0, 0, 1920, 0);
    // The second call's data replaces the first rather than adding to it: each curve still has 513
    // points. The last point carries only the second call's values, 0 for red and -1·1 for blue.
    EXPECT_EQ(plot.curve->dataSize(), 513u);
    EXPECT_EQ(plot.curve1->dataSize(), 513u);
    EXPECT_EQ(plot.curve->sample(512), QPointF(1.0, 0.0));
    EXPECT_EQ(plot.curve1->sample(512), QPointF(1.0, -1.0));
    EXPECT_EQ(plot.itemList().size(), 3);
    // Two curve items, so plot() attaches no new curves of its own.
    EXPECT_EQ(plot.itemList(QwtPlotItem::Rtti_PlotCurve).size(), 2);
}

// Widths 0, -1 and -1920: plot() then leaves both curves without points while keeping their red
// and blue style.
class CacPlotWithoutWidth : public ::testing::TestWithParam<int> {};

TEST_P(CacPlotWithoutWidth, DrawsNoCurve)
{
    CacPlot plot(nullptr);
    // The first call gives both curves 513 points, so the second call is shown to empty them.
    plot.plot(1, 0, 0, 1, 0, 0, 1920, 0);
    plot.plot(1, 1, 1, 1, 1, 1, GetParam(), 100);
    EXPECT_EQ(plot.curve->dataSize(), 0u);
    EXPECT_EQ(plot.curve1->dataSize(), 0u);
    EXPECT_EQ(plot.itemList().size(), 3);
    expectStyle(plot.curve, Qt::red, 1);
    expectStyle(plot.curve1, Qt::blue, 1);

    plot.resize(500, 400);
    const QImage image = lumidesk::test::shoot(plot, "cac-width-" + QString::number(GetParam()));
    EXPECT_GT(lumidesk::test::colourCount(image), 2);
}

INSTANTIATE_TEST_SUITE_P(Widths, CacPlotWithoutWidth, ::testing::Values(0, -1, -1920));

TEST(CacPlot, InsertCurveStylesTheCurveOfTheLineAndLoadsItsRow)
{
    struct Case {
        int lineId;
        bool second;
    };
    // Line id 0 restyles `curve` and reloads sample row 0. Any other id (1, 7 or -2) restyles
    // `curve1` and reloads row 1. The other curve keeps its 513 plotted points.
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{7, true}, Case{-2, true}}) {
        SCOPED_TRACE(c.lineId);
        CacPlot plot(nullptr);
        // The curves are plotted first so the reloaded row can be told apart from the untouched
        // curve.
        plot.plot(0, 0, 0, 0, 0, 0, 1920, 0);
        plot.insertCurve(Qt::Horizontal, Qt::darkGreen, 5.0, c.lineId);
        QwtPlotCurve* pTarget = c.second ? plot.curve1 : plot.curve;
        QwtPlotCurve* pOther = c.second ? plot.curve : plot.curve1;
        expectStyle(pTarget, Qt::darkGreen, 1);
        expectSampleRow(pTarget, c.second ? 1 : 0);
        EXPECT_EQ(pOther->dataSize(), 513u);
        EXPECT_EQ(plot.itemList().size(), 3);
    }
}

// This overload works on `curve1`; the test takes whatever colour its pen has and requires only
// that the symbol outline matches it.
TEST(CacPlot, InsertCurveOnAnAxisUsesOneColourForLineAndSymbol)
{
    CacPlot plot(nullptr);
    plot.insertCurve(QwtPlot::yLeft, 30.0);
    const QColor colour = plot.curve1->pen().color();
    expectStyle(plot.curve1, colour, 1);
    expectSampleRow(plot.curve1, 1);
    expectSampleRow(plot.curve, 0);
}

// 33 fixed points with x from 0 to 4096 go into `curve`, drawn with 8-pixel symbols.
TEST(CacPlot, DefaultCurveHasThirtyThreeFixedPoints)
{
    CacPlot plot(nullptr);
    plot.insertCurveDefault();
    expectStyle(plot.curve, Qt::blue, 8);
    const QVector<QPointF> samples = samplesOf(plot.curve);
    ASSERT_EQ(samples.size(), 33);
    const double x[33] = {0,    128,  160,  168,  176,  184,  192,  208,  224,  256,  320,
                          384,  512,  768,  1024, 1536, 2048, 2560, 3072, 3328, 3584, 3712,
                          3840, 3904, 3968, 4000, 4032, 4048, 4064, 4072, 4080, 4088, 4096};
    const double y[33] = {0,    0,    0,    0,    0,    10,   48,   117,  180,  289,  464,
                          602,  817,  1121, 1347, 1698, 1997, 2288, 2613, 2809, 3052, 3205,
                          3396, 3515, 3659, 3744, 3842, 3897, 3958, 3991, 4025, 4061, 4096};
    for (int i = 0; i < 33; ++i) {
        EXPECT_EQ(samples[i], QPointF(x[i], y[i])) << "point " << i;
    }
    EXPECT_EQ(plot.itemList().size(), 3);
}

TEST(CacPlot, LineCurveReadsTheTableFromItsRowAndZeroBeyond)
{
    struct Case {
        int lineId;
        int tableValues;  // how many values come from the table
        int firstRow;
    };
    // insertCurve(lineId) loads 33 points at x = 128·i into `curve`. Ids 0 and -1 take both sample
    // rows (22 values) from row 0, id 1 takes only row 1 (11 values), and id 2 takes none; the
    // remaining points are 0.
    for (const Case& c : {Case{0, 22, 0}, Case{1, 11, 1}, Case{2, 0, 0}, Case{-1, 22, 0}}) {
        SCOPED_TRACE(c.lineId);
        CacPlot plot(nullptr);
        plot.insertCurve(c.lineId);
        expectStyle(plot.curve, Qt::blue, 8);
        const QVector<QPointF> samples = samplesOf(plot.curve);
        ASSERT_EQ(samples.size(), 33);
        for (int i = 0; i < 33; ++i) {
            // Index i reads row firstRow + i/11, column i%11: with firstRow 0, i = 12 reads row 1,
            // column 1.
            const double expected = i < c.tableValues ? sampleY[c.firstRow + i / 11][i % 11] : 0.0;
            EXPECT_EQ(samples[i], QPointF(128.0 * i, expected)) << "point " << i;
        }
    }
}

// Saves two shots, the sample curves and a corrected plot, and needs each to show more than ten
// colours.
TEST(CacPlot, Renders)
{
    CacPlot plot(nullptr);
    plot.resize(640, 480);
    const QImage samples = lumidesk::test::shoot(plot, "cac-samples");
    ASSERT_FALSE(samples.isNull());
    EXPECT_GT(lumidesk::test::colourCount(samples), 10);

    plot.plot(1.2, -0.8, 2.5, -0.9, 0.6, -2.0, 1920, 120);
    const QImage corrected = lumidesk::test::shoot(plot, "cac-corrected");
    EXPECT_GT(lumidesk::test::colourCount(corrected), 10);
    // The canvas alone must show its white background and the pure red and blue of the plotted
    // curves.
    const QImage canvas = plot.canvas()->grab().toImage();
    EXPECT_TRUE(lumidesk::test::anyPixel(canvas, [](const QColor& c) { return c == QColor(Qt::white); }));
    EXPECT_TRUE(lumidesk::test::anyPixel(canvas, [](const QColor& c) { return c == QColor(Qt::red); }));
    EXPECT_TRUE(lumidesk::test::anyPixel(canvas, [](const QColor& c) { return c == QColor(Qt::blue); }));
}

}  // namespace
