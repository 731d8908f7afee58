#pragma once

#include "framework/abstract-widget.h"
#include "module/record-controls.h"

#include <QVector>

#include <rest/cproc.h>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class SliderSpinWidget;

// "Color Processing": the value ranges of the stage's luminance input and
// of its luminance and chrominance outputs, its contrast, brightness,
// saturation and hue. While the module is on everything but the enable box
// is locked.
//
// The page keeps the record as it last read it; an edit changes only its
// own field there and sends the record, so values the controls show rounded
// (hue has no decimals) or cannot show (a range the boxes do not offer) go
// back to the board as the board gave them.
class CProcWidget : public AbstractWidget {
    Q_OBJECT

public:
    explicit CProcWidget(QWidget* pParent);

public slots:
    void updateStatus() override;

protected:
    void controlsBuild() override;

private:
    using Change = std::function<void(FotrixCprocConfig_t&)>;

    // Applies `change` to the kept record and sends the record (the edit
    // handlers show failures in the status bar).
    void configSet(const Change& change);
    void enableSet(bool isEnable);
    // Every control but the enable box usable exactly when `isEnable`.
    void controlsEnable(bool isEnable);

    QCheckBox* pCheckBoxEnable = nullptr;
    QLabel* pQLabelChrominanceclippingrangeatoutput = nullptr;
    QLabel* pQLabelLuminanceinputrangeoffsetprocessing = nullptr;
    QLabel* pQLabelLuminanceclippingrangeatoutput = nullptr;
    QComboBox* pComboBoxChromaOut = nullptr;
    QComboBox* pComboBoxLumaIn = nullptr;
    QComboBox* pComboBoxLumaOut = nullptr;

    RecordControls<FotrixCprocConfig_t> sliders;
    // The slider rows of `sliders`, in table order.
    QVector<SliderSpinWidget*> rows;
    SliderSpinWidget* pSliderSpinWidgetContrast = nullptr;
    SliderSpinWidget* pSliderSpinWidgetBrightness = nullptr;
    SliderSpinWidget* pSliderSpinWidgetSaturation = nullptr;
    SliderSpinWidget* pSliderSpinWidgetHue = nullptr;

    // Shows a record's ranges in the boxes (one per box).
    std::vector<std::function<void(const FotrixCprocConfig_t&)>> rangesFill;
    rest::Cproc::Config record{};
};
