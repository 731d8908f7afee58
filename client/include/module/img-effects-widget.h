#pragma once

#include "framework/abstract-widget.h"
#include "module/record-controls.h"

#include <QVector>

#include <rest/ie.h>

class QCheckBox;
class QGroupBox;
class QRadioButton;
class SliderSpinWidget;

// "Image Effects": grey scale, negative, sepia with a tint, or colour
// selection (all but the chosen colours turn grey), with the chrominance
// clipping range of the output.
//
// The form is prepared while the module is off and sends nothing while it
// is edited; switching the module on sends the form's configuration and
// then the on state. While the module is on the form is locked.
class ImgEffectsWidget : public AbstractWidget {
    Q_OBJECT

public:
    explicit ImgEffectsWidget(QWidget* pParent);

public slots:
    void updateStatus() override;

protected:
    void controlsBuild() override;

private:
    // Sends the form as a new record. False when it refused to: no colour
    // chosen for colour selection (the user is told, and the module is
    // switched off again). A failed request is reported and counts as sent.
    bool configSet();
    void enableSet(bool isEnable);
    // Every control but the enable box usable exactly when `isEnable`.
    void controlsEnable(bool isEnable);

    QCheckBox* pCheckBoxEnable = nullptr;
    QGroupBox* pGroupBoxMode = nullptr;
    QGroupBox* pGroupBoxRange = nullptr;
    QGroupBox* pGroupBoxSepia = nullptr;
    QGroupBox* pGroupBoxColorSelection = nullptr;
    QRadioButton* pRadioButtonGrayScale = nullptr;
    QRadioButton* pRadioButtonNegative = nullptr;
    QRadioButton* pRadioButtonSepia = nullptr;
    QRadioButton* pRadioButtonColorSelection = nullptr;
    QRadioButton* pRadioButtonRangeBt601 = nullptr;
    QRadioButton* pRadioButtonRangeFull = nullptr;
    QCheckBox* pCheckBoxRed = nullptr;
    QCheckBox* pCheckBoxGreen = nullptr;
    QCheckBox* pCheckBoxBlue = nullptr;

    // Tint Cb, Tint Cr, Threshold.
    RecordControls<VistrelIeConfig_t> sliders;
    // The slider rows of `sliders`, in table order.
    QVector<SliderSpinWidget*> rows;
    SliderSpinWidget* pSliderSpinWidgetTintCb = nullptr;
    SliderSpinWidget* pSliderSpinWidgetTintCr = nullptr;
    SliderSpinWidget* pSliderSpinWidgetColorThreshold = nullptr;
};
