#pragma once

#include "framework/enable-auto-slider-abstract-widget.h"

// An auto page with a "Level" row (0 to 100) that shows only in Auto mode
// and is never locked with the other controls.
class EnableAutoLevelSliderAbstractWidget : public EnableAutoSliderAbstractWidget {
public:
    EnableAutoLevelSliderAbstractWidget(QWidget* pParent, QString name, int count);

public slots:
    void childrenWidgetsEnableSet(bool isEnable) override;
    void workModeChanged(bool isAuto) override;

protected:
    // The "Level" row, shown in Auto mode.
    void controlsBuild() override;

    SliderSpinWidget* pSliderSpinWidgetLevel = nullptr;
};
