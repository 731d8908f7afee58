#include "control/hist-plot.h"

#include "control/histogram.h"
#include "plot-frame.h"

#include <qwt_plot_grid.h>
#include <qwt_plot_layout.h>
#include <qwt_scale_engine.h>

#include <QVector>

#include <climits>
#include <cmath>

namespace {

QwtText integerLabel(double value)
{
    const double whole = std::trunc(value);
    if (whole >= INT_MIN && whole <= INT_MAX) {
        return QwtText(QString::number(static_cast<int>(whole)));
    }
    // Beyond 32 bits (or not a number): still in full digits.
    return QwtText(QString::number(whole, 'f', 0));
}

}  // namespace

QwtText XScaleDraw::label(double value) const
{
    return integerLabel(value);
}

QwtText YScaleDraw::label(double value) const
{
    return integerLabel(value);
}

HistPlot::HistPlot(QWidget* parent)
    : QwtPlot(parent),
      histogram(new Histogram("pixel", Qt::green))
{
    const QwtText xTitle = plotframe::axisTitle(*this, "Luminance");
    const QwtText yTitle = plotframe::axisTitle(*this, "No. of Pixel");

    setCanvasBackground(QBrush(Qt::gray));
    plotLayout()->setAlignCanvasToScales(true);

    const QVector<double> empty(256, 0.0);
    populate(256, empty.constData());

    setAxisTitle(QwtPlot::xBottom, xTitle);
    setAxisScale(QwtPlot::xBottom, 0.0, 256.0, 16.0);
    setAxisMaxMinor(QwtPlot::xBottom, 0);
    setAxisMaxMajor(QwtPlot::xBottom, 16);
    setAxisScaleDraw(QwtPlot::xBottom, new XScaleDraw());

    setAxisTitle(QwtPlot::yLeft, yTitle);
    setAxisMaxMinor(QwtPlot::yLeft, 0);
    setAxisMaxMajor(QwtPlot::yLeft, 16);
    setAxisScaleDraw(QwtPlot::yLeft, new YScaleDraw());
    // One count of room above the highest column: a histogram of nothing but
    // empty bins then scales to 0..1 instead of a zero-height interval whose
    // ticks would all read "0".
    axisScaleEngine(QwtPlot::yLeft)->setMargins(0.0, 1.0);

    setAutoReplot(true);
}

void HistPlot::prepareGrid()
{
    if (!itemList(QwtPlotItem::Rtti_PlotGrid).isEmpty()) {
        return;
    }
    auto* grid = new QwtPlotGrid();
    grid->enableX(false);
    grid->enableXMin(false);
    grid->enableY(true);
    grid->enableYMin(false);
    grid->setMajorPen(Qt::black, 0.0, Qt::DotLine);
    grid->attach(this);
}

void HistPlot::populate(const unsigned int size, const double* values)
{
    prepareGrid();
    histogram->setValues(size, values);
    histogram->attach(this);
}

void HistPlot::populate(const unsigned int size, const unsigned int* values)
{
    prepareGrid();
    histogram->setValues(size, values);
    histogram->attach(this);
}
