#pragma once

#include "module/demosaic2-page.h"
#include "module/record-controls.h"

#include "rest/demosaic.h"

class SliderSpinWidget;

// The "Global" tab of the demosaic 2 page: the interpolation direction
// thresholds, the texture threshold shared with the first generation, and
// the denoise and sharpen sizes.
class DeMosaic2PageGlobal : public DeMosaic2Page {
    Q_OBJECT

public:
    explicit DeMosaic2PageGlobal(QWidget* pParent);

    SliderSpinWidget* pSliderSpinWidgetDenoiseStrength = nullptr;
    SliderSpinWidget* pSliderSpinWidgetInterplationDirectionThresholdMin = nullptr;
    SliderSpinWidget* pSliderSpinWidgetInterplationDirectionThresholdMax = nullptr;
    SliderSpinWidget* pSliderSpinWidgetSharpenSize = nullptr;
    SliderSpinWidget* pSliderSpinWidgetThreshold = nullptr;
    rest::DeMosaic::Config::V2* pGlobal = nullptr;

public slots:
    void updateStatus() override;

protected:
    void controlsBuild() override;

private:
    RecordControls<rest::DeMosaic::Config::V2> controls;
};
