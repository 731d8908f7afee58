#pragma once

#include "framework/enable-auto-slider-abstract-widget.h"
#include "module/record-controls.h"

#include <rest/rgbir.h>

#include <QVector>

#include <functional>

class QDoubleSpinBox;
class QGroupBox;
class QSpinBox;
class SliderSpinWidget;

// "Rgbir": the RGB-IR stage, which separates the infrared part of an RGB-IR
// sensor's data: demosaic and IR thresholds, the black levels of the four
// channels, the defect-pixel thresholds and the 3 × 4 colour matrix. While
// the module is on everything but the enable box is locked.
//
// Every edit fetches the board's record, changes only the field of the
// control that was edited and sends the record back, so the board's other
// values (the matrix coefficients beyond the boxes' two decimals among
// them) return exactly as the board gave them.
class RgbirWidget : public EnableAutoSliderAbstractWidget {
    Q_OBJECT

public:
    explicit RgbirWidget(QWidget* pParent);

public slots:
    // Sends the board's record again with no field changed (the working
    // mode is not part of it).
    void configSet() override;
    void enableSet(bool isEnable) override;
    void updateStatus() override;

protected:
    void controlsBuild() override;

private:
    using Change = std::function<void(rest::Rgbir::Config&)>;

    // Fetches the board's record, applies `change` and sends the record.
    void configEdit(const Change& change);

    RecordControls<rest::Rgbir::Config> sliders;
    // The slider rows of `sliders`, in table order.
    QVector<SliderSpinWidget*> rows;
    SliderSpinWidget* pSliderSpinWidgetDmscthreshold = nullptr;
    SliderSpinWidget* pSliderSpinWidgetIrthreshold = nullptr;
    SliderSpinWidget* pSliderSpinWidgetIthreshold = nullptr;
    SliderSpinWidget* pSliderSpinWidgetBlsRed = nullptr;
    SliderSpinWidget* pSliderSpinWidgetBlsGreen = nullptr;
    SliderSpinWidget* pSliderSpinWidgetBlsBlue = nullptr;
    SliderSpinWidget* pSliderSpinWidgetBlsIr = nullptr;

    QGroupBox* pGroupBoxDpccth = nullptr;
    QGroupBox* pGroupBoxDpccmidth = nullptr;
    QGroupBox* pGroupBoxCcmtx = nullptr;
    QVector<QSpinBox*> SpinBoxDpccths;
    QVector<QSpinBox*> SpinBoxDpccmidths;
    QVector<QDoubleSpinBox*> SpinBoxCcmtx1s;
    QVector<QDoubleSpinBox*> SpinBoxCcmtx2s;
    QVector<QDoubleSpinBox*> SpinBoxCcmtx3s;
};
