#pragma once

#include "module/hdr2-page.h"
#include "module/record-controls.h"

#include "rest/hdr.h"

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class SliderSpinWidget;

// The "Deghost" tab of the HDR 2 page: motion switches and weights of the
// "ls" and "lsvs" columns, three motion parameters, and the motion and dark
// thresholds per colour channel ("r", "gr", "gb", "b").
class Hdr2PageDeghost : public Hdr2Page {
    Q_OBJECT

public:
    explicit Hdr2PageDeghost(QWidget* pParent);

    QGroupBox* pGroupBoxMotion = nullptr;
    QGroupBox* pGroupBoxDark = nullptr;
    QDoubleSpinBox* pDoubleSpinMotionWeight0 = nullptr;
    QDoubleSpinBox* pDoubleSpinMotionWeight1 = nullptr;
    SliderSpinWidget* pSliderSpinWidgetMotionWeightShort = nullptr;
    SliderSpinWidget* pSliderSpinWidgetMotionSatThreshold = nullptr;
    SliderSpinWidget* pSliderSpinWidgetMotionWeightUpdateThreshold = nullptr;
    // The threshold boxes, each in the channel order "r", "gr", "gb", "b".
    QDoubleSpinBox* pDoubleSpinMotionLtLs[4] = {};
    QDoubleSpinBox* pDoubleSpinMotionUtLs[4] = {};
    QDoubleSpinBox* pDoubleSpinMotionLtLsvs[4] = {};
    QDoubleSpinBox* pDoubleSpinMotionUtLsvs[4] = {};
    QDoubleSpinBox* pDoubleSpinDarkLtLs[4] = {};
    QDoubleSpinBox* pDoubleSpinDarkUtLs[4] = {};
    QDoubleSpinBox* pDoubleSpinDarkLtLsvs[4] = {};
    QDoubleSpinBox* pDoubleSpinDarkUtLsvs[4] = {};
    QComboBox* pComboBoxMotionEnableLs = nullptr;
    QComboBox* pComboBoxMotionEnableLsvs = nullptr;
    rest::Hdr::Config::V2::Deghost* pDeghost = nullptr;

public slots:
    void updateStatus() override;

protected:
    void controlsBuild() override;

private:
    RecordControls<rest::Hdr::Config::V2::Deghost> controls;
};
