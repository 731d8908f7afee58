/*
 * Lets the user pick and drag the points of a QwtPlot's curves. The picker is the plot's child and
 * filters its canvas's events. A mouse press selects the nearest point within 10 pixels, and
 * dragging rewrites that curve's samples. Keys cycle through curves and points or nudge the point
 * by 5 pixels. The selection is marked by redrawing just that point with a darker symbol brush,
 * and that redraw is repeated after each canvas paint through a posted event.
 */
#include "control/canvas-picker.h"

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_directpainter.h>
#include <qwt_symbol.h>

#include <QApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVector>

namespace {

const char* const helpText =
    "All points can be moved using the left mouse button or with these keys:\n\n"
    "- Up:\t\tSelect next curve\n"
    "- Down:\t\tSelect previous curve\n"
    "- Left, '-':\tSelect next point\n"
    "- Right, '+':\tSelect previous point\n"
    "- 7, 8, 9, 4, 6, 1, 2, 3:\tMove selected point";

// Redraws the selection marker after the canvas has painted.
constexpr QEvent::Type showCursorEvent = QEvent::User;

}  // namespace

CanvasPicker::CanvasPicker(QwtPlot* plot)
    : CanvasPicker(plot, Variant{180, false, false})
{
}

CanvasPicker::CanvasPicker(QwtPlot* plot, const Variant& variant)
    : QObject(plot),
      m_variant(variant)
{
    // With no plot there is no canvas to filter; returning here also keeps shiftCurveCursor() from
    // dereferencing a null plot().
    if (plot == nullptr) {
        return;
    }
    QWidget* canvas = plot->canvas();
    canvas->installEventFilter(this);
    // StrongFocus lets the canvas take focus by click or tab, so the key bindings reach the
    // filter.
    canvas->setFocusPolicy(Qt::StrongFocus);
#ifndef QT_NO_CURSOR
    canvas->setCursor(Qt::PointingHandCursor);
#endif
    if (auto* plotCanvas = qobject_cast<QwtPlotCanvas*>(canvas)) {
        plotCanvas->setFocusIndicator(QwtPlotCanvas::ItemFocusIndicator);
    }
    canvas->setFocus();
    canvas->setWhatsThis(helpText);

    // Selects point 0 of the first curve at once, so the keys work before any click.
    shiftCurveCursor(true);
}

CanvasPicker::~CanvasPicker() = default;

QwtPlot* CanvasPicker::plot()
{
    // The parent is the plot given to the constructor; the cast yields null when there is none.
    return qobject_cast<QwtPlot*>(parent());
}

const QwtPlot* CanvasPicker::plot() const
{
    return qobject_cast<const QwtPlot*>(parent());
}

bool CanvasPicker::event(QEvent* event)
{
    if (event->type() == showCursorEvent) {
        // The mark stands in for the canvas's focus rectangle: after a
        // repaint it comes back only while the canvas has the focus (the
        // repaint that follows a focus-out would show it again otherwise).
        const QwtPlot* plot = this->plot();
        if (plot != nullptr && plot->canvas()->hasFocus()) {
            showCursor(true);
        }
        // The private event is consumed here and never reaches QObject::event().
        return true;
    }
    return QObject::event(event);
}

