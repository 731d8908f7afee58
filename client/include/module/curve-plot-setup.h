#pragma once

class QwtPlot;
class QwtPlotCurve;

// The curve plot of the colour adjustment and dynamic contrast panels: a
// dark blue canvas over x 0..64 and y 0..1024, a dotted grid (white major,
// gray minor lines) and one untitled curve in a thin white line, which the
// plot owns and which is returned.
QwtPlotCurve* curvePlotSetup(QwtPlot* pPlot);
