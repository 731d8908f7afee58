#pragma once

#include "control/gamma-abstract-widget.h"

#include "rest/gc.h"

// The curve editor of the first-generation gamma page: the standard 2.2
// curve, the two preset curves or a curve of the user's gamma, edited in
// the page's record through `curve`.
class GammaChannelWidget : public GammaAbstractWidget {
public:
    explicit GammaChannelWidget(rest::Gc::Config::Curve& curve, QWidget* pParent = nullptr);

    // Builds the radio buttons and shows placeholder points.
    void init();

    // Writes the chosen curve into the record, plots it, emits valueChanged().
    void configSet() override;
    // Shows the record's curve.
    void updateStatus();

private:
    rest::Gc::Config::Curve& curve;
};
