/*
 * Draws a column histogram in which each bin is one unit wide, built from arrays of double or
 * uint32_t counts. setColor sets a black pen, a translucent brush and a raised box symbol in that
 * colour. setValues replaces all bins at once.
 */
#include "control/histogram.h"

#include <qwt_column_symbol.h>
#include <qwt_series_data.h>

#include <QPalette>
#include <QPen>
#include <QVector>

namespace {

// Value i becomes the bin [i, i+1), excluding its maximum. For example, {3, 5} gives [0,1) of
// height 3 and [1,2) of height 5. A null array gives an empty series.
template <typename T>
QwtIntervalSeriesData* binsOf(uint numValues, const T* values)
{
    QVector<QwtIntervalSample> samples;
    if (values != nullptr) {
        samples.reserve(static_cast<int>(numValues));
        for (uint i = 0; i < numValues; ++i) {
            const QwtInterval interval(i, i + 1.0, QwtInterval::ExcludeMaximum);
            samples.append(QwtIntervalSample(static_cast<double>(values[i]), interval));
        }
    }
    return new QwtIntervalSeriesData(samples);
}

}  // namespace

Histogram::Histogram(const QString& title, const QColor& symbolColor)
    : QwtPlotHistogram(title)
{
    setStyle(QwtPlotHistogram::Columns);
    setColor(symbolColor);
}

void Histogram::setColor(const QColor& symbolColor)
{
    QColor color = symbolColor;
    // Alpha 180 of 255 leaves the grid partly visible through the columns.
    color.setAlpha(180);

    setPen(QPen(Qt::black));
    setBrush(QBrush(color));

    auto* symbol = new QwtColumnSymbol(QwtColumnSymbol::Box);
    symbol->setFrameStyle(QwtColumnSymbol::Raised);
    symbol->setLineWidth(2);
    symbol->setPalette(QPalette(color));
    setSymbol(symbol);
}

void Histogram::setValues(uint numValues, const double* values)
{
    setData(binsOf(numValues, values));
}

void Histogram::setValues(uint numValues, const uint32_t* values)
{
    setData(binsOf(numValues, values));
}
