/*
 * Builds the sensor panel: a driver picker, a resolution box, a test-pattern switch, and read-only
 * connection and Bayer labels, all tied to the board's sensor and camera services. A one-second
 * single-shot timer asks for the first refresh. updateStatus then reads config and status and
 * fills the controls without sending them back. Edits to resolution or test pattern go through
 * configSet, which reads the board's config first and changes only those two fields. The driver
 * menu is rebuilt from the board's file list each time it opens, and a pick takes effect only when
 * Change Driver sends it.
 */
#include "module/sensor-widget.h"

#include "board-file-menu.h"
#include "main-window.h"
#include "module/sensor-resolution.h"
#include "shortcut/no-signals.h"

#include <rest/camera.h>
#include <rest/file-system.h>
#include <rest/sensor.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Kept untranslated so tr() can be applied both where it is shown and where driverChange compares
// the button caption against it.
const char* const DriverPlaceholder = QT_TRANSLATE_NOOP("SensorWidget", "Select Sensor Driver (*.drv)");

// Maps the config's Bayer enum to its name; any other value shows as Not Found.
QString bayerText(int32_t pattern)
{
    switch (pattern) {
    case rest::Sensor::Config::Bggr:
        return "BGGR";
    case rest::Sensor::Config::Gbrg:
        return "GBRG";
    case rest::Sensor::Config::Grbg:
        return "GRBG";
    case rest::Sensor::Config::Rggb:
        return "RGGB";
    default:
        return "Not Found";
    }
}

// A label in a styled panel frame.
QLabel* valueLabel()
{
    auto* pLabel = new QLabel(AbstractWidget::tr("Not Found"));
    pLabel->setFrameStyle(QFrame::StyledPanel);
    return pLabel;
}

}  // namespace

SensorWidget::SensorWidget(QWidget* pParent)
    : AbstractWidget(pParent, "Sensor Control")
{
    // Fires once, one second after construction, to ask for the first refresh.
    pTimerStartUp = new QTimer(this);
    pTimerStartUp->setSingleShot(true);
    pTimerStartUp->setTimerType(Qt::CoarseTimer);
    pTimerStartUp->setInterval(1000);
    connect(pTimerStartUp, &QTimer::timeout, this, &AbstractWidget::refresh);
    pTimerStartUp->start();
}

void SensorWidget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    pPushButtonDriverList = new QPushButton(tr(DriverPlaceholder));
    pMenuDriver = new QMenu(pPushButtonDriverList);
    pPushButtonDriverList->setMenu(pMenuDriver);
    pPushButtonDriverChange = new QPushButton(tr("Change Driver"));
    auto* pDriverRow = new QHBoxLayout();
    pDriverRow->addWidget(pPushButtonDriverList, 1);
    pDriverRow->addWidget(pPushButtonDriverChange);

    pComboBoxResolution = new QComboBox();
    pComboBoxResolution->setEditable(false);
    pCheckBoxTestPattern = new QCheckBox();
    pLabelSensorConnectValue = valueLabel();
    pLabelSensorBayerPatternValue = valueLabel();

    QGridLayout* pGrid = pGridLayoutScrollArea;
    pGrid->addWidget(new QLabel(tr("Sensor Driver")), 0, 0);
    pGrid->addLayout(pDriverRow, 0, 1);
    pGrid->addWidget(new QLabel(tr("Resolution")), 1, 0);
    pGrid->addWidget(pComboBoxResolution, 1, 1);
    pGrid->addWidget(new QLabel(tr("Enable Test Pattern")), 2, 0);
    pGrid->addWidget(pCheckBoxTestPattern, 2, 1);
    pGrid->addWidget(new QLabel(tr("Connection Status")), 3, 0);
    pGrid->addWidget(pLabelSensorConnectValue, 3, 1);
    pGrid->addWidget(new QLabel(tr("Bayer Pattern")), 4, 0);
    pGrid->addWidget(pLabelSensorBayerPatternValue, 4, 1);
    pGrid->setColumnStretch(1, 1);
    pGrid->setRowStretch(5, 1);

    // The menu is refilled each time it is about to open, so it lists the board's drivers as they
    // are at that moment.
    connect(pMenuDriver, &QMenu::aboutToShow, this, guarded([this] { driverMenuFill(); }));
    connect(pPushButtonDriverChange, &QPushButton::clicked, this, guarded([this] { driverChange(); }));
    // Both controls send the config on change; refreshes set them with signals blocked, so a
    // refresh does not echo back to the board.
    connect(pComboBoxResolution, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            guarded([this] { configSet(); }));
    connect(pCheckBoxTestPattern, &QCheckBox::toggled, this, guarded([this] { configSet(); }));
}

