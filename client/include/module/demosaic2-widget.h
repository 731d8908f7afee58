#pragma once

#include "framework/enable-slider-abstract-widget.h"

#include "rest/demosaic.h"

class DeMosaic2PageDeMoire;
class DeMosaic2PageDePurple;
class DeMosaic2PageGlobal;
class DeMosaic2PageSharpen;
class DeMosaic2PageSkin;
class QTabWidget;

// The "Demosaicing 2" page: the second generation of the demosaic module
// on five tabs. The page keeps the module's record once; each tab edits its
// part in place, and after every edit the page sends the whole record, the
// fields no tab shows (bypass, the line sharpening's second shift, the
// chromatic aberration block) as the board gave them. While the module is
// on, everything but the enable box is locked, tabs included.
class DeMosaic2Widget : public EnableSliderAbstractWidget {
    Q_OBJECT

public:
    explicit DeMosaic2Widget(QWidget* pParent);
    using EnableSliderAbstractWidget::configSet;

    DeMosaic2PageDeMoire* pDeMosaic2PageDeMoire = nullptr;
    DeMosaic2PageDePurple* pDeMosaic2PageDePurple = nullptr;
    DeMosaic2PageGlobal* pDeMosaic2PageGlobal = nullptr;
    DeMosaic2PageSharpen* pDeMosaic2PageSharppen = nullptr;
    DeMosaic2PageSkin* pDeMosaic2PageSkin = nullptr;
    QTabWidget* pTabWidget = nullptr;
    rest::DeMosaic::Config config{};

public slots:
    void updateStatus() override;
    void configSet() override;
    void enableSet(bool isEnable) override;
    void reset() override;

protected:
    void controlsBuild() override;

private:
    // Whether `config` holds what the board gave; a send before the first
    // read would overwrite the board with zeros.
    bool isConfigRead = false;
};
