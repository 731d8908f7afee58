#pragma once

#include "framework/enable-auto-level-slider-abstract-widget.h"
#include "module/kept-record.h"

#include "rest/dnr2.h"

// "2D Noise Reduction": generation 1 of the 2D (spatial) noise reduction.
// In Manual mode the engineer sets the pre-gamma strength, the strength and
// sigma; in Auto mode the board picks them from its auto-algorithm table at
// the chosen Level, and the page re-reads the board once a second while the
// module is on, so the locked rows follow the values in use.
//
// Lock: while the module is on every control but the enable box and Level
// is locked, except the three rows in Manual mode after a read.
//
// Every edit sends the record as last read with the edited fields changed.
class Dnr2Widget : public EnableAutoLevelSliderAbstractWidget {
    Q_OBJECT

public:
    enum Row { RowPregammaStrength, RowStrength, RowSigma, RowCount };

    Dnr2Widget(QWidget* pParent, QString name);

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
    KeptRecord<rest::Dnr2, rest::Dnr2::V1> kept;
};
