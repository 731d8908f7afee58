#pragma once

#include "framework/abstract-widget.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;

// "Auto White Balance": switches AWB on and off and shows the running
// algorithm's R/G projection limits every 500 ms while it is on.
//
// The mode, illumination profile and damping are not sent on each edit:
// switching AWB on sends them together, first, and they are locked while
// AWB runs.
class AwbWidget : public AbstractWidget {
public:
    explicit AwbWidget(QWidget* pParent);

    void updateStatus() override;
    // Sends the mode, profile and damping; shows its own failure.
    void configSet();
    using AbstractWidget::configSet;

protected:
    void controlsBuild() override;

    void hideEvent(QHideEvent* pEvent) override;

    QCheckBox* pCheckBoxEnable = nullptr;
    QComboBox* pComboBoxMode = nullptr;
    QComboBox* pComboBoxIllumination = nullptr;
    QPushButton* pPushButtonReset = nullptr;
    QLineEdit* pLineEditRgIndoor = nullptr;
    QLineEdit* pLineEditRgOutdoor = nullptr;
    QLineEdit* pLineEditRgMax = nullptr;
    QLineEdit* pLineEditRgMaxSky = nullptr;
    QCheckBox* pCheckBoxDampingEnable = nullptr;
    // Reads the projections while AWB runs; stopped while the page is hidden.
    QTimer* pTimer = nullptr;

private:
    void enableSet(bool isEnable);
    // The settings sent on switch-on are locked while AWB runs.
    void lockSet(bool isEnable);
    void timerSet(bool isRunning);
    void statusShow();
};
