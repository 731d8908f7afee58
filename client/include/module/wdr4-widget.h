#pragma once

#include "module/wdr-slider-widget.h"

// "Wide Dynamic Range 4": the strengths, contrast and flat-area handling of
// the generation-4 WDR module, by hand or by its auto algorithm.
class Wdr4Widget : public WdrSliderWidget<EnableAutoLevelSliderAbstractWidget> {
public:
    enum Slider {
        Strength = 0,
        StrengthHigh,
        StrengthLow,
        StrengthGlobal,
        Contrast,
        FlatStrength,
        FlatThreshold,
        Sum,
    };

    explicit Wdr4Widget(QWidget* pParent);
};
