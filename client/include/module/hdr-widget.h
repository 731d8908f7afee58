#pragma once

#include "framework/enable-slider-abstract-widget.h"
#include "module/record-controls.h"

#include "rest/hdr.h"

// The "High Dynamic Range" page: the HDR block of generation V1, its
// on/off state, extension bit and exposure ratio. The parameters can be
// edited while the module is off, as last read.
class HdrWidget : public EnableSliderAbstractWidget {
    Q_OBJECT

public:
    enum {
        ExtensionBit = 0,
        ExposureRatio,
        Sum,
    };

    explicit HdrWidget(QWidget* pParent);

public slots:
    void updateStatus() override;
    void configSet() override;
    void enableSet(bool isChecked) override;

protected:
    void controlsBuild() override;

private:
    // The record as last read; an edit changes the field of its row only.
    rest::Hdr::Config config{};
    RecordControls<rest::Hdr::Config::V1> controls;
};
