#pragma once

#include "framework/enable-auto-slider-abstract-widget.h"
#include "module/kept-record.h"

#include <rest/filter.h>

// "Filter": the denoising and sharpening levels and the vertical and
// horizontal chroma filter modes, set by hand (Manual) or taken by the
// board from its auto-algorithm table (Auto).
//
// While the module is on everything but the enable box is locked; a read
// that finds it on in Manual mode opens the four rows again. While the
// page is shown and the module runs in Auto mode, the page re-reads the
// board once a second, so the locked rows follow the values the board's
// algorithm uses. Every edit sends the record as last read with the edited
// fields changed.
class FilterWidget : public EnableAutoSliderAbstractWidget {
public:
    explicit FilterWidget(QWidget* pParent);

    void updateStatus() override;
    void configSet() override;
    using EnableSliderAbstractWidget::configSet;
    void enableSet(bool isEnable) override;
    void reset() override;
    void editTable() override;

protected:
    void controlsBuild() override;

private:
    // The module's record as last read, bound to the mode box and the rows.
    KeptRecord<rest::Filter> kept;
};
