#include "control/hist-plot.h"

#include "control/histogram.h"
#include "plot-frame.h"

#include <qwt_plot_grid.h>
#include <qwt_plot_layout.h>
#include <qwt_scale_engine.h>

#include <QVector>

#include <algorithm>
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

// Pixel counts are whole: the y axis never steps by less than one count, and
// has one count of room above the highest column, so a histogram of nothing
// but empty bins scales to 0..1 (a zero-height interval, or steps of 0.2,
// would give ticks that all read "0").
class CountScaleEngine : public QwtLinearScaleEngine {
public:
    CountScaleEngine() { setMargins(0.0, 1.0); }

    void autoScale(int maxNumSteps, double& x1, double& x2, double& stepSize) const override
    {
        QwtLinearScaleEngine::autoScale(maxNumSteps, x1, x2, stepSize);
        if (stepSize < 1.0) {
            stepSize = 1.0;
            x1 = std::floor(x1);
            x2 = std::max(std::ceil(x2), x1 + 1.0);
        }
    }
};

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
    setAxisScaleEngine(QwtPlot::yLeft, new CountScaleEngine());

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
