#pragma once

#include "module/gamma-page-widget.h"

class Gamma2ChannelWidget;
class QTabWidget;

// "Gamma Correction 2": one 64-point curve of the second-generation gamma
// correction, edited on the tab "RGB" and sent for all three channels.
class Gc2Widget : public GammaPageWidget {
public:
    explicit Gc2Widget(QWidget* pParent);

    Gamma2ChannelWidget* editor() const { return pSingleChannelWidget; }

protected:
    void controlsBuild() override;

    void curveShow() override;
    // The edited curve (blue) goes to red and green too.
    void curvesPrepare() override;

private:
    QTabWidget* pTabWidget = nullptr;
    Gamma2ChannelWidget* pSingleChannelWidget = nullptr;
};
