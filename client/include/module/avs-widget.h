#pragma once

#include "framework/abstract-widget.h"
#include "module/record-controls.h"

#include "rest/avs.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QTimer;
class QwtPlot;
class QwtPlotCurve;

// "Auto Video Stabilization": switches the board's video stabilisation on
// and off, edits the parameters of its damping function, plots the damping
// function the board uses and shows the live displacement and offset while
// it runs. The parameter rows are editable exactly while "Use Params" is
// checked; the module's on/off state locks nothing.
class AvsWidget : public AbstractWidget {
public:
    explicit AvsWidget(QWidget* pParent);

    void updateStatus() override;
    // Sends the parameters.
    void configSet();
    using AbstractWidget::configSet;

protected:
    void controlsBuild() override;

    void hideEvent(QHideEvent* pEvent) override;

    QCheckBox* pCheckBoxEnable = nullptr;
    QGroupBox* pGroupBoxUseParams = nullptr;
    QLabel* pLabelDisplacement = nullptr;
    QLabel* pLabelOffset = nullptr;
    SliderSpinWidget* pSliderSpinWidgetDampNumOfInterpolationPoints = nullptr;
    SliderSpinWidget* pSliderSpinWidgetDampAcceleration = nullptr;
    SliderSpinWidget* pSliderSpinWidgetDampBase = nullptr;
    SliderSpinWidget* pSliderSpinWidgetDampFallOff = nullptr;
    SliderSpinWidget* pSliderSpinWidgetDampTheta = nullptr;
    QTimer* pTimer = nullptr;
    QwtPlot* pPlotDamp = nullptr;
    QwtPlotCurve* pPlotCurveDamp = nullptr;

private:
    void enableSet(bool isEnable);
    void useParamsFollow(bool isUseParams);
    void statusRead();

    // The board's record as last read, with the user's edits.
    rest::Avs::Config config{};
    RecordControls<rest::Avs::Config> rows;
};
