/*
 * Applies the grid, fixed scales and axis titles the plots share; each call works on a given
 * QwtPlot.
 */
#include "plot-frame.h"

#include <QColor>

#include <qwt_plot.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_layout.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_widget.h>
#include <qwt_text.h>

namespace plotframe {

void addGrid(QwtPlot& plot, const QColor& major, const QColor& minor)
{
    auto* pGrid = new QwtPlotGrid();
    // Only the x axis gets minor lines; pen width 0 keeps lines one pixel wide at any scale.
    pGrid->enableXMin(true);
    pGrid->setMajorPen(major, 0, Qt::DotLine);
    pGrid->setMinorPen(minor, 0, Qt::DotLine);
    pGrid->attach(&plot);
}

void fixScales(QwtPlot& plot, double xMin, double xMax, double yMin, double yMax)
{
    plot.setAxisMaxMinor(QwtPlot::xBottom, 10);
    plot.setAxisScale(QwtPlot::xBottom, xMin, xMax);
    plot.setAxisScale(QwtPlot::yLeft, yMin, yMax);
    // Labels of another width later do not make the axis shrink.
    QwtScaleDraw* pScaleDraw = plot.axisScaleDraw(QwtPlot::yLeft);
    // Fixes the left axis's minimum width to what its labels need now, in the axis font.
    pScaleDraw->setMinimumExtent(pScaleDraw->extent(plot.axisWidget(QwtPlot::yLeft)->font()));
    plot.plotLayout()->setAlignCanvasToScales(true);
}

QwtText axisTitle(const QwtPlot& plot, const QString& text)
{
    QwtText title(text);
    title.setFont(plot.font());
    return title;
}

}  // namespace plotframe
