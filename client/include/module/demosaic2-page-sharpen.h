#pragma once

#include "module/demosaic2-page.h"
#include "module/record-controls.h"

#include "rest/demosaic.h"

class QCheckBox;
class SliderSpinWidget;

// The "Sharppen" tab of the demosaic 2 page: sharpening with its clip
// levels, factors, ratios and thresholds, the 3x3 sharpening filter, and
// line sharpening. The line sharpening's second shift has no control and
// goes back to the board as it was read.
class DeMosaic2PageSharpen : public DeMosaic2Page {
    Q_OBJECT

public:
    explicit DeMosaic2PageSharpen(QWidget* pParent);

    QCheckBox* pCheckBoxEnable = nullptr;
    SliderSpinWidget* pSliderSpinWidgetClipBlack = nullptr;
    SliderSpinWidget* pSliderSpinWidgetClipWhite = nullptr;
    SliderSpinWidget* pSliderSpinWidgetFactorBlack = nullptr;
    SliderSpinWidget* pSliderSpinWidgetFactorWhite = nullptr;
    SliderSpinWidget* pSliderSpinWidgetRatioR1 = nullptr;
    SliderSpinWidget* pSliderSpinWidgetRatioR2 = nullptr;
    SliderSpinWidget* pSliderSpinWidgetRatioR3 = nullptr;
    SliderSpinWidget* pSliderSpinWidgetSharppenFilter00 = nullptr;
    SliderSpinWidget* pSliderSpinWidgetSharppenFilter01 = nullptr;
    SliderSpinWidget* pSliderSpinWidgetSharppenFilter02 = nullptr;
    SliderSpinWidget* pSliderSpinWidgetSharppenFilter10 = nullptr;
    SliderSpinWidget* pSliderSpinWidgetSharppenFilter11 = nullptr;
    SliderSpinWidget* pSliderSpinWidgetSharppenFilter12 = nullptr;
    SliderSpinWidget* pSliderSpinWidgetSharppenFilter20 = nullptr;
    SliderSpinWidget* pSliderSpinWidgetSharppenFilter21 = nullptr;
    SliderSpinWidget* pSliderSpinWidgetSharppenFilter22 = nullptr;
    SliderSpinWidget* pSliderSpinWidgetSharppenLineRatioR1 = nullptr;
    SliderSpinWidget* pSliderSpinWidgetSharppenLineRatioR2 = nullptr;
    SliderSpinWidget* pSliderSpinWidgetSharppenLineShift1 = nullptr;
    // No row: `shift2` is passed through unchanged.
    SliderSpinWidget* pSliderSpinWidgetSharppenLineShift2 = nullptr;
    SliderSpinWidget* pSliderSpinWidgetSharppenLineStrength = nullptr;
    SliderSpinWidget* pSliderSpinWidgetSharppenLineT1 = nullptr;
    SliderSpinWidget* pSliderSpinWidgetThresholdT1 = nullptr;
    SliderSpinWidget* pSliderSpinWidgetThresholdT2Shift = nullptr;
    SliderSpinWidget* pSliderSpinWidgetThresholdT3 = nullptr;
    SliderSpinWidget* pSliderSpinWidgetThresholdT4Shift = nullptr;
    rest::DeMosaic::Config::V2::Sharpen* pSharpen = nullptr;
    rest::DeMosaic::Config::V2::SharpenFilter* pSharpenFilter = nullptr;
    rest::DeMosaic::Config::V2::SharpenLine* pSharpenLine = nullptr;
    // "Enable Sharpen Line".
    QCheckBox* pCheckBoxSharpenLineEnable = nullptr;

public slots:
    void updateStatus() override;

protected:
    void controlsBuild() override;

private:
    // An edit of any of the three blocks.
    void blocksEdited();

    RecordControls<rest::DeMosaic::Config::V2::Sharpen> controlsSharpen;
    RecordControls<rest::DeMosaic::Config::V2::SharpenFilter> controlsFilter;
    RecordControls<rest::DeMosaic::Config::V2::SharpenLine> controlsLine;
};
