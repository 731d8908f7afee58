/*
 * Lets the user drag a Marker across a QwtPlot canvas with the left mouse button. The picker
 * filters the canvas's mouse events. A press over a visible Marker's hit area hides that marker
 * and shows an Overlay. Each move sets the marker's value, clamped to its constrain rectangle, and
 * redraws the overlay. Release raises the marker, shows it again and emits markerMoved. During the
 * drag only the overlay draws the marker, calling back into maskHint and drawOverlay;
 * pMarkerSelected is the state these steps share. The picker is a child of the plot and reaches it
 * through parent().
 */
#include "control/marker-picker.h"

#include "control/marker.h"

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_scale_map.h>
#include <qwt_symbol.h>
#include <qwt_widget_overlay.h>

#include <QMouseEvent>
#include <QPainter>

namespace {

// The overlay of one drag: draws the dragged marker over the canvas.
class Overlay : public QwtWidgetOverlay {
public:
    Overlay(QWidget* parent, MarkerPicker* picker)
        : QwtWidgetOverlay(parent),
          pMarkerPicker(picker)
    {
        // The picker's mode is read once, here, so setMode only affects the next drag. Only
        // AlphaMaskRedraw and AlphaMaskCopyMask move away from the automatic render mode.
        switch (picker->mode()) {
        case MarkerPicker::NoMask:
            setMaskMode(QwtWidgetOverlay::NoMask);
            setRenderMode(QwtWidgetOverlay::AutoRenderMode);
            break;
        case MarkerPicker::Mask:
            setMaskMode(QwtWidgetOverlay::MaskHint);
            setRenderMode(QwtWidgetOverlay::AutoRenderMode);
            break;
        case MarkerPicker::AlphaMask:
            setMaskMode(QwtWidgetOverlay::AlphaMask);
            setRenderMode(QwtWidgetOverlay::AutoRenderMode);
            break;
        case MarkerPicker::AlphaMaskRedraw:
            setMaskMode(QwtWidgetOverlay::AlphaMask);
            setRenderMode(QwtWidgetOverlay::DrawOverlay);
            break;
        case MarkerPicker::AlphaMaskCopyMask:
            setMaskMode(QwtWidgetOverlay::AlphaMask);
            setRenderMode(QwtWidgetOverlay::CopyAlphaMask);
            break;
        }
    }

protected:
    // Both overrides defer to the picker, so the overlay follows pMarkerSelected as it moves.
    QRegion maskHint() const override { return pMarkerPicker->maskHint(); }

    void drawOverlay(QPainter* painter) const override { pMarkerPicker->drawOverlay(painter); }

private:
    // Not owned here; the picker deletes the overlay at release, on disable and in its destructor.
    MarkerPicker* pMarkerPicker;
};

// The area, in plot coordinates, where a press picks the marker: centred on
// its value, as wide and high as its symbol in pixels, taken as scale units.
// A marker without a symbol (or with an empty one) cannot be picked.
QRectF hitRect(const Marker* marker)
{
    const QwtSymbol* symbol = marker->symbol();
    if (symbol == nullptr) {
        return QRectF();
    }
    // The pixel size of the symbol is used directly as a size in scale units, so the area shrinks
    // or grows on screen with the axis scales.
    const QSize size = symbol->size();
    if (size.width() <= 0 || size.height() <= 0) {
        return QRectF();
    }
    const QRectF value = marker->boundingRect();
    // Integer halving: a 9x9 symbol at value (100, 50) gives x 96..105 and y 46..55, one unit off
    // centre; an 8x8 symbol gives x 96..104.
    return QRectF(value.x() - size.width() / 2, value.y() - size.height() / 2, size.width(), size.height());
}

}  // namespace

MarkerPicker::MarkerPicker(QwtPlot* plot)
    : QObject(plot)
{
    // Installs the event filter on the plot's canvas, since the plot is already the parent.
    setEnabled(true);
}

MarkerPicker::~MarkerPicker()
{
    // A drag still open at destruction leaves an overlay; with no drag the pointer is null and
    // delete does nothing.
    delete pointerOverlay.data();
}

QwtPlot* MarkerPicker::plot()
{
    // Null when the parent is not a QwtPlot; every method below checks for that.
    return qobject_cast<QwtPlot*>(parent());
}

const QwtPlot* MarkerPicker::plot() const
{
    return qobject_cast<const QwtPlot*>(parent());
}

