#pragma once

#include "framework/enable-auto-level-slider-abstract-widget.h"
#include "module/kept-record.h"

#include <rest/dnr3.h>

// The "TNR Param" panel of the "3D Noise Reduction 3" page: the temporal
// noise reduction inside the generation-3 record of the 3D module. TNR is
// switched inside the record: "Enable TNR" sends the whole record with the
// new state, never the module's enable request.
//
// While TNR is on every control but the box and Level is locked; a read
// then frees the rows again in Manual mode. Every edit sends the record as
// last read with the edited fields changed.
class TnrParamWidget : public EnableAutoLevelSliderAbstractWidget {
    Q_OBJECT

public:
    explicit TnrParamWidget(QWidget* pParent);

    using EnableSliderAbstractWidget::configSet;

public slots:
    void updateStatus() override;
    void configSet() override;
    void enableSet(bool isEnable) override;
    void reset() override;
    void editTable() override;

protected:
    void controlsBuild() override;

private:
    // The board's generation-3 record as last read, bound to the controls.
    KeptRecord<rest::Dnr3, rest::Dnr3::V3> kept;
};
