#pragma once

#include <qwt_plot_histogram.h>

#include <QColor>
#include <QString>

#include <cstdint>

// The luminance histogram item: raised columns, one bin per luminance unit.
class Histogram : public QwtPlotHistogram {
public:
    Histogram(const QString& title, const QColor& symbolColor);

    // Columns of `symbolColor` at alpha 180, framed by a raised edge.
    void setColor(const QColor& symbolColor);

    // Bin i has the count values[i] and covers [i, i + 1). No values
    // (a null pointer) give no bins.
    void setValues(uint numValues, const double* values);
    void setValues(uint numValues, const uint32_t* values);
};
