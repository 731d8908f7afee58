#pragma once

#include <qwt_plot.h>

class QwtPlotCurve;
class WdrCurveData;

// One tone curve of the wide-dynamic-range module: output over input level
// on a fixed 0..4500 grid, a line with round symbols on a dark blue canvas.
class WdrPlot : public QwtPlot {
    Q_OBJECT

public:
    explicit WdrPlot(const QString& title, QWidget* parent = nullptr);
    ~WdrPlot() override;

    // Retitles the plot and shows a copy of the points of `data` in
    // `color`, replacing the previous curve; no data shows an empty curve.
    // `orientation` is not used.
    void insertCurve(Qt::Orientation orientation, const QColor& color, const QString& title, WdrCurveData* data);

    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // Owned by the plot once attached by the first insertCurve().
    QwtPlotCurve* m_CurvePlot = nullptr;
};
