#pragma once

#include "framework/enable-auto-slider-abstract-widget.h"
#include "module/kept-record.h"

#include "rest/dnr2.h"

// "2D Noise Reduction 5": generation 5 of the 2D noise reduction, also the
// 2D panel of the "3D Noise Reduction 3" and "3.2" pages. The blending
// opacities of static and of moving areas, the blending slope and sigma,
// set by hand in Manual mode or chosen by the board in Auto mode.
//
// The static opacity never exceeds the moving one after an edit: an edited
// opacity row that would pass the other is pulled back to it before the
// record goes out. A board record that breaks the rule is shown as it is.
//
// Lock: while the module is on every control but the enable box is locked.
// Every edit sends the record as last read with the edited fields changed
// (the auto level, which no control shows, goes back as it was read).
class Dnr2V5Widget : public EnableAutoSliderAbstractWidget {
    Q_OBJECT

public:
    enum Row { RowOpacityStatic, RowOpacityMoving, RowSlope, RowSigma, RowCount };

    Dnr2V5Widget(QWidget* pParent, QString name);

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
    // Pulls the edited opacity row back to the other one when static would
    // exceed moving.
    void opacityRule();

    // The module's record as last read, bound to the controls.
    KeptRecord<rest::Dnr2, rest::Dnr2::V5> kept;
    // The opacity rows' indexes among the controls.
    int opacityStatic = -1;
    int opacityMoving = -1;
};
