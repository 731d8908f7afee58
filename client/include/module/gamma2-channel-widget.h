#pragma once

#include "control/gamma-abstract-widget.h"

#include "rest/gc.h"

// The curve editor of the second-generation gamma page: the standard 2.2
// curve or a curve of the user's gamma over 64 points, on the x scale the
// board's record has, edited in the page's record through `curve`.
class Gamma2ChannelWidget : public GammaAbstractWidget {
public:
    explicit Gamma2ChannelWidget(rest::Gc::Config::Curve2& curve, QWidget* pParent = nullptr);

    // Builds the radio buttons, shows placeholder points and fixes the
    // x-scale box (it only shows the record's scale).
    void init();

    // Writes the chosen curve into the record, plots it, emits valueChanged().
    void configSet() override;
    // Shows the record's curve.
    void updateStatus();

private:
    rest::Gc::Config::Curve2& curve;
};
