/*
 * Runs the auto white balance page: an enable box, a reset button, mode, illumination profile and
 * damping controls, and four read-only projection fields. Enabling first sends a config record
 * built from the controls, then the enable state. It then locks those controls and starts a timer
 * that refreshes the projections; disabling unlocks them and stops it. updateStatus reads enable
 * state and config, rebuilds the profile list from the record and shows both, and hiding the page
 * stops the timer.
 */
#include "module/awb-widget.h"

#include "rest/awb.h"
#include "shortcut/no-signals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Projection refresh period while the module is enabled.
const int TimerInterval = 500;  // ms

QString projectionText(double value)
{
    // Three decimals: 0.5 shows as "0.500", 12.34567 as "12.346".
    return QString::number(value, 'f', 3);
}

}  // namespace

AwbWidget::AwbWidget(QWidget* pParent)
    : AbstractWidget(pParent, "Auto White Balance")
{
}

void AwbWidget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    pCheckBoxEnable = new QCheckBox(tr("Enable Auto White Balance"));
    pGridLayoutScrollArea->addWidget(pCheckBoxEnable, 0, 0);
    pPushButtonReset = new QPushButton(tr("Reset"));
    pGridLayoutScrollArea->addWidget(pPushButtonReset, 0, 1);

    auto rowAdd = [this](const QString& label, QWidget* pControl) {
        // rowCount is the next free row, so each call appends one row.
        const int row = pGridLayoutScrollArea->rowCount();
        pGridLayoutScrollArea->addWidget(new QLabel(label), row, 0);
        pGridLayoutScrollArea->addWidget(pControl, row, 1);
    };
    pComboBoxMode = new QComboBox();
    pComboBoxMode->addItems({tr("Auto"), tr("Manual")});
    rowAdd(tr("White Balance Mode"), pComboBoxMode);
    pComboBoxIllumination = new QComboBox();
    rowAdd(tr("Illumination Profile"), pComboBoxIllumination);
    pCheckBoxDampingEnable = new QCheckBox();
    rowAdd(tr("Damping"), pCheckBoxDampingEnable);

    // Read-only, three decimals, any number of digits before the point;
    // enabled, so that the live values are not greyed out.
    auto projectionAdd = [&rowAdd](const QString& label) {
        auto* pLineEdit = new QLineEdit();
        pLineEdit->setReadOnly(true);
        rowAdd(label, pLineEdit);
        return pLineEdit;
    };
    pLineEditRgMaxSky = projectionAdd(tr("R/G Max Sky Projection"));
    pLineEditRgIndoor = projectionAdd(tr("R/G Indoor Min Projection"));
    pLineEditRgOutdoor = projectionAdd(tr("R/G Outdoor Min Projection"));
    pLineEditRgMax = projectionAdd(tr("R/G Max Projection"));
    // The stretch row after the last control keeps the rows at the top.
    pGridLayoutScrollArea->setRowStretch(pGridLayoutScrollArea->rowCount(), 1);

    pTimer = new QTimer(this);
    pTimer->setInterval(TimerInterval);

    connect(pCheckBoxEnable, &QCheckBox::toggled, this, guarded([this](bool isChecked) { enableSet(isChecked); }));
    connect(pPushButtonReset, &QPushButton::clicked, this, guarded([this] {
                // Re-read after the reset so the controls show the board's values.
                rest::Awb().reset();
                updateStatus();
            }));
    connect(pTimer, &QTimer::timeout, this, guarded([this] { statusShow(); }));
}

void AwbWidget::enableSet(bool isEnable)
{
    if (isEnable) {
        // Only enabling sends the config, so the board starts with the page's settings; disabling
        // sends the enable state alone.
        configSet();
    }
    rest::Awb().enableSet(isEnable);
    lockSet(isEnable);
    timerSet(isEnable);
}

void AwbWidget::configSet()
{
    guarded([this] {
        rest::Awb::Config record{};
        record.isAuto = pComboBoxMode->currentText() == tr("Auto");
        // The list holds the board's profiles in the record's order, so the index is the profile
        // index; an empty list gives -1.
        record.illuminationProfileIndex = pComboBoxIllumination->currentIndex();
        record.isDamping = pCheckBoxDampingEnable->isChecked();
        rest::Awb().configSet(record);
    })();
}

void AwbWidget::updateStatus()
{
    bool isEnable = false;
    rest::Awb::Config record{};
    rest::Awb().enableGet(isEnable).configGet(record);

    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
    timerSet(isEnable);
    shortcut::NoSignals::setCurrentText(pComboBoxMode, record.isAuto ? tr("Auto") : tr("Manual"));

    // Signals stay blocked while the list is cleared and refilled; the board's index is then
    // selected without signals.
    pComboBoxIllumination->blockSignals(true);
    pComboBoxIllumination->clear();
    // A record with no profiles leaves the list empty.
    for (int32_t i = 0; i < record.profilesCountGet(); ++i) {
        pComboBoxIllumination->addItem(QString::fromStdString(record.profileNameGet(i)));
    }
    pComboBoxIllumination->blockSignals(false);
    shortcut::NoSignals::setCurrentIndex(pComboBoxIllumination, record.illuminationProfileIndex);

    shortcut::NoSignals::setChecked(pCheckBoxDampingEnable, bool(record.isDamping));
    lockSet(isEnable);
    statusBarLabelLed(isEnable, isEnable ? "AWB ON" : "AWB OFF");
}

void AwbWidget::statusShow()
{
    rest::Awb::Status status{};
    rest::Awb().statusGet(status);
    pLineEditRgIndoor->setText(projectionText(status.indoorMin));
    pLineEditRgOutdoor->setText(projectionText(status.outdoorMin));
    pLineEditRgMax->setText(projectionText(status.max));
    pLineEditRgMaxSky->setText(projectionText(status.maxSky));
}

void AwbWidget::hideEvent(QHideEvent* pEvent)
{
    AbstractWidget::hideEvent(pEvent);
    pTimer->stop();
}

void AwbWidget::lockSet(bool isEnable)
{
    // While auto white balance runs, its config controls are locked; the enable box and reset
    // button stay usable.
    for (QWidget* pControl : {static_cast<QWidget*>(pComboBoxMode), static_cast<QWidget*>(pComboBoxIllumination),
                              static_cast<QWidget*>(pCheckBoxDampingEnable)}) {
        pControl->setEnabled(!isEnable);
    }
}

void AwbWidget::timerSet(bool isRunning)
{
    if (isRunning) {
        pTimer->start();
    } else {
        pTimer->stop();
    }
}
