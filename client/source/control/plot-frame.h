#pragma once

class QColor;
class QString;
class QwtPlot;
class QwtText;

// The frame pieces our plots share.
namespace plotframe {

// A grid of vertical major and minor and horizontal major lines, dotted and
// cosmetic, attached to `plot`.
void addGrid(QwtPlot& plot, const QColor& major, const QColor& minor);

// Fixed scales: the bottom axis xMin..xMax with at most 10 minor intervals,
// the left axis yMin..yMax keeping the width its labels need in its font,
// and the canvas aligned to the scales.
void fixScales(QwtPlot& plot, double xMin, double xMax, double yMin, double yMax);

// An axis title `text` in the plot's own font (Qwt's default is larger).
QwtText axisTitle(const QwtPlot& plot, const QString& text);

}  // namespace plotframe
