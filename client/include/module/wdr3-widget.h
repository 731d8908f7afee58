#pragma once

#include "module/wdr-slider-widget.h"

// "Wide Dynamic Range 3": strength, maximum gain and global curve of the
// generation-3 WDR module, by hand or by its auto algorithm.
class Wdr3Widget : public WdrSliderWidget<EnableAutoLevelSliderAbstractWidget> {
public:
    enum Slider {
        Strength = 0,
        MaxGain,
        GlobalCurve,
        Sum,
    };

    explicit Wdr3Widget(QWidget* pParent);
};
