#pragma once

#include "framework/abstract-widget.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

// "Sensor Control", a page of the input page: the camera sensor's driver,
// connection, resolution and Bayer pattern, loading another driver file of
// the board, and its test pattern. Every read also re-marks the board's
// current input in the main window's "Sensor Menu".
//
// The page keeps no copy of the sensor's records: a write reads the
// configuration afresh and changes only the test pattern and the
// resolution in it.
class SensorWidget : public AbstractWidget {
    Q_OBJECT

public:
    explicit SensorWidget(QWidget* pParent);

    // Sends the sensor's configuration with the test pattern box's state
    // and the resolution box's resolution (the one just read when the box
    // is empty).
    void configSet();
    using AbstractWidget::configSet;

    void updateStatus() override;

protected:
    void controlsBuild() override;

private:
    // The driver menu: the board's driver files, read as it is about to
    // show; a list longer than BoardLimits::menuEntries is refused and the
    // menu stays empty, as after a failed list.
    void driverMenuFill();
    void driverChange();
    void inputMark();

    // True until the first updateStatus(), which it swallows.
    bool isInit = true;
    QCheckBox* pCheckBoxTestPattern = nullptr;
    QComboBox* pComboBoxResolution = nullptr;
    QLabel* pLabelSensorBayerPatternValue = nullptr;
    QLabel* pLabelSensorConnectValue = nullptr;
    QPushButton* pPushButtonDriverChange = nullptr;
    QPushButton* pPushButtonDriverList = nullptr;
    QMenu* pMenuDriver = nullptr;
    // The start-up timer: a single shot, a second after construction, that
    // emits refresh(); kept, stopped, once it has fired.
    QTimer* pTimerStartUp = nullptr;
};
