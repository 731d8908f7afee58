#pragma once

#include <QObject>

class QPoint;
class QwtPlot;
class QwtPlotCurve;

// Point editor for the curves of a plot: the user selects a curve point with
// the mouse or the keyboard and moves it with the mouse or the number keys;
// the curve's samples change in place. The selected point is shown with a
// darker symbol brush.
class CanvasPicker : public QObject {
    Q_OBJECT

public:
    explicit CanvasPicker(QwtPlot* plot);
    ~CanvasPicker() override;

    bool event(QEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

    QwtPlot* plot();
    const QwtPlot* plot() const;

    // The curve and sample index of the selection; null and -1 when none.
    QwtPlotCurve* selectedCurve() const { return d_selectedCurve; }
    int selectedPoint() const { return d_selectedPoint; }

protected:
    // What a variant of the picker does differently.
    struct Variant {
        int darkerFactor;      // of the selected point's brush
        bool holdAutoReplot;   // auto-replot off while the brush changes
        bool tracePointer;     // debug messages of presses and moves
    };

    CanvasPicker(QwtPlot* plot, const Variant& variant);

private:
    void select(const QPoint& pos);
    void move(const QPoint& pos);
    void moveBy(int dx, int dy);
    void showCursor(bool showIt);
    void shiftPointCursor(bool up);
    void shiftCurveCursor(bool up);

    // Whether the selection names an existing sample.
    bool hasSelectedSample() const;

    QwtPlotCurve* d_selectedCurve = nullptr;
    int d_selectedPoint = -1;
    Variant m_variant;
};
