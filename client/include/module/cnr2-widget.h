#pragma once

#include "framework/abstract-widget.h"
#include "module/kept-record.h"

#include "rest/cnr2.h"

#include <QVector>

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class SliderSpinWidget;

// The "Color Noise Reduction 2" page: a luma (YNR) and a chroma (CNR)
// noise filter under one configuration, each switched by a check box that
// travels inside it; one of them always stays on. While a filter is on the
// sigmas and strengths are locked. Every edit sends the kept configuration
// with the edited values changed.
class Cnr2Widget : public AbstractWidget {
    Q_OBJECT

public:
    explicit Cnr2Widget(QWidget* pParent);

    // Sends the configuration; shows a failure in the status bar.
    void configSet();
    using AbstractWidget::configSet;

public slots:
    void updateStatus() override;

protected:
    void controlsBuild() override;

private:
    // One of the filter boxes was toggled by the user.
    void filterToggle(QCheckBox* pCheckBox, bool isChecked);
    void valueControlsEnableSet(bool isEnable);

    QCheckBox* pCheckBoxYnrEnable = nullptr;
    QCheckBox* pCheckBoxCnrEnable = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxLayer1 = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxLayer2 = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxLayer3 = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxLayer4 = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxMerge1 = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxMerge2 = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxMerge3 = nullptr;
    SliderSpinWidget* pSliderSpinWidgetYSigma = nullptr;
    SliderSpinWidget* pSliderSpinWidgetBit = nullptr;
    SliderSpinWidget* pSliderSpinWidgetCnrStrength1 = nullptr;
    SliderSpinWidget* pSliderSpinWidgetCnrStrength2 = nullptr;
    SliderSpinWidget* pSliderSpinWidgetTexture = nullptr;
    SliderSpinWidget* pSliderSpinWidgetYnrStrength1 = nullptr;
    SliderSpinWidget* pSliderSpinWidgetYnrStrength2 = nullptr;
    QGroupBox* pGroupBoxCnr2 = nullptr;

    // The sigmas and strengths, locked while a filter is on.
    QVector<QWidget*> valueControls;
    // The module's configuration as last read, bound to the controls.
    KeptRecord<rest::Cnr2> kept;
};
