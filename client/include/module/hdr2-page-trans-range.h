/*
 * Holds the Trans Range tab: eight boxes bound through `controls` to the V2 record reached by
 * pHdr, which is written on each edit before valueChanged() is emitted.
 */
#pragma once

#include "module/hdr2-page.h"
#include "module/record-controls.h"

#include "rest/hdr.h"

class QDoubleSpinBox;
class QGroupBox;

// The "Trans Range" tab of the HDR 2 page: the four transition ranges.
class Hdr2PageTransRange : public Hdr2Page {
    Q_OBJECT

public:
    explicit Hdr2PageTransRange(QWidget* pParent);

    QGroupBox* pGroupBoxTransRange = nullptr;
    // Two boxes per range: Tr<n>0 and Tr<n>1 for ranges 0 to 3.
    QDoubleSpinBox* pDoubleSpinBoxTr00 = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxTr01 = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxTr10 = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxTr11 = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxTr20 = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxTr21 = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxTr30 = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxTr31 = nullptr;
    rest::Hdr::Config::V2* pHdr = nullptr;

public slots:
    void updateStatus() override;

protected:
    void controlsBuild() override;

private:
    RecordControls<rest::Hdr::Config::V2> controls;
};
