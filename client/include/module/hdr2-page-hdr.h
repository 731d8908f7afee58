/*
 * Holds the Hdr2 tab's controls and binds them, through `controls`, to the whole V2 record reached
 * by pHdr, rather than to a part of it as the Dpf and Deghost tabs do. Edits land in that record
 * and then valueChanged() is emitted; updateStatus() only shows the record.
 */
#pragma once

#include "module/hdr2-page.h"
#include "module/record-controls.h"

#include "rest/hdr.h"

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;

// The "Hdr2" tab of the HDR 2 page: bypass frame, stitching mode, base
// frame, ratios, extension bits, colour weights and the black levels of the
// three exposures.
class Hdr2PageHdr : public Hdr2Page {
    Q_OBJECT

public:
    explicit Hdr2PageHdr(QWidget* pParent);

    QGroupBox* pGroupBoxBls = nullptr;
    QGroupBox* pGroupBoxHdr = nullptr;
    // Black levels: four boxes for each of the three exposures (Long, Short, Vs), numbered 0 to 3.
    QDoubleSpinBox* pDoubleSpinBlsLong0 = nullptr;
    QDoubleSpinBox* pDoubleSpinBlsLong1 = nullptr;
    QDoubleSpinBox* pDoubleSpinBlsLong2 = nullptr;
    QDoubleSpinBox* pDoubleSpinBlsLong3 = nullptr;
    QDoubleSpinBox* pDoubleSpinBlsShort0 = nullptr;
    QDoubleSpinBox* pDoubleSpinBlsShort1 = nullptr;
    QDoubleSpinBox* pDoubleSpinBlsShort2 = nullptr;
    QDoubleSpinBox* pDoubleSpinBlsShort3 = nullptr;
    QDoubleSpinBox* pDoubleSpinBlsVs0 = nullptr;
    QDoubleSpinBox* pDoubleSpinBlsVs1 = nullptr;
    QDoubleSpinBox* pDoubleSpinBlsVs2 = nullptr;
    QDoubleSpinBox* pDoubleSpinBlsVs3 = nullptr;
    QComboBox* pComboBoxBypassSelect = nullptr;
    QComboBox* pComboBoxStitching = nullptr;
    QComboBox* pComboBoxBaseFrame = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxRatio1 = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxRatio2 = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxExtendBit1 = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxExtendBit2 = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxColorWeight1 = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxColorWeight2 = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxColorWeight3 = nullptr;
    // The same record type as the Trans Range tab's pointer; it is set by the page, not owned, and
    // null until then.
    rest::Hdr::Config::V2* pHdr = nullptr;

public slots:
    void updateStatus() override;

protected:
    void controlsBuild() override;

private:
    RecordControls<rest::Hdr::Config::V2> controls;
};
