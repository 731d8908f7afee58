#pragma once

#include "framework/enable-slider-abstract-widget.h"

class QComboBox;
class QTimer;

// An enable-slider page with an automatic algorithm: a "Working Mode" box
// (Manual / Auto), the "Edit Auto Algorithm Table" button, and a 1000 ms
// timer that runs while the page is shown, the module on and the mode Auto.
// In Auto mode the table button shows and the slider rows are locked.
class EnableAutoSliderAbstractWidget : public EnableSliderAbstractWidget {
public:
    EnableAutoSliderAbstractWidget(QWidget* pParent, QString name, int count);

    // The working mode box shows "Auto".
    bool isAuto() const;

public slots:
    // Opens the module's auto-algorithm table; the base does nothing.
    virtual void editTable();
    // Shows the table button and locks the rows in Auto mode.
    virtual void workModeChanged(bool isAuto);

    void enableSet(bool isEnable) override;
    void updateStatus() override;

protected:
    // The working mode box (Auto), the table button and the timer.
    void controlsBuild() override;

    void showEvent(QShowEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;

    QComboBox* pComboBoxWorkMode = nullptr;
    QPushButton* pPushButtonEditTable = nullptr;
    QTimer* pTimer = nullptr;

private:
    void timerFollow(bool isEnabled);
};
