/*
 * Builds a CanvasPicker on the plot with the fixed variant 150, true, true.
 */
#include "control/cac-canvas-picker.h"

CacCanvasPicker::CacCanvasPicker(QwtPlot* plot)
    : CanvasPicker(plot, Variant{150, true, true})
{
}

CacCanvasPicker::~CacCanvasPicker() = default;