bool CanvasPicker::eventFilter(QObject* object, QEvent* event)
{
    if (plot() == nullptr || object != plot()->canvas()) {
        return false;
    }
    switch (event->type()) {
    case QEvent::FocusIn:
        showCursor(true);
        break;
    case QEvent::FocusOut:
        showCursor(false);
        break;
    case QEvent::Paint:
        // The filter sees the paint event before the canvas paints, so a mark drawn now would be
        // painted over; the posted event is handled after the paint.
        QApplication::postEvent(this, new QEvent(showCursorEvent));
        break;
    case QEvent::MouseButtonPress: {
        const QPoint pos = static_cast<const QMouseEvent*>(event)->pos();
        if (m_variant.tracePointer) {
            qDebug() << "MouseButtonPress: " << pos;
        }
        select(pos);
        // Returning true keeps presses and moves from reaching the canvas itself.
        return true;
    }
    case QEvent::MouseMove: {
        const QPoint pos = static_cast<const QMouseEvent*>(event)->pos();
        if (m_variant.tracePointer) {
            qDebug() << "MouseMove: " << pos;
        }
        move(pos);
        return true;
    }
    case QEvent::KeyPress: {
        // In canvas pixels, since moveBy() offsets the point's pixel position.
        constexpr int delta = 5;
        switch (static_cast<const QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
            shiftCurveCursor(true);
            return true;
        case Qt::Key_Down:
            shiftCurveCursor(false);
            return true;
        case Qt::Key_Right:
        case Qt::Key_Plus:
            if (d_selectedCurve != nullptr) {
                shiftPointCursor(true);
            } else {
                shiftCurveCursor(true);
            }
            return true;
        case Qt::Key_Left:
        case Qt::Key_Minus:
            if (d_selectedCurve != nullptr) {
                shiftPointCursor(false);
            } else {
                shiftCurveCursor(true);
            }
            return true;
        // The digits move the point in the direction they have on the keypad.
        case Qt::Key_1:
            // Key 1 gives (-5, +5): left and down, because pixel y grows downward. The digit cases
            // break instead of returning, so the key still goes on to the base filter.
            moveBy(-delta, delta);
            break;
        case Qt::Key_2:
            moveBy(0, delta);
            break;
        case Qt::Key_3:
            moveBy(delta, delta);
            break;
        case Qt::Key_4:
            moveBy(-delta, 0);
            break;
        case Qt::Key_6:
            moveBy(delta, 0);
            break;
        case Qt::Key_7:
            moveBy(-delta, -delta);
            break;
        case Qt::Key_8:
            moveBy(0, -delta);
            break;
        case Qt::Key_9:
            moveBy(delta, -delta);
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(object, event);
}

void CanvasPicker::select(const QPoint& pos)
{
    QwtPlotCurve* curve = nullptr;
    // Far beyond any pixel distance. Curves whose closestPoint() returns a negative index, such as
    // empty ones, never replace the best candidate.
    double distance = 1e11;
    int index = -1;
    for (QwtPlotItem* item : plot()->itemList(QwtPlotItem::Rtti_PlotCurve)) {
        auto* candidate = static_cast<QwtPlotCurve*>(item);
        double candidateDistance = 1e11;
        const int candidateIndex = candidate->closestPoint(pos, &candidateDistance);
        if (candidateIndex >= 0 && candidateDistance < distance) {
            curve = candidate;
            index = candidateIndex;
            distance = candidateDistance;
        }
    }

    // The old mark must be erased while the old selection still stands, because showCursor() only
    // draws the selected point.
    showCursor(false);
    d_selectedCurve = nullptr;
    d_selectedPoint = -1;

    // A press farther away clears the selection: with the nearest point 12 pixels off, nothing is
    // selected.
    if (curve != nullptr && distance < 10.0) {
        d_selectedCurve = curve;
        d_selectedPoint = index;
        showCursor(true);
    }
}

void CanvasPicker::move(const QPoint& pos)
{
    if (!hasSelectedSample()) {
        return;
    }
    QwtPlot* plot = this->plot();
    // Every sample is copied back unchanged except the selected one, which takes the pointer
    // position mapped into the curve's axis coordinates.
    const int count = static_cast<int>(d_selectedCurve->dataSize());
    QVector<double> xData(count);
    QVector<double> yData(count);
    for (int i = 0; i < count; ++i) {
        if (i == d_selectedPoint) {
            xData[i] = plot->invTransform(d_selectedCurve->xAxis(), pos.x());
            yData[i] = plot->invTransform(d_selectedCurve->yAxis(), pos.y());
        } else {
            const QPointF sample = d_selectedCurve->sample(static_cast<size_t>(i));
            xData[i] = sample.x();
            yData[i] = sample.y();
        }
    }
    d_selectedCurve->setSamples(xData, yData);

    // Paint the canvas at once, so that the marker is drawn on top of it.
    auto* plotCanvas = qobject_cast<QwtPlotCanvas*>(plot->canvas());
    if (plotCanvas != nullptr) {
        plotCanvas->setPaintAttribute(QwtPlotCanvas::ImmediatePaint, true);
    }
    plot->replot();
    if (plotCanvas != nullptr) {
        // The attribute is switched off again, so only this replot paints synchronously.
        plotCanvas->setPaintAttribute(QwtPlotCanvas::ImmediatePaint, false);
    }
    showCursor(true);
}

void CanvasPicker::moveBy(int dx, int dy)
{
    if ((dx == 0 && dy == 0) || !hasSelectedSample()) {
        return;
    }
    // The sample is taken to pixels, offset, rounded and handed to move(), which maps it back. For
    // example, pixel (100.4, 50.6) with key 6 becomes QPoint(105, 51).
    const QPointF sample = d_selectedCurve->sample(static_cast<size_t>(d_selectedPoint));
    const double x = plot()->transform(d_selectedCurve->xAxis(), sample.x());
    const double y = plot()->transform(d_selectedCurve->yAxis(), sample.y());
    move(QPoint(qRound(x + dx), qRound(y + dy)));
}

bool CanvasPicker::hasSelectedSample() const
{
    // The index is checked against the current data size, since the curve's samples may have been
    // replaced since the selection was made.
    return plot() != nullptr && d_selectedCurve != nullptr && d_selectedPoint >= 0 && static_cast<size_t>(d_selectedPoint) < d_selectedCurve->dataSize();
}

void CanvasPicker::showCursor(bool showIt)
{
    // The mark is the point's symbol in another brush.
    if (!hasSelectedSample() || d_selectedCurve->symbol() == nullptr) {
        return;
    }
    QwtPlot* plot = this->plot();
    // The current setting is saved so it can be restored if holdAutoReplot turns it off during the
    // draw.
    const bool doAutoReplot = plot->autoReplot();
    if (m_variant.holdAutoReplot) {
        plot->setAutoReplot(false);
    }

    auto* symbol = const_cast<QwtSymbol*>(d_selectedCurve->symbol());
    const QBrush brush = symbol->brush();
    if (showIt) {
        // With a factor above 100, QColor::darker divides the brightness; 200 halves it.
        symbol->setBrush(QBrush(brush.color().darker(m_variant.darkerFactor)));
    }
    QwtPlotDirectPainter directPainter;
    // When hiding, the point is redrawn with its normal brush over the mark.
    directPainter.drawSeries(d_selectedCurve, d_selectedPoint, d_selectedPoint);
    if (showIt) {
        // The original brush is put back, so later replots draw the ordinary symbol.
        symbol->setBrush(brush);
    }

    if (m_variant.holdAutoReplot) {
        plot->setAutoReplot(doAutoReplot);
    }
}

void CanvasPicker::shiftPointCursor(bool up)
{
    if (d_selectedCurve == nullptr) {
        return;
    }
    const int count = static_cast<int>(d_selectedCurve->dataSize());
    if (count <= 0) {
        // No points to step through.
        return;
    }
    // Wraps at both ends. With 4 points, point 3 going up gives (3+1+4)%4 = 0, and point 0 going
    // down gives 3. With a single point the index is unchanged, so nothing is redrawn.
    const int index = (d_selectedPoint + (up ? 1 : -1) + count) % count;
    if (index != d_selectedPoint) {
        showCursor(false);
        d_selectedPoint = index;
        showCursor(true);
    }
}

void CanvasPicker::shiftCurveCursor(bool up)
{
    const QwtPlotItemList curves = plot()->itemList(QwtPlotItem::Rtti_PlotCurve);
    if (curves.isEmpty()) {
        return;
    }
    int index = 0;
    if (d_selectedCurve != nullptr) {
        // A curve that is no longer in the list gives -1, and the cycle restarts at the first
        // curve. With 3 curves, going down from 0 gives (0+3-1)%3 = 2.
        index = curves.indexOf(d_selectedCurve);
        if (index < 0) {
            index = 0;
        } else if (up) {
            index = (index + 1) % curves.size();
        } else {
            index = (index + curves.size() - 1) % curves.size();
        }
    }
    showCursor(false);
    // Every curve change selects that curve's point 0.
    d_selectedPoint = 0;
    d_selectedCurve = static_cast<QwtPlotCurve*>(curves[index]);
    showCursor(true);
}
