#pragma once

#include "framework/abstract-widget.h"
#include "module/record-controls.h"

#include "rest/sensor.h"

class QProgressBar;
class QTimer;
class SliderSpinWidget;

// "Exposure Control": the sensor's gain and integration time set by hand
// while auto exposure is off, and the current exposure as a bar between
// the sensor's smallest and largest, refreshed every second while AE runs.
class EcWidget : public AbstractWidget {
public:
    explicit EcWidget(QWidget* pParent);

    void updateStatus() override;
    // Sends the sensor configuration as last read with the edited long
    // exposure; nothing while AE runs or before the sensor was read.
    void configSet();
    using AbstractWidget::configSet;

protected:
    void controlsBuild() override;

    void showEvent(QShowEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;

private:
    // Reads the sensor's configuration and status into the page's copies;
    // a failed read keeps both as they were.
    void sensorRead();
    void barUpdate();

    SliderSpinWidget* pSliderSpinWidgetGain = nullptr;
    SliderSpinWidget* pSliderSpinWidgetIntegration = nullptr;
    QProgressBar* pProgressBarExposure = nullptr;
    QTimer* pTimer = nullptr;
    rest::Sensor::Config config{};
    rest::Sensor::Status status{};
    RecordControls<rest::Sensor::Config> controls;
};
