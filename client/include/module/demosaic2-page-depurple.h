#pragma once

#include "module/demosaic2-page.h"
#include "module/record-controls.h"

#include "rest/demosaic.h"

class QCheckBox;
class QComboBox;
class SliderSpinWidget;

// The "DePurple" tab of the demosaic 2 page: purple fringe removal, the
// chroma channels it works on, its saturation shrink and threshold.
class DeMosaic2PageDePurple : public DeMosaic2Page {
    Q_OBJECT

public:
    explicit DeMosaic2PageDePurple(QWidget* pParent);

    QCheckBox* pCheckBoxEnable = nullptr;
    QComboBox* pComboBoxCbCrMode = nullptr;
    SliderSpinWidget* pSliderSpinWidgetSaturationShrink = nullptr;
    SliderSpinWidget* pSliderSpinWidgetThreshold = nullptr;
    rest::DeMosaic::Config::V2::DePurple* pDePurple = nullptr;

public slots:
    void updateStatus() override;

protected:
    void controlsBuild() override;

private:
    RecordControls<rest::DeMosaic::Config::V2::DePurple> controls;
};
