#pragma once

#include "module/demosaic2-page.h"
#include "module/record-controls.h"

#include "rest/demosaic.h"

class QCheckBox;
class SliderSpinWidget;

// The "Skin" tab of the demosaic 2 page: skin protection and the Cb, Cr and
// Y bounds of the skin tones.
class DeMosaic2PageSkin : public DeMosaic2Page {
    Q_OBJECT

public:
    explicit DeMosaic2PageSkin(QWidget* pParent);

    QCheckBox* pCheckBoxEnable = nullptr;
    SliderSpinWidget* pSliderSpinWidgetCbMax = nullptr;
    SliderSpinWidget* pSliderSpinWidgetCbMin = nullptr;
    SliderSpinWidget* pSliderSpinWidgetCrMax = nullptr;
    SliderSpinWidget* pSliderSpinWidgetCrMin = nullptr;
    SliderSpinWidget* pSliderSpinWidgetYMax = nullptr;
    SliderSpinWidget* pSliderSpinWidgetYMin = nullptr;
    rest::DeMosaic::Config::V2::Skin* pSkin = nullptr;

public slots:
    void updateStatus() override;

protected:
    void controlsBuild() override;

private:
    RecordControls<rest::DeMosaic::Config::V2::Skin> controls;
};
