/*
 * Sets up a Qwt plot to show one curve: a dark blue canvas, an x axis from 0 to 64, a y axis from
 * 0 to 1024, dotted major and minor grid lines, and a single white antialiased curve, which is
 * returned so the caller can give it data later.
 */
#include "module/curve-plot-setup.h"

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>

#include <QPen>

namespace {

QPen dottedPen(const QColor& colour)
{
    // Width 0 makes a cosmetic pen, so the grid stays one pixel wide however the plot is scaled.
    QPen pen(colour, 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
    return pen;
}

}  // namespace

QwtPlotCurve* curvePlotSetup(QwtPlot* pPlot)
{
    pPlot->setCanvasBackground(QBrush(Qt::darkBlue, Qt::SolidPattern));
    pPlot->setAxisScale(QwtPlot::xBottom, 0.0, 64.0);
    pPlot->setAxisScale(QwtPlot::yLeft, 0.0, 1024.0);

    auto* pGrid = new QwtPlotGrid();
    pGrid->enableXMin(true);
    pGrid->enableYMin(true);
    pGrid->setMajorPen(dottedPen(Qt::white));
    pGrid->setMinorPen(dottedPen(Qt::gray));
    pGrid->attach(pPlot);

    auto* pCurve = new QwtPlotCurve();
    pCurve->setPen(QPen(Qt::white, 0, Qt::SolidLine));
    pCurve->setRenderHint(QwtPlotItem::RenderAntialiased);
    // The returned pointer is the caller's only handle to this curve, since the plot keeps no
    // named reference to it.
    pCurve->attach(pPlot);
    return pCurve;
}
