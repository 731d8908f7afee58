#pragma once

// Helpers of the plot tests: where plot items are on the canvas, what the
// screen shows there, and which parts of a widget were painted.

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QRegion>
#include <QVector>
#include <QRectF>
#include <QRgb>

class QWidget;
class QwtPlot;
class QwtPlotItem;
struct Marker;

namespace plotprobe {

// The canvas pixel of a point in the coordinates of an item's axes.
QPoint canvasPoint(const QwtPlot& plot, const QwtPlotItem& item, const QPointF& point);

// A marker as the contrast page makes them: a 16 x 16 ellipse with a white
// outline, attached to `plot`.
Marker* addMarker(QwtPlot& plot, Qt::GlobalColor fill, const QPointF& value, const QRectF& constrain);

// The colour the screen shows at a position of a widget once what is posted
// has been delivered, as flushed from its window's backing store (direct
// painting included).
QRgb screenPixel(QWidget* widget, const QPoint& pos);

// Records the regions of the paint events one widget receives, before any
// event filter of the widget sees them.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* widget);
    ~PaintRecorder() override;

    QVector<QRegion> regions;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QWidget* target;
};

}  // namespace plotprobe
