#pragma once

#include "framework/enable-slider-abstract-widget.h"

#include "rest/hdr.h"

class Hdr2PageDeghost;
class Hdr2PageDpf;
class Hdr2PageHdr;
class Hdr2PageTransRange;
class QTabWidget;

// The "High Dynamic Range 2" page: the HDR stitching of generation V2 on
// four tabs. The page keeps the module's record once; each tab edits its
// part in place, and after every edit the page sends the whole record.
// "Native Hdr" only locks the page's controls; V2 has no module switch.
class Hdr2Widget : public EnableSliderAbstractWidget {
    Q_OBJECT

public:
    explicit Hdr2Widget(QWidget* pParent);

    Hdr2PageHdr* pHdr2PageHdr = nullptr;
    Hdr2PageTransRange* pHdr2PageTransRange = nullptr;
    Hdr2PageDpf* pHdr2PageDpf = nullptr;
    Hdr2PageDeghost* pHdr2PageDeghost = nullptr;
    QTabWidget* pTabWidget = nullptr;
    rest::Hdr::Config config{};

public slots:
    void updateStatus() override;
    void configSet() override;
    void enableSet(bool isChecked) override;
    void reset() override;

protected:
    void controlsBuild() override;

private:
    // Whether `config` holds what the board gave; a send before the first
    // read would carry zeros.
    bool isConfigRead = false;
};
