#pragma once

#include "framework/abstract-widget.h"

#include <array>

class QDoubleSpinBox;
class QGroupBox;
class QSpinBox;
class QTimer;
class SliderSpinWidget;

// "White Balance": the manual white balance, the four channel gains, the
// 3 x 3 colour correction (cross-talk) matrix and the three colour offsets.
//
// White balance is manual exactly while the auto white balance is off: then
// every edit sends the whole record as the page shows it. While AWB runs
// the page is locked and re-reads the board every 500 ms.
class WbWidget : public AbstractWidget {
public:
    explicit WbWidget(QWidget* pParent);

    void updateStatus() override;
    // Sends the record built from every control; shows its own failure.
    void configSet();
    using AbstractWidget::configSet;

protected:
    void controlsBuild() override;

    void hideEvent(QHideEvent* pEvent) override;

    QDoubleSpinBox* pDoubleSpinBoxRed1 = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxRed2 = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxRed3 = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxGreen1 = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxGreen2 = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxGreen3 = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxBlue1 = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxBlue2 = nullptr;
    QDoubleSpinBox* pDoubleSpinBoxBlue3 = nullptr;
    QGroupBox* pGroupBoxColorCorrection = nullptr;
    QGroupBox* pGroupBoxWhiteBalance = nullptr;
    QSpinBox* pSpinBoxOffsetRed = nullptr;
    QSpinBox* pSpinBoxOffsetGreen = nullptr;
    QSpinBox* pSpinBoxOffsetBlue = nullptr;
    // Re-reads the page while AWB runs; stopped while the page is hidden.
    QTimer* pTimer = nullptr;
    SliderSpinWidget* pSliderSpinWidgetBlue = nullptr;
    SliderSpinWidget* pSliderSpinWidgetGreenR = nullptr;
    SliderSpinWidget* pSliderSpinWidgetGreenB = nullptr;
    SliderSpinWidget* pSliderSpinWidgetRed = nullptr;

private:
    // The matrix boxes row by row (coefficients 0 to 8).
    std::array<QDoubleSpinBox*, 9> matrixBoxes() const;
    // Red, green, blue.
    std::array<QSpinBox*, 3> offsetBoxes() const;
    // Red, green on red rows, green on blue rows, blue.
    std::array<SliderSpinWidget*, 4> gainRows() const;
};
