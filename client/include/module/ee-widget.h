#pragma once

#include "framework/enable-auto-slider-abstract-widget.h"
#include "module/kept-record.h"

#include <rest/ee.h>

// "Edge Enhance": the edge, chroma and luminance gains and the strength of
// the edge enhancement, set by hand (Manual) or taken by the board from its
// auto-algorithm table (Auto).
//
// While the module is on everything but the enable box is locked; a read
// that finds it on in Manual mode opens the five rows again. Every edit
// sends the record as last read with the edited fields changed, so what
// the page has no control for (the record's own on flag, the source
// strength and the input data format) goes back as the board gave it.
class EeWidget : public EnableAutoSliderAbstractWidget {
public:
    explicit EeWidget(QWidget* pParent);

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
    KeptRecord<rest::Ee> kept;
};
