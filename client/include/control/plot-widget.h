#pragma once

#include <QWidget>

class QwtPlot;
class QwtPlotCurve;

// Holder of one Qwt plot with a grid and one curve: a dark blue canvas with
// a white dotted grid and a white curve whose points are grey dots.
class PlotWidget : public QWidget {
    Q_OBJECT

public:
    explicit PlotWidget(QWidget* parent = nullptr);

    QwtPlot* pQwtPlot = nullptr;
    // Owned by the plot.
    QwtPlotCurve* pQwtPlotCurve = nullptr;
};
