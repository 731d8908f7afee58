#pragma once

#include "framework/abstract-widget.h"
#include "module/record-controls.h"

#include "rest/hdr.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QPushButton;

// The HDR 2 lite page: the HDR stitching of generation V2_LITE in one
// record (bypass, black levels, digital gains, colour weights, stitching
// mode, base frame, ratios, transition ranges and extension bits), read
// when shown and sent whole after every edit. It has no module switch.
class Hdr2_LiteWidget : public AbstractWidget {
    Q_OBJECT

public:
    Hdr2_LiteWidget(QWidget* pParent, QString name);

    QPushButton* pPushButtonRest = nullptr;
    QCheckBox* pCheckBoxDgain = nullptr;
    QGroupBox* pGroupBoxControl = nullptr;
    QGroupBox* pGroupBoxPreprocess = nullptr;
    QGroupBox* pGroupBoxInterpolation = nullptr;
    QGroupBox* pGroupBoxStitching = nullptr;
    QComboBox* pComboBoxBypassSelect = nullptr;
    QComboBox* pComboBoxBaseFrame = nullptr;
    QComboBox* pComboBoxStitching = nullptr;
    QDoubleSpinBox* pDoubleSpinBls[4] = {};
    // Row: the exposure ("l:", "s:", "vs:", "e3:"), column: the channel.
    QDoubleSpinBox* pDoubleSpinDgain[4][4] = {};
    QDoubleSpinBox* pDoubleSpinColorWeight[3] = {};
    QDoubleSpinBox* pDoubleSpinBoxRatio0 = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxRatio1 = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxTr[6][2] = {};
    QDoubleSpinBox* pDoubleSpinBoxExtendBit0 = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxExtendBit1 = nullptr;

    // Sends the record with the controls' edits.
    void configSet();
    // Resets the module and shows what the board then holds.
    void reset();

public slots:
    void updateStatus() override;

protected:
    void controlsBuild() override;

private:
    // The record as last read; a send changes only what the user edited.
    rest::Hdr::Config config{};
    RecordControls<rest::Hdr::Config::V2_LITE> controls;
};
