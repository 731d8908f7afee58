#pragma once

#include "framework/enable-auto-slider-abstract-widget.h"
#include "module/record-controls.h"

#include "rest/ahdr.h"

class QCheckBox;

// "Auto High Dynamic Range": the auto HDR module's curve constants, set
// points, tolerance and exposure-ratio bounds, in Manual mode or under the
// board's auto-algorithm table. The module's on/off state locks nothing.
class AhdrWidget : public EnableAutoSliderAbstractWidget {
public:
    // The slider rows, in page order.
    enum { C, C2, Ceil, SetPoint2, Tolerance, ObjectFactor, RatioMax, RatioMin, Sum };

    explicit AhdrWidget(QWidget* pParent);

    using EnableAutoSliderAbstractWidget::configSet;

    void updateStatus() override;
    void configSet() override;
    void enableSet(bool isEnable) override;
    void reset() override;
    void editTable() override;
    void workModeChanged(bool isAuto) override;

protected:
    void controlsBuild() override;

    QCheckBox* pCheckBoxSetPointAuto = nullptr;
    QCheckBox* pCheckBoxSetPoint2Auto = nullptr;
    // The board's record as last read, with the user's edits.
    rest::Ahdr::Config config{};

private:
    RecordControls<rest::Ahdr::Config> rows;
};
