/*
 * Checks a histogram plot widget through its public Qwt state. A new plot holds one histogram item
 * of 256 zero bins over a luminance axis fixed to 0..256, and populate replaces the bins with a
 * given array of unsigned or double counts while the left axis rescales. Each test builds its own
 * HistPlot, fills it, and calls replot before reading axis scale divisions, since Qwt recomputes
 * autoscaled axes during a replot. The two helpers read the plot's single histogram item and one
 * axis's major ticks, and the label cases check that both scale draws print values truncated
 * toward zero in full digits.
 */
#include "control/hist-plot.h"
#include "control/histogram.h"

#include <qwt_column_symbol.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_div.h>

#include <QRegularExpression>
#include <QVector>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Returns null unless exactly one histogram item is attached, so a second histogram left behind by
// a fill makes callers fail instead of reading the wrong one.
const Histogram* histogramOf(const HistPlot& plot)
{
    const QwtPlotItemList items = plot.itemList(QwtPlotItem::Rtti_PlotHistogram);
    return items.size() == 1 ? static_cast<const Histogram*>(items.first()) : nullptr;
}

QList<double> majorTicks(const QwtPlot& plot, int axis)
{
    return plot.axisScaleDiv(axis).ticks(QwtScaleDiv::MajorTick);
}

TEST(HistPlot, ANewPlotShowsTwoHundredFiftySixEmptyBinsOnAFixedLuminanceAxis)
{
    HistPlot plot;
    plot.replot();

    EXPECT_EQ(plot.axisTitle(QwtPlot::xBottom).text(), "Luminance");
    EXPECT_EQ(plot.axisTitle(QwtPlot::yLeft).text(), "No. of Pixel");
    EXPECT_TRUE(plot.autoReplot());

    const Histogram* histogram = histogramOf(plot);
    ASSERT_NE(histogram, nullptr);
    EXPECT_EQ(histogram->title().text(), "pixel");
    ASSERT_EQ(histogram->dataSize(), 256u);
    for (size_t i = 0; i < histogram->dataSize(); ++i) {
        EXPECT_EQ(histogram->sample(i).value, 0.0);
    }

    EXPECT_EQ(plot.axisScaleDiv(QwtPlot::xBottom).lowerBound(), 0.0);
    EXPECT_EQ(plot.axisScaleDiv(QwtPlot::xBottom).upperBound(), 256.0);
    QList<double> expected;
    // Expected x ticks are 0, 16, 32 ... 256, seventeen in all, one every 16 luminance levels.
    for (int tick = 0; tick <= 256; tick += 16) {
        expected.append(tick);
    }
    EXPECT_EQ(majorTicks(plot, QwtPlot::xBottom), expected);
    EXPECT_TRUE(plot.axisScaleDiv(QwtPlot::xBottom).ticks(QwtScaleDiv::MinorTick).isEmpty());
    EXPECT_EQ(plot.axisScaleDraw(QwtPlot::xBottom)->label(16.0).text(), "16");
    EXPECT_EQ(plot.axisScaleDraw(QwtPlot::xBottom)->label(256.0).text(), "256");

    EXPECT_NE(dynamic_cast<const XScaleDraw*>(plot.axisScaleDraw(QwtPlot::xBottom)), nullptr);
    EXPECT_NE(dynamic_cast<const YScaleDraw*>(plot.axisScaleDraw(QwtPlot::yLeft)), nullptr);
    EXPECT_TRUE(plot.axisAutoScale(QwtPlot::yLeft));
    // The left axis stays autoscaled but is limited to at most 16 major steps and no minor ones.
    EXPECT_EQ(plot.axisMaxMajor(QwtPlot::yLeft), 16);
    EXPECT_EQ(plot.axisMaxMinor(QwtPlot::yLeft), 0);
}

struct LabelCase {
    double value;
    const char* text;
};

// Lets gtest print a case as, for example, "16.9 gives 16" in failure messages.
void PrintTo(const LabelCase& c, std::ostream* os)
{
    *os << c.value << " gives " << c.text;
}

class HistPlotLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(HistPlotLabel, IsTheValueTruncatedTowardZeroInFullDigits)
{
    EXPECT_EQ(XScaleDraw().label(GetParam().value).text().toStdString(), GetParam().text);
    EXPECT_EQ(YScaleDraw().label(GetParam().value).text().toStdString(), GetParam().text);
}

// The cases trace truncation: 16.9 gives 16, -3.9 gives -3, -0.4 gives "0" with no sign, and
// 3000000000.5 gives 3000000000, a value past the 32-bit int range that still prints whole.
INSTANTIATE_TEST_SUITE_P(Cases, HistPlotLabel,
                         ::testing::Values(LabelCase{0.0, "0"}, LabelCase{16.0, "16"}, LabelCase{16.9, "16"},
                                           LabelCase{-3.9, "-3"}, LabelCase{-0.4, "0"},
                                           LabelCase{1500000.0, "1500000"}, LabelCase{2147483647.0, "2147483647"},
                                           LabelCase{3000000000.5, "3000000000"},
                                           LabelCase{-3000000000.0, "-3000000000"}));

TEST(HistPlot, SixteenBinsFillOnlyTheStartOfTheAxis)
{
    HistPlot plot;
    unsigned int counts[16];
    for (unsigned int i = 0; i < 16; ++i) {
        counts[i] = i * 10;
    }
    // Sixteen counts 0, 10 ... 150 land in bins 0..15, and the other 240 luminance levels get no
    // bin.
    plot.populate(16, counts);
    plot.replot();

    const Histogram* histogram = histogramOf(plot);
    ASSERT_NE(histogram, nullptr);
    ASSERT_EQ(histogram->dataSize(), 16u);
    for (size_t i = 0; i < 16; ++i) {
        // Bin i covers [i, i+1) with the upper bound excluded, so neighbouring bins share no
        // value.
        const QwtIntervalSample sample = histogram->sample(i);
        EXPECT_EQ(sample.value, i * 10.0);
        EXPECT_EQ(sample.interval.minValue(), static_cast<double>(i));
        EXPECT_EQ(sample.interval.maxValue(), i + 1.0);
        EXPECT_EQ(sample.interval.borderFlags(), QwtInterval::ExcludeMaximum);
    }
    // The x axis keeps its fixed 0..256 range however few bins are filled.
    EXPECT_EQ(plot.axisScaleDiv(QwtPlot::xBottom).upperBound(), 256.0);
}

TEST(HistPlot, AnEmptyHistogramHasDistinctYLabelsAndAFilledOneScalesAgain)
{
    HistPlot plot;
    QVector<double> counts(256, 0.0);
    plot.populate(256, counts.constData());
    plot.replot();
    // With every count zero the left axis still spans 0..1, so it has exactly the two ticks 0 and
    // 1.
    EXPECT_EQ(plot.axisScaleDiv(QwtPlot::yLeft).lowerBound(), 0.0);
    EXPECT_EQ(plot.axisScaleDiv(QwtPlot::yLeft).upperBound(), 1.0);
    EXPECT_EQ(majorTicks(plot, QwtPlot::yLeft), (QList<double>{0.0, 1.0}));

    // A few pixels: whole counts only, so no two ticks read alike.
    counts[3] = 3.0;
    plot.populate(256, counts.constData());
    plot.replot();
    // With a maximum of 3, fractional steps would truncate into repeated labels, so every tick
    // must be a whole number.
    for (double tick : majorTicks(plot, QwtPlot::yLeft)) {
        EXPECT_EQ(tick, std::trunc(tick));
    }

    counts[10] = 500.0;
    plot.populate(256, counts.constData());
    plot.replot();
    EXPECT_GE(plot.axisScaleDiv(QwtPlot::yLeft).upperBound(), 500.0);
    QStringList labels;
    for (double tick : majorTicks(plot, QwtPlot::yLeft)) {
        labels << plot.axisScaleDraw(QwtPlot::yLeft)->label(tick).text();
    }
    // removeDuplicates returns how many entries it dropped, so zero means every tick on the
    // 0..500-or-more axis has a label of its own.
    EXPECT_EQ(labels.removeDuplicates(), 0) << labels.join(' ').toStdString();
}

