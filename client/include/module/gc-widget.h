#pragma once

#include "module/gamma-page-widget.h"

class GammaChannelWidget;

// "Gamma Correction": the 17-point output curve of the first-generation
// gamma correction, chosen among the standard curve, two presets and a
// curve of the user's gamma, and sent at every change.
class GcWidget : public GammaPageWidget {
public:
    explicit GcWidget(QWidget* pParent);

    GammaChannelWidget* editor() const { return pGammaChannelWidget; }

protected:
    void controlsBuild() override;

    void curveShow() override;

private:
    GammaChannelWidget* pGammaChannelWidget = nullptr;
};
