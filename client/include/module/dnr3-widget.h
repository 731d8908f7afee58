#pragma once

#include "framework/enable-auto-level-slider-abstract-widget.h"
#include "module/kept-record.h"

#include <rest/dnr3.h>

// "3D Noise Reduction": the first generation of the temporal noise
// reduction. In Manual mode the engineer sets strength, motion factor and
// delta factor; in Auto mode the board picks them from its auto-algorithm
// table and the level, and the page re-reads the board once a second while
// the module is on, so the locked rows follow the values in use.
//
// While the module is on every control but the enable box and Level is
// locked; a read then frees the rows again in Manual mode. Every edit sends
// the record as last read with the edited fields changed.
class Dnr3Widget : public EnableAutoLevelSliderAbstractWidget {
    Q_OBJECT

public:
    Dnr3Widget(QWidget* pParent, QString name);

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
    // The module's record as last read, bound to the controls.
    KeptRecord<rest::Dnr3, rest::Dnr3::V1> kept;
};
