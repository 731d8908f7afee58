#pragma once

#include "module/wdr-slider-widget.h"

// "Wide Dynamic Range 5": the eighteen parameters and two modes of the
// generation-5 WDR module, by hand or by its auto algorithm.
class Wdr5Widget : public WdrSliderWidget<EnableAutoLevelSliderAbstractWidget> {
public:
    enum Slider {
        Strength = 0,
        StrengthHigh,
        StrengthLow,
        Contrast,
        FlatLevel,
        EntropySlope,
        EntropyBase,
        FlatLevelGlobal,
        FixedWeight,
        MaxGain,
        MinGain,
        Degamma,
        DiffHigh,
        DiffLow,
        LogWeight,
        SatRange,
        SatThrGainUp,
        SatThrGainDown,
        Sum,
    };

    explicit Wdr5Widget(QWidget* pParent);
};