void SensorWidget::driverMenuFill()
{
    pMenuDriver->clear();
    // A list beyond the limit is refused like a failed one: the menu stays
    // empty. The chosen name goes back to the board: only plain ones are
    // offered.
    const std::vector<std::string> names = BoardFileMenu::plainNames(
        "drv",
        {tr("sensor drivers"),
         [](int count) {
             return tr("%n sensor driver name(s) of the board are not plain file names and are not offered", "",
                       count);
         }},
        [this](const QString& text) { statusMessage(text); });
    // A pick only writes the name into the button caption; nothing reaches the board until Change
    // Driver is pressed.
    for (const std::string& name : names) {
        const QString text = QString::fromStdString(name);
        connect(pMenuDriver->addAction(text), &QAction::triggered, pPushButtonDriverList,
                [this, text] { pPushButtonDriverList->setText(text); });
    }
    // The Not Found entry has no handler, so picking it leaves the caption as it was.
    if (names.empty()) {
        pMenuDriver->addAction(tr("Not Found"));
    }
}

void SensorWidget::driverChange()
{
    const QString name = pPushButtonDriverList->text();
    // The caption is no driver: sending it would ask the board for a file
    // that is not there.
    if (name.isEmpty() || name == tr(DriverPlaceholder)) {
        throw std::invalid_argument(tr("Nothing sent: choose a sensor driver first").toStdString());
    }
    // After the board takes the driver, refresh rereads everything the change may have affected.
    rest::Sensor().driverChange(name.toStdString());
    emit refresh();
}

void SensorWidget::configSet()
{
    // The board's config is read first, so fields this panel does not edit, such as the Bayer
    // pattern, go back unchanged.
    rest::Sensor::Config config{};
    rest::Sensor().configGet(config);
    config.isTestPattern = pCheckBoxTestPattern->isChecked();
    // An empty box keeps the resolution the board just gave: 0x0 is no
    // resolution of any sensor.
    resolutionCurrent(pComboBoxResolution, config.resolution);
    rest::Sensor().configSet(config);
}

// Reads which camera input is current and triggers the action at that position in the main
// window's Sensor Menu. A missing window or menu, or an index outside its actions, does nothing.
void SensorWidget::inputMark()
{
    int32_t count = 0;
    int32_t index = 0;
    rest::Camera().inputInfo(count, index);
    MainWindow* pMainWindow = mainWindow();
    if (!pMainWindow) {
        return;
    }
    auto* pMenu = pMainWindow->menuBar()->findChild<QMenu*>("Sensor Menu");
    if (pMenu && index >= 0 && index < pMenu->actions().size()) {
        pMenu->actions().at(index)->trigger();
    }
}

void SensorWidget::updateStatus()
{
    // While isInit is set, a call only clears it and returns, so that call reads nothing from the
    // board.
    if (isInit) {
        isInit = false;
        return;
    }
    inputMark();

    rest::Sensor::Config config{};
    rest::Sensor::Status status{};
    rest::Sensor().configGet(config).statusGet(status);

    // driverName is a fixed array. strnlen stops at its size, so a name that fills it with no
    // terminator is still read only within it.
    pPushButtonDriverList->setText(
        QString::fromUtf8(status.driverName, int(strnlen(status.driverName, sizeof status.driverName))));
    if (status.isConnected) {
        pLabelSensorConnectValue->setStyleSheet("QLabel { color : green; }");
        pLabelSensorConnectValue->setText("Connected");
        statusBarLabelLed(true, tr("Sensor Connected"));
    } else {
        pLabelSensorConnectValue->setStyleSheet("QLabel { color : red; }");
        pLabelSensorConnectValue->setText("Disconnected");
        statusBarLabelLed(false, tr("Sensor Disconnected"));
    }
    // The resolution box only ever holds one item: the board's current resolution.
    resolutionShow(pComboBoxResolution, status.resolutionCollection.resolution);
    // Set without signals so the refresh does not call configSet.
    shortcut::NoSignals::setChecked(pCheckBoxTestPattern, bool(config.isTestPattern));
    pLabelSensorBayerPatternValue->setText(bayerText(config.bayerPattern));
}
