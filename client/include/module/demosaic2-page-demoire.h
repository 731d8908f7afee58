/*
 * Declares the DeMoire tab. Its check box and slider rows are built from the base's line table and
 * bound through `controls` to fields of the demoire block that pDeMoire points at, so each
 * committed edit is written into that block before valueChanged() reaches the page.
 */
#pragma once

#include "module/demosaic2-page.h"
#include "module/record-controls.h"

#include "rest/demosaic.h"

class QCheckBox;
class SliderSpinWidget;

// The "DeMoire" tab of the demosaic 2 page: the moire removal switch, its
// area threshold and saturation shrink, and its threshold and edge ratios.
class DeMosaic2PageDeMoire : public DeMosaic2Page {
    Q_OBJECT

public:
    explicit DeMosaic2PageDeMoire(QWidget* pParent);

    QCheckBox* pCheckBoxEnable = nullptr;
    SliderSpinWidget* pSliderSpinWidgetAreaThreshold = nullptr;
    SliderSpinWidget* pSliderSpinWidgetSaturationShrink = nullptr;
    SliderSpinWidget* pSliderSpinWidgetThresholdR1 = nullptr;
    SliderSpinWidget* pSliderSpinWidgetThresholdR2 = nullptr;
    SliderSpinWidget* pSliderSpinWidgetThresholdT1 = nullptr;
    SliderSpinWidget* pSliderSpinWidgetThresholdT2Shift = nullptr;
    SliderSpinWidget* pSliderSpinWidgetEdgeR1 = nullptr;
    SliderSpinWidget* pSliderSpinWidgetEdgeR2 = nullptr;
    SliderSpinWidget* pSliderSpinWidgetEdgeT1 = nullptr;
    SliderSpinWidget* pSliderSpinWidgetEdgeT2Shift = nullptr;
    // Points into the page's kept record. The base's edited() and shown() skip a null block, but
    // edited() still emits valueChanged().
    rest::DeMosaic::Config::V2::Demoire* pDeMoire = nullptr;

public slots:
    void updateStatus() override;

protected:
    void controlsBuild() override;

private:
    RecordControls<rest::DeMosaic::Config::V2::Demoire> controls;
};
