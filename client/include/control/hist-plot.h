#pragma once

#include <qwt_plot.h>
#include <qwt_scale_draw.h>

class Histogram;

// Axis labels of the histogram: the value truncated toward zero, written in
// full decimal digits (no exponent, no group separators, no decimals).
class XScaleDraw : public QwtScaleDraw {
public:
    QwtText label(double value) const override;
};

class YScaleDraw : public QwtScaleDraw {
public:
    QwtText label(double value) const override;
};

// The luminance histogram that the board reports, as raised columns over a
// fixed 0..256 luminance axis. Every fill redraws the plot at once.
class HistPlot : public QwtPlot {
    Q_OBJECT

public:
    explicit HistPlot(QWidget* parent = nullptr);

    // Shows `size` bins, bin i with the count values[i] over [i, i + 1):
    // one luminance unit per bin whatever `size` is.
    void populate(const unsigned int size, const double* values);
    void populate(const unsigned int size, const unsigned int* values);

private:
    // Creates the grid on the first fill.
    void prepareGrid();

    Histogram* histogram;
};