TEST(HistPlot, LargeCountsGetLabelsInFullDigits)
{
    HistPlot plot;
    QVector<double> counts(256, 0.0);
    counts[128] = 1500000.0;
    plot.populate(256, counts.constData());
    plot.replot();

    EXPECT_GE(plot.axisScaleDiv(QwtPlot::yLeft).upperBound(), 1500000.0);
    const QList<double> ticks = majorTicks(plot, QwtPlot::yLeft);
    ASSERT_GT(ticks.size(), 2);
    for (double tick : ticks) {
        const QString text = plot.axisScaleDraw(QwtPlot::yLeft)->label(tick).text();
        // Digits only: no sign, exponent, group separator or decimal part in any label.
        EXPECT_TRUE(QRegularExpression("^[0-9]+$").match(text).hasMatch()) << text.toStdString();
    }
    // The top tick's label must match the int conversion of its value.
    EXPECT_EQ(plot.axisScaleDraw(QwtPlot::yLeft)->label(ticks.last()).text(),
              QString::number(static_cast<int>(ticks.last())));
}

TEST(HistPlot, RepeatedFillsKeepOneGridOfDottedHorizontalLines)
{
    HistPlot plot;
    const unsigned int counts[4] = {1, 2, 3, 4};
    // Three fills in a row must not stack grids or histogram items.
    for (int fill = 0; fill < 3; ++fill) {
        plot.populate(4, counts);
    }
    const QwtPlotItemList grids = plot.itemList(QwtPlotItem::Rtti_PlotGrid);
    ASSERT_EQ(grids.size(), 1);
    const auto* grid = static_cast<const QwtPlotGrid*>(grids.first());
    // Only major horizontal lines are drawn; vertical and minor grid lines are off.
    EXPECT_FALSE(grid->xEnabled());
    EXPECT_FALSE(grid->xMinEnabled());
    EXPECT_TRUE(grid->yEnabled());
    EXPECT_FALSE(grid->yMinEnabled());
    EXPECT_EQ(grid->majorPen().color(), QColor(Qt::black));
    EXPECT_EQ(grid->majorPen().style(), Qt::DotLine);
    EXPECT_EQ(plot.itemList(QwtPlotItem::Rtti_PlotHistogram).size(), 1);
}

TEST(HistPlot, ColumnsAreRaisedBoxesInTranslucentGreen)
{
    HistPlot plot;
    const Histogram* histogram = histogramOf(plot);
    ASSERT_NE(histogram, nullptr);
    EXPECT_EQ(histogram->style(), QwtPlotHistogram::Columns);
    EXPECT_EQ(histogram->pen().color(), QColor(Qt::black));
    // The expected fill is Qt green at alpha 180 of 255.
    QColor green(Qt::green);
    green.setAlpha(180);
    EXPECT_EQ(histogram->brush().color(), green);

    const QwtColumnSymbol* symbol = histogram->symbol();
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->style(), QwtColumnSymbol::Box);
    EXPECT_EQ(symbol->frameStyle(), QwtColumnSymbol::Raised);
    EXPECT_EQ(symbol->lineWidth(), 2);
    // The column symbol paints with the same translucent green as the histogram brush.
    EXPECT_EQ(symbol->palette().color(QPalette::Window), green);
}

TEST(HistPlot, NoBinsDrawNothing)
{
    HistPlot plot;
    const unsigned int counts[1] = {7};
    // Zero bins with a non-null array, then five bins with a null array: both leave the histogram
    // empty.
    plot.populate(0, counts);
    EXPECT_EQ(histogramOf(plot)->dataSize(), 0u);
    plot.populate(5, static_cast<const double*>(nullptr));
    EXPECT_EQ(histogramOf(plot)->dataSize(), 0u);
    plot.resize(300, 200);
    // Painting the empty plot into a pixmap must still produce an image.
    EXPECT_FALSE(plot.grab().isNull());
}

}  // namespace
