#pragma once

#include "framework/enable-auto-level-slider-abstract-widget.h"
#include "module/kept-record.h"

#include <rest/dnr3.h>

class QCheckBox;

// The "TNR2 Param" panel of the "3D Noise Reduction 3.2" page: the second
// temporal noise reduction inside the generation-3.2 record of the 3D
// module. "Enable TNR2" sends the whole record with the new state, never
// the module's enable request.
//
// The panel works in Manual mode: every read shows "Manual", and the
// record's working mode and level travel back to the board as last read.
// The mode box, Level and the table button of the base stay usable: "Auto"
// shows Level and the table button and locks the rows until the next read.
//
// While TNR2 is on every control but the box is locked. Every edit sends
// the record as last read with the edited fields changed.
class Tnr2ParamWidget : public EnableAutoLevelSliderAbstractWidget {
    Q_OBJECT

public:
    explicit Tnr2ParamWidget(QWidget* pParent);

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
    QCheckBox* pCheckBoxMotionDilate = nullptr;
    QCheckBox* pCheckBoxMotionErode = nullptr;
    QCheckBox* pCheckBoxPregamma = nullptr;
    QCheckBox* pCheckBoxLumaComp = nullptr;

    // The board's generation-3.2 record as last read, bound to the controls.
    KeptRecord<rest::Dnr3, rest::Dnr3::V3_2> kept;
};
