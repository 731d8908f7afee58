#include "plot-probe.h"

#include "control/marker.h"
#include "wait-until.h"

#include <qwt_plot.h>
#include <qwt_plot_item.h>
#include <qwt_symbol.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace plotprobe {

QPoint canvasPoint(const QwtPlot& plot, const QwtPlotItem& item, const QPointF& point)
{
    return QPoint(qRound(plot.transform(item.xAxis(), point.x())), qRound(plot.transform(item.yAxis(), point.y())));
}

Marker* addMarker(QwtPlot& plot, Qt::GlobalColor fill, const QPointF& value, const QRectF& constrain)
{
    auto* marker = new Marker();
    marker->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(fill), QPen(Qt::white), QSize(16, 16)));
    marker->setValue(value);
    marker->constrain = constrain;
    marker->attach(&plot);
    return marker;
}

QRgb screenPixel(QWidget* widget, const QPoint& pos)
{
    // What the screen shows once the program has caught up: a repaint that
    // is still posted, and what a repaint posts in turn (the pickers redraw
    // their mark after every paint).
    lumidesk::test::deliverPosted();
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(widget->window()->winId()).toImage();
    return image.pixel(widget->mapTo(widget->window(), pos));
}

PaintRecorder::PaintRecorder(QWidget* widget)
    : target(widget)
{
    // An application filter sees the event before the widget's own filters.
    qApp->installEventFilter(this);
}

PaintRecorder::~PaintRecorder()
{
    qApp->removeEventFilter(this);
}

bool PaintRecorder::eventFilter(QObject* object, QEvent* event)
{
    if (object == target && event->type() == QEvent::Paint) {
        regions.append(static_cast<QPaintEvent*>(event)->region());
    }
    return false;
}

}  // namespace plotprobe
