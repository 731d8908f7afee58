#pragma once

#include <qwt_plot.h>

class QwtPlotCurve;

// The horizontal chromatic aberration correction curves of the red and the
// blue plane over the normalised horizontal image position -1..1.
//
// After construction `curve` shows a blue and `curve1` a red sample curve;
// plot() draws the red correction on `curve` and the blue one on `curve1`.
class CacPlot : public QwtPlot {
    Q_OBJECT

public:
    explicit CacPlot(QWidget* parent = nullptr);
    ~CacPlot() override;

    // Draws both correction curves: 513 points over -1..1, each the
    // polynomial lin x + sqr x|x| + cub x|x x| with the argument shifted by
    // the optical centre's offset, `center_h_offs` pixels of an image
    // `width` pixels wide. A width of 0 or less draws no curve.
    void plot(double red_lin, double red_sqr, double red_cub, double blue_lin, double blue_sqr, double blue_cub,
              int width, int center_h_offs);

    // Styles `curve1` (any non-zero lineId) or `curve` (0) in `color` and
    // loads the sample row of that curve. `orientation` and `base` are
    // not used.
    void insertCurve(Qt::Orientation orientation, const QColor& color, double base, int lineId);
    // A sample curve in a random colour on `curve1`.
    void insertCurve(QwtPlot::Axis axis, double base);
    // A fixed 33-point tone curve on `curve`, in blue.
    void insertCurveDefault();
    // 33 points at x = 0, 128, ..., 4096 on `curve`, in blue, with the
    // values of the sample table from row `lineId` on and 0 past its end.
    void insertCurve(int lineId);

    bool eventFilter(QObject* object, QEvent* event) override;

    QwtPlotCurve* curve = nullptr;
    QwtPlotCurve* curve1 = nullptr;

private:
    void styleCurve(QwtPlotCurve* target, const QColor& color, int symbolSize);
};
