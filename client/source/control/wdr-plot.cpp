/*
 * A Qwt plot with a dark blue canvas, a grid and fixed scales of 0..4500 on x and -10..4500 on y,
 * showing one curve. insertCurve restyles that curve, loads a WdrCurveData's points into it and
 * attaches it, so each call replaces what the previous call showed.
 */
#include "control/wdr-plot.h"

#include "control/wdr-curve-data.h"
#include "plot-frame.h"

#include <QPen>

#include <qwt_plot_curve.h>
#include <qwt_symbol.h>

#include <algorithm>

WdrPlot::WdrPlot(const QString& title, QWidget* parent)
    : QwtPlot(parent)
{
    setTitle(title);
    m_CurvePlot = new QwtPlotCurve(QString());

    setCanvasBackground(QBrush(Qt::darkBlue));

    plotframe::addGrid(*this, Qt::white, Qt::gray);
    plotframe::fixScales(*this, 0.0, 4500.0, -10.0, 4500.0);
    replot();
    canvas()->installEventFilter(this);
}

WdrPlot::~WdrPlot()
{
    // Once attached the plot deletes the curve with its other items.
    if (!m_CurvePlot->plot()) {
        delete m_CurvePlot;
    }
}

bool WdrPlot::eventFilter(QObject* object, QEvent* event)
{
    return QwtPlot::eventFilter(object, event);
}

void WdrPlot::insertCurve(Qt::Orientation /*orientation*/, const QColor& color, const QString& title,
                          WdrCurveData* data)
{
    setTitle(title);
    m_CurvePlot->setPen(color, 0, Qt::SolidLine);
    m_CurvePlot->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::gray), QPen(color), QSize(8, 8)));
    // Only points that are both counted and stored are handed over, so a count beyond the arrays
    // is cut to their size.
    const int count = data ? std::min(data->count(), data->size()) : 0;
    if (count > 0) {
        m_CurvePlot->setSamples(data->x(), data->y(), count);
    } else {
        // Missing or empty data clears the curve instead of keeping the old points.
        m_CurvePlot->setSamples(QVector<QPointF>());
    }
    m_CurvePlot->attach(this);
    replot();
}
