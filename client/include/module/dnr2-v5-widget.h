#pragma once

#include "framework/enable-auto-slider-abstract-widget.h"
#include "module/kept-record.h"

#include <rest/dnr2.h>

// "2D Noise Reduction 5": the spatial noise reduction of generation 5, a
// page of its own and the right panel of the 3D noise reduction 3 and 3.2
// pages. In Manual mode the engineer sets the blending opacities for static
// and moving areas, the blending slope and sigma; in Auto mode the board
// picks them from its auto-algorithm table.
//
// The static opacity never ends above the moving one after an edit: the
// edited row is pulled back and the record sent again. While the module is
// on every control but the enable box is locked. Every edit sends the
// record as last read with the edited fields changed.
class Dnr2V5Widget : public EnableAutoSliderAbstractWidget {
    Q_OBJECT

public:
    Dnr2V5Widget(QWidget* pParent, QString name);

    using EnableSliderAbstractWidget::configSet;

public slots:
    void updateStatus() override;
    void configSet() override;
    void enableSet(bool isEnable) override;
    void reset() override;
    void editTable() override;

private:
    // The board's generation-5 record as last read, bound to the controls.
    KeptRecord<rest::Dnr2, rest::Dnr2::V5> kept;
};
