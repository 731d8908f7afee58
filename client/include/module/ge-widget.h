#pragma once

#include "framework/enable-slider-abstract-widget.h"
#include "module/record-controls.h"

#include <rest/ge.h>

// "Green Equilibrate": switches the ISP's balancing of the two green
// channels on and off and sets its strength. Nothing is locked while the
// module is on; each committed strength is sent at once.
class GeWidget : public EnableSliderAbstractWidget {
public:
    explicit GeWidget(QWidget* pParent);

    void updateStatus() override;
    void configSet() override;
    using EnableSliderAbstractWidget::configSet;
    void enableSet(bool isEnable) override;

protected:
    void controlsBuild() override;

private:
    RecordControls<rest::Ge::Config> controls;
};