void MarkerPicker::setEnabled(bool isEnable)
{
    QwtPlot* plot = this->plot();
    // Repeating the current state returns early, so the filter is never installed twice; without a
    // plot even the flag stays unchanged.
    if (isEnable == _isEnabled || plot == nullptr) {
        return;
    }
    _isEnabled = isEnable;
    if (isEnable) {
        plot->canvas()->installEventFilter(this);
    } else {
        plot->canvas()->removeEventFilter(this);
        if (!pointerOverlay.isNull()) {
            // The drag ends without a report, but the marker stays on show.
            delete pointerOverlay.data();
            pointerOverlay = nullptr;
            setMarkerVisible(pMarkerSelected, true);
        }
    }
}

bool MarkerPicker::isEnabled() const
{
    return _isEnabled;
}

// Only read when a press creates the next Overlay.
void MarkerPicker::setMode(Mode mode)
{
    d_mode = mode;
}

MarkerPicker::Mode MarkerPicker::mode() const
{
    return d_mode;
}

bool MarkerPicker::eventFilter(QObject* object, QEvent* event)
{
    QwtPlot* plot = this->plot();
    // Events of other watched objects go to the base filter untouched.
    if (plot == nullptr || object != plot->canvas()) {
        return QObject::eventFilter(object, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouseEvent = static_cast<const QMouseEvent*>(event);
        // A press during a drag is ignored. pressed() runs last because it hides the chosen marker
        // as a side effect.
        if (pointerOverlay.isNull() && mouseEvent->button() == Qt::LeftButton && pressed(mouseEvent->pos())) {
            pointerOverlay = new Overlay(plot->canvas(), this);
            pointerOverlay->updateOverlay();
            pointerOverlay->show();
        }
        break;
    }
    case QEvent::MouseMove: {
        const auto* mouseEvent = static_cast<const QMouseEvent*>(event);
        // Moves while no drag is open, or with no marker, do not repaint.
        if (!pointerOverlay.isNull() && moved(mouseEvent->pos())) {
            pointerOverlay->updateOverlay();
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouseEvent = static_cast<const QMouseEvent*>(event);
        // Only the left button ends a drag; releasing another button keeps it open.
        if (!pointerOverlay.isNull() && mouseEvent->button() == Qt::LeftButton) {
            released(mouseEvent->pos());
            delete pointerOverlay.data();
            pointerOverlay = nullptr;
        }
        break;
    }
    default:
        break;
    }
    // The canvas always gets the event too.
    return false;
}

bool MarkerPicker::pressed(const QPoint& pos)
{
    // The marker on top under the pointer, or null to start no drag.
    pMarkerSelected = markerAt(pos);
    if (pMarkerSelected == nullptr) {
        return false;
    }
    // Hidden so the canvas repaints without it and only the overlay draws it while dragging.
    setMarkerVisible(pMarkerSelected, false);
    return true;
}

bool MarkerPicker::moved(const QPoint& pos)
{
    const QwtPlot* plot = this->plot();
    if (plot == nullptr || pMarkerSelected == nullptr) {
        return false;
    }
    // The pointer's pixels become scale values on the marker's own axes.
    const QPointF point = QwtScaleMap::invTransform(plot->canvasMap(pMarkerSelected->xAxis()),
                                                    plot->canvasMap(pMarkerSelected->yAxis()), QPointF(pos));
    const QRectF& constrain = pMarkerSelected->constrain;

    // Clamp to constrain; for example, with constrain QRectF(0, 0, 10, 5) a pointer at (12, -1) in
    // scale units puts the marker at (10, 0).
    double x = point.x();
    if (x > constrain.right()) {
        x = constrain.right();
    } else if (x < constrain.left()) {
        x = constrain.left();
    }
    double y = point.y();
    if (y < constrain.top()) {
        y = constrain.top();
    } else if (y > constrain.bottom()) {
        y = constrain.bottom();
    }
    pMarkerSelected->setValue(x, y);
    return true;
}

void MarkerPicker::released(const QPoint& pos)
{
    // The marker keeps the value from the last move.
    Q_UNUSED(pos)
    if (pMarkerSelected != nullptr) {
        // Raised while still hidden, then shown, so it reappears above the other markers.
        raiseMarker(pMarkerSelected);
        setMarkerVisible(pMarkerSelected, true);
        emit markerMoved(pMarkerSelected);
    }
}

Marker* MarkerPicker::markerAt(const QPoint& pos) const
{
    const QwtPlot* plot = this->plot();
    if (plot == nullptr) {
        return nullptr;
    }
    // Each axis is inverted once, so every marker below can test against its own pair of axes.
    double coordinates[QwtPlot::axisCnt];
    coordinates[QwtPlot::xBottom] = plot->canvasMap(QwtPlot::xBottom).invTransform(pos.x());
    coordinates[QwtPlot::xTop] = plot->canvasMap(QwtPlot::xTop).invTransform(pos.x());
    coordinates[QwtPlot::yLeft] = plot->canvasMap(QwtPlot::yLeft).invTransform(pos.y());
    coordinates[QwtPlot::yRight] = plot->canvasMap(QwtPlot::yRight).invTransform(pos.y());

    const QwtPlotItemList& items = plot->itemList();
    // Walking from the end of the item list, which Qwt draws last, finds the topmost marker where
    // symbols overlap.
    for (int i = items.size() - 1; i >= 0; --i) {
        QwtPlotItem* item = items[i];
        // Hidden markers are skipped, including one already being dragged.
        if (!item->isVisible() || item->rtti() != QwtPlotItem::Rtti_PlotMarker) {
            continue;
        }
        // Plain plot markers (no constraint) are not ours to move.
        auto* marker = dynamic_cast<Marker*>(item);
        if (marker == nullptr) {
            continue;
        }
        const QPointF point(coordinates[marker->xAxis()], coordinates[marker->yAxis()]);
        if (hitRect(marker).contains(point)) {
            return marker;
        }
    }
    return nullptr;
}

QRegion MarkerPicker::maskHint() const
{
    return maskHint(pMarkerSelected);
}

QRegion MarkerPicker::maskHint(Marker* pMarker) const
{
    const QwtPlot* plot = this->plot();
    if (plot == nullptr || pMarker == nullptr || pMarker->symbol() == nullptr) {
        return QRegion();
    }
    const QwtScaleMap xMap = plot->canvasMap(pMarker->xAxis());
    const QwtScaleMap yMap = plot->canvasMap(pMarker->yAxis());
    // The hit area mapped to pixels, before widening by the symbol.
    QRect rect = QwtScaleMap::transform(xMap, yMap, hitRect(pMarker)).toRect();
    // The hit rectangle is in scale units; on a steep scale it is smaller
    // than the symbol, which must neither be cut on the overlay nor leave a
    // trace on the canvas.
    const QPointF centre = QwtScaleMap::transform(xMap, yMap, pMarker->value());
    rect |= pMarker->symbol()->boundingRect().translated(centre.toPoint());
    // Grown by 5 pixels on each side, so the symbol's pen is also repainted.
    return QRegion(rect.adjusted(-5, -5, 5, 5));
}

void MarkerPicker::raiseMarker(Marker* pMarker)
{
    const QwtPlot* plot = this->plot();
    if (plot == nullptr || pMarker == nullptr) {
        return;
    }
    // The identity test comes before the visibility test because released() calls this while the
    // marker is still hidden. If the first visible plot marker from the end is a different one,
    // the marker's z becomes one above it. If the marker itself comes first, its z stays
    // unchanged.
    const QwtPlotItemList& items = plot->itemList();
    for (int i = items.size() - 1; i >= 0; --i) {
        const QwtPlotItem* item = items[i];
        if (item == pMarker) {
            return;
        }
        if (item->isVisible() && item->rtti() == QwtPlotItem::Rtti_PlotMarker) {
            pMarker->setZ(item->z() + 1.0);
            return;
        }
    }
}

void MarkerPicker::setMarkerVisible(Marker* pMarker, bool isVisible)
{
    QwtPlot* plot = this->plot();
    if (plot == nullptr || pMarker == nullptr || pMarker->isVisible() == isVisible) {
        return;
    }
    // Auto replot is paused so the visibility change does not redraw the whole plot; only the
    // marker's region is repainted below.
    const bool doAutoReplot = plot->autoReplot();
    plot->setAutoReplot(false);
    pMarker->setVisible(isVisible);
    plot->setAutoReplot(doAutoReplot);

    // Invalidating the cached canvas image makes the repaint draw the items again, with or without
    // the marker, instead of reusing the old pixels.
    if (auto* canvas = qobject_cast<QwtPlotCanvas*>(plot->canvas())) {
        canvas->invalidateBackingStore();
    }
    plot->canvas()->update(maskHint(pMarker));
}

void MarkerPicker::drawOverlay(QPainter* painter) const
{
    const QwtPlot* plot = this->plot();
    if (plot == nullptr || pMarkerSelected == nullptr) {
        return;
    }
    // Drawn with the marker's own antialiasing setting and canvas maps, so it looks as it will
    // once dropped.
    painter->setRenderHint(QPainter::Antialiasing, pMarkerSelected->testRenderHint(QwtPlotItem::RenderAntialiased));
    pMarkerSelected->draw(painter, plot->canvasMap(pMarkerSelected->xAxis()),
                          plot->canvasMap(pMarkerSelected->yAxis()), plot->canvas()->contentsRect());
}
