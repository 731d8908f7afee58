#pragma once

#include "framework/enable-auto-slider-abstract-widget.h"
#include "module/kept-record.h"

#include "rest/ca.h"

class QRadioButton;
class QwtPlot;
class QwtPlotCurve;

// The colour adjustment curve panel of the "Color Adjustment" page: what
// the curve acts on (brightness, saturation or both), its shape (an S curve
// or a parabola) with the shape's parameters, the working mode, and a plot
// of the chosen curve. The module's on/off state belongs to the page, so
// the base's enable box and Reset stay hidden.
//
// Every edit sends the configuration at once, the kept record with the
// edited fields changed; choosing the curve shape only redraws and goes to
// the board with the next edit.
class CaChannelWidegt : public EnableAutoSliderAbstractWidget {
    Q_OBJECT

public:
    explicit CaChannelWidegt(QWidget* pParent);

    using EnableSliderAbstractWidget::configSet;

public slots:
    void configSet() override;
    void editTable() override;
    void updateStatus() override;

protected:
    void controlsBuild() override;

private:
    // Draws the curve of the checked shape from the slider rows.
    void replot();

    QwtPlot* pQwtPlot = nullptr;
    QwtPlotCurve* pQwtPlotCurve = nullptr;
    QRadioButton* pRadioButtonBrightness = nullptr;
    QRadioButton* pRadioButtonSaturation = nullptr;
    QRadioButton* pRadioButtonBrightnessAndSaturation = nullptr;
    QRadioButton* pRadioButtonCurveS = nullptr;
    QRadioButton* pRadioButtonCurveParabolic = nullptr;

    // The module's record as last read, bound to the controls.
    KeptRecord<rest::Ca> kept;
};
