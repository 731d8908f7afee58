#pragma once

#include <QObject>
#include <QPointer>
#include <QRegion>

struct Marker;
class QPainter;
class QwtPlot;
class QwtWidgetOverlay;

// Lets the user drag the Marker items of a plot with the left mouse button.
// A press picks the topmost visible marker under the pointer, each move puts
// it at the pointer clamped into its `constrain` rectangle, and the release
// raises it above the other markers and reports markerMoved(). While it is
// dragged the marker is hidden on the canvas and drawn on an overlay, so a
// move redraws only the overlay.
class MarkerPicker : public QObject {
    Q_OBJECT

public:
    // How the overlay of a drag masks and renders.
    enum Mode { NoMask = 0, Mask = 1, AlphaMask = 2, AlphaMaskRedraw = 3, AlphaMaskCopyMask = 4 };

    explicit MarkerPicker(QwtPlot* plot);
    ~MarkerPicker() override;

    bool eventFilter(QObject* object, QEvent* event) override;

    // Disabling ends a running drag without a signal.
    virtual void setEnabled(bool isEnable);
    bool isEnabled() const;

    // Applies from the next drag on.
    void setMode(Mode mode);
    Mode mode() const;

    QwtPlot* plot();
    const QwtPlot* plot() const;

    // The marker of the current or the last drag; null before the first.
    Marker* selectedMarker() const { return pMarkerSelected; }

    // Draws the dragged marker (on the overlay).
    void drawOverlay(QPainter* painter) const;
    // The canvas region the dragged marker covers.
    QRegion maskHint() const;

signals:
    // A drag ended; the marker is visible again at its new value.
    void markerMoved(Marker* pSender);

private:
    bool pressed(const QPoint& pos);
    bool moved(const QPoint& pos);
    void released(const QPoint& pos);

    Marker* markerAt(const QPoint& pos) const;
    QRegion maskHint(Marker* pMarker) const;
    void raiseMarker(Marker* pMarker);
    void setMarkerVisible(Marker* pMarker, bool isVisible);

    bool _isEnabled = false;
    QPointer<QwtWidgetOverlay> pointerOverlay;
    Marker* pMarkerSelected = nullptr;
    Mode d_mode = Mask;
};
