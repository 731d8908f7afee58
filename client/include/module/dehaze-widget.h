#pragma once

#include "framework/enable-slider-abstract-widget.h"

// The dehaze page: the board's dehaze function on or off, nothing else.
class DehazeWidget : public EnableSliderAbstractWidget {
public:
    DehazeWidget(QWidget* pParent, QString name);

    void enableSet(bool isEnable) override;
    void updateStatus() override;

protected:
    void controlsBuild() override;
};
