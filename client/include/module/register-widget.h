#pragma once

#include "control/reused-message-box.h"
#include "framework/abstract-widget.h"

#include <cstdint>
#include <functional>

class HexSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;

// "Register": reads and writes one register by its address, of the camera
// sensor ("Sensor", left) or of the ISP ("ISP", right), without a register
// map. Addresses and values are typed in hexadecimal; a text that does not
// read as a whole hexadecimal number is refused, never taken as 0. Nothing
// is read when the page is shown and nothing is written but on "Write".
class RegisterWidget : public AbstractWidget {
    Q_OBJECT

public:
    explicit RegisterWidget(QWidget* pParent);

protected:
    void controlsBuild() override;

private:
    // How one group reaches its registers.
    struct Access {
        std::function<void(uint32_t address, uint32_t& value)> read;
        std::function<void(uint32_t address, uint32_t value)> write;
    };

    QGroupBox* groupCreate(const QString& title, QLabel*& pLabelAddress, QLabel*& pLabelValue,
                           HexSpinBox*& pAddress, HexSpinBox*& pValue, QPushButton*& pRead, QPushButton*& pWrite,
                           Access access);
    void registerRead(HexSpinBox* pAddress, HexSpinBox* pValue, const Access& access);
    void registerWrite(HexSpinBox* pAddress, HexSpinBox* pValue, const Access& access);

    QGroupBox* pGroupBoxIsp = nullptr;
    QGroupBox* pGroupBoxSensor = nullptr;
    QLabel* pLabelIspAddress = nullptr;
    QLabel* pLabelIspValue = nullptr;
    QLabel* pLabelSensorAddress = nullptr;
    QLabel* pLabelSensorValue = nullptr;
    HexSpinBox* pHexSpinBoxIspAddress = nullptr;
    HexSpinBox* pHexSpinBoxIspValue = nullptr;
    HexSpinBox* pHexSpinBoxSensorAddress = nullptr;
    HexSpinBox* pHexSpinBoxSensorValue = nullptr;
    QPushButton* pPushButtonIspRead = nullptr;
    QPushButton* pPushButtonIspWrite = nullptr;
    QPushButton* pPushButtonSensorRead = nullptr;
    QPushButton* pPushButtonSensorWrite = nullptr;

    // "Set register failed", one box for every failed write.
    ReusedMessageBox setFailed;
};
