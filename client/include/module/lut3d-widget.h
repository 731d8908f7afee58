#pragma once

#include "framework/enable-slider-abstract-widget.h"

// "LUT 3D": only switches the ISP's 3D look-up-table stage on and off.
class Lut3dWidget : public EnableSliderAbstractWidget {
    Q_OBJECT

public:
    explicit Lut3dWidget(QWidget* pParent);

public slots:
    void enableSet(bool isEnable) override;
    void updateStatus() override;

protected:
    void controlsBuild() override;
};
