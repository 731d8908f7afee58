#pragma once

#include "framework/abstract-widget.h"
#include "module/record-controls.h"

#include <QVector>

#include <rest/cnr.h>

class QCheckBox;
class SliderSpinWidget;

// "Color Noise Reduction" (first generation): the module's on/off state and
// its two chroma thresholds, which are locked while the module is on.
//
// The page keeps the thresholds as it last read them and an edit changes
// only its own, so a threshold above what the rows show goes back unchanged.
class CnrWidget : public AbstractWidget {
    Q_OBJECT

public:
    explicit CnrWidget(QWidget* pParent);

public slots:
    void updateStatus() override;

protected:
    void controlsBuild() override;

private:
    // Row `index`'s threshold into the kept record, which is then sent
    // (the edit handlers show failures in the status bar).
    void configSet(int index);
    void enableSet(bool isEnable);

    QCheckBox* pCheckBoxEnable = nullptr;
    RecordControls<rest::Cnr::Config> sliders;
    // The slider rows of `sliders`, in table order.
    QVector<SliderSpinWidget*> rows;
    SliderSpinWidget* pSliderSpinWidgetThresholdC1 = nullptr;
    SliderSpinWidget* pSliderSpinWidgetThresholdC2 = nullptr;

    rest::Cnr::Config record{};
};
