#pragma once

#include "module/wdr-slider-widget.h"

// "Wide Dynamic Range 2": the strength of the generation-2 WDR module.
class Wdr2Widget : public WdrSliderWidget<EnableSliderAbstractWidget> {
public:
    explicit Wdr2Widget(QWidget* pParent);
};
