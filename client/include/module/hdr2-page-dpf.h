/*
 * Holds the Dpf tab's controls and binds them, through `controls`, to the Dpf part of the page's
 * kept record reached by pDpf. An edit goes into that record before valueChanged() is emitted, and
 * updateStatus() only refills the controls from it.
 */
#pragma once

#include "module/hdr2-page.h"
#include "module/record-controls.h"

#include "rest/hdr.h"

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class SliderSpinWidget;

// The "Dpf" tab of the HDR 2 page: the stitching's denoising pre-filter,
// its seven parameters and its 17-point noise curve.
class Hdr2PageDpf : public Hdr2Page {
    Q_OBJECT

public:
    explicit Hdr2PageDpf(QWidget* pParent);

    QCheckBox* pCheckBoxDpf = nullptr;
    QGroupBox* pGroupBoxDpf = nullptr;
    QGroupBox* pGroupBoxNoiseCurve = nullptr;
    SliderSpinWidget* pSliderSpinWidgetGain = nullptr;
    SliderSpinWidget* pSliderSpinWidgetGradient = nullptr;
    SliderSpinWidget* pSliderSpinWidgetOffset = nullptr;
    SliderSpinWidget* pSliderSpinWidgetMin = nullptr;
    SliderSpinWidget* pSliderSpinWidgetDiv = nullptr;
    SliderSpinWidget* pSliderSpinWidgetSigmag = nullptr;
    SliderSpinWidget* pSliderSpinWidgetSigmarb = nullptr;
    // noise_curve[0] to [16].
    QDoubleSpinBox* pDoubleSpinNc[17] = {};
    // Points into the page's record and is not owned here; it stays null until the page hands it
    // over.
    rest::Hdr::Config::V2::Dpf* pDpf = nullptr;

public slots:
    void updateStatus() override;

protected:
    void controlsBuild() override;

private:
    RecordControls<rest::Hdr::Config::V2::Dpf> controls;
};
