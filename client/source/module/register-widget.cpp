/*
 * Builds a page with two identical groups, one for sensor registers and one for ISP registers.
 * Each group has an address box, a value box, and Read and Write buttons. The groupCreate function
 * builds a group and binds its buttons to registerRead or registerWrite, together with an Access
 * pair of lambdas that send the matching rest requests. A read puts the fetched value into the
 * value box. A write first checks both boxes, and if the write throws, the error is shown in the
 * status bar and in a warning box.
 */
#include "module/register-widget.h"

#include "control/hex-spin-box.h"
#include "shortcut/no-signals.h"

#include <rest/reg.h>
#include <rest/sensor.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <exception>
#include <optional>

namespace {

// "0x%02X": upper-case hexadecimal, at least two digits.
QString hex(uint32_t number)
{
    // The number is padded to at least two digits: 5 gives "0x05", while 0x1234 stays "0x1234".
    return QString::asprintf("0x%02X", number);
}

}  // namespace

// setFailed is the warning box with one OK button that registerWrite opens, showing the error
// text.
RegisterWidget::RegisterWidget(QWidget* pParent)
    : AbstractWidget(pParent, QString()),
      setFailed(this, QMessageBox::Warning, tr("Set register failed"), QMessageBox::Ok)
{
}

void RegisterWidget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    // Each lambda creates a new rest object for every call, so the two groups share no request
    // state.
    pGroupBoxSensor = groupCreate(tr("Sensor"), pLabelSensorAddress, pLabelSensorValue, pHexSpinBoxSensorAddress,
                                  pHexSpinBoxSensorValue, pPushButtonSensorRead, pPushButtonSensorWrite,
                                  {[](uint32_t address, uint32_t& value) { rest::Sensor().registerGet(address, value); },
                                   [](uint32_t address, uint32_t value) { rest::Sensor().registerSet(address, value); }});
    pGroupBoxIsp = groupCreate(tr("ISP"), pLabelIspAddress, pLabelIspValue, pHexSpinBoxIspAddress, pHexSpinBoxIspValue,
                               pPushButtonIspRead, pPushButtonIspWrite,
                               {[](uint32_t address, uint32_t& value) { rest::Reg().configGet(address, value); },
                                [](uint32_t address, uint32_t value) { rest::Reg().configSet(address, value); }});
    pGridLayoutScrollArea->addWidget(pGroupBoxSensor, 0, 0);
    pGridLayoutScrollArea->addWidget(pGroupBoxIsp, 0, 1);
    // Stretching the empty row below keeps both groups at the top of the scroll area.
    pGridLayoutScrollArea->setRowStretch(1, 1);
}

// The new widgets are returned through the reference parameters, which sets the caller's members.
// Row 0 holds the address and Read, row 1 holds the value and Write, and column 1 takes the extra
// width.
QGroupBox* RegisterWidget::groupCreate(const QString& title, QLabel*& pLabelAddress, QLabel*& pLabelValue,
                                       HexSpinBox*& pAddress, HexSpinBox*& pValue, QPushButton*& pRead,
                                       QPushButton*& pWrite, Access access)
{
    auto* pGroup = new QGroupBox(title);
    auto* pGrid = new QGridLayout(pGroup);
    pLabelAddress = new QLabel(tr("Address"));
    pLabelValue = new QLabel(tr("Value"));
    pAddress = new HexSpinBox(false, pGroup);
    pValue = new HexSpinBox(false, pGroup);
    pRead = new QPushButton(tr("Read"));
    pWrite = new QPushButton(tr("Write"));
    pGrid->addWidget(pLabelAddress, 0, 0);
    pGrid->addWidget(pAddress, 0, 1);
    pGrid->addWidget(pRead, 0, 2);
    pGrid->addWidget(pLabelValue, 1, 0);
    pGrid->addWidget(pValue, 1, 1);
    pGrid->addWidget(pWrite, 1, 2);
    pGrid->setColumnStretch(1, 1);

    // The pointers are captured by value after they are assigned above, not as references to the
    // members. Read goes through guarded, while Write is connected directly because registerWrite
    // catches std::exception itself.
    connect(pRead, &QPushButton::clicked, this, guarded([this, pAddress, pValue, access] {
                registerRead(pAddress, pValue, access);
            }));
    connect(pWrite, &QPushButton::clicked, this, [this, pAddress, pValue, access] {
        registerWrite(pAddress, pValue, access);
    });
    return pGroup;
}

namespace {

// The number a box shows, or a refusal naming what was not sent.
std::optional<uint32_t> typedNumber(const HexSpinBox* pBox, const QString& what, const QString& action,
                                    AbstractWidget& page)
{
    unsigned int number = 0;
    // The message names the action, the field and the shown text, for example: Nothing written:
    // the value "xyz" is not a hexadecimal number.
    if (!pBox->shownNumber(number)) {
        page.statusMessage(AbstractWidget::tr("Nothing %1: the %2 \"%3\" is not a hexadecimal number")
                               .arg(action, what, pBox->text()));
        return std::nullopt;
    }
    return number;
}

}  // namespace

void RegisterWidget::registerRead(HexSpinBox* pAddress, HexSpinBox* pValue, const Access& access)
{
    const std::optional<uint32_t> address = typedNumber(pAddress, tr("address"), tr("read"), *this);
    if (!address) {
        return;
    }
    uint32_t value = 0;
    access.read(*address, value);
    shortcut::NoSignals::setValue(pValue, value);
    statusMessage(tr("Read %1 = %2 OK").arg(hex(*address), hex(value)), 2000);
}

void RegisterWidget::registerWrite(HexSpinBox* pAddress, HexSpinBox* pValue, const Access& access)
{
    // The address is checked before the value, so when both are invalid only the address refusal
    // is shown.
    const std::optional<uint32_t> address = typedNumber(pAddress, tr("address"), tr("written"), *this);
    if (!address) {
        return;
    }
    const std::optional<uint32_t> value = typedNumber(pValue, tr("value"), tr("written"), *this);
    if (!value) {
        return;
    }
    // A throwing write skips the success message. Its text goes both to the status bar and to the
    // setFailed box.
    try {
        access.write(*address, *value);
        statusMessage(tr("Write %1 = %2 OK").arg(hex(*address), hex(*value)), 2000);
    } catch (const std::exception& e) {
        const QString text = QString::fromUtf8(e.what());
        statusMessage(text);
        setFailed.exec(text);
    }
}
