#pragma once

#include "control/canvas-picker.h"

// The canvas picker in the variant of the chromatic aberration plot: a
// lighter mark of the selected point, drawn with the plot's auto-replot held
// off, and a debug trace of the mouse presses and moves.
class CacCanvasPicker : public CanvasPicker {
    Q_OBJECT

public:
    explicit CacCanvasPicker(QwtPlot* plot);
    ~CacCanvasPicker() override;
};
