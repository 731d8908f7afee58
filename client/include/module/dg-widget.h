#pragma once

#include "framework/enable-slider-abstract-widget.h"
#include "module/kept-record.h"

#include "rest/dg.h"

// "Digital Gain": switches the ISP's digital gain on and off and sets its
// one gain factor. Nothing is locked while the module is on.
class DgWidget : public EnableSliderAbstractWidget {
public:
    explicit DgWidget(QWidget* pParent);

    void configSet() override;
    using EnableSliderAbstractWidget::configSet;
    void enableSet(bool isEnable) override;
    void updateStatus() override;

protected:
    void controlsBuild() override;

private:
    // The page's copy of the module record, bound to the gain row.
    KeptRecord<rest::Dg> kept;
};
