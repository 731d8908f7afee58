/*
 * A widget holding one QwtPlot with a dark blue canvas, a white and gray dotted grid, and one
 * white curve marked by gray 8x8 ellipses.
 */
#include "control/plot-widget.h"

#include <QHBoxLayout>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_symbol.h>

PlotWidget::PlotWidget(QWidget* parent)
    : QWidget(parent)
{
    auto* pLayout = new QHBoxLayout(this);
    pQwtPlot = new QwtPlot(this);
    pLayout->addWidget(pQwtPlot);

    pQwtPlot->setCanvasBackground(QBrush(Qt::darkBlue));

    auto* pGrid = new QwtPlotGrid();
    pGrid->setMajorPen(Qt::white, 0, Qt::DotLine);
    pGrid->setMinorPen(Qt::gray, 0, Qt::DotLine);
    pGrid->attach(pQwtPlot);

    // The curve is created without data here.
    pQwtPlotCurve = new QwtPlotCurve(QString());
    pQwtPlotCurve->setPen(Qt::white, 0, Qt::SolidLine);
    pQwtPlotCurve->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::gray), QPen(Qt::white), QSize(8, 8)));
    pQwtPlotCurve->attach(pQwtPlot);
}
