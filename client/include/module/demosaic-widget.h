#pragma once

#include "framework/enable-slider-abstract-widget.h"
#include "module/record-controls.h"

#include <rest/demosaic.h>

// "Demosaicing": the first generation of the demosaic module, its texture
// detection threshold. While the module is on everything but the enable box
// is locked. Each committed threshold goes out at once in a new record that
// carries the enable box's state as its bypass flag.
class DeMosaicWidget : public EnableSliderAbstractWidget {
public:
    enum {
        TextureDetectionThreshold = 0,
        Sum,
    };

    explicit DeMosaicWidget(QWidget* pParent);

    void updateStatus() override;
    void configSet() override;
    using EnableSliderAbstractWidget::configSet;
    void enableSet(bool isEnable) override;
    void reset() override;

protected:
    void controlsBuild() override;

private:
    RecordControls<rest::DeMosaic::Config> controls;
};
