/*
 * Builds the Auto Exposure page on EnableSliderAbstractWidget and keeps it in step with the board
 * through rest::Ae for one generation. controlsBuild lays out the AFPS, flicker and mode controls,
 * four slider rows, a sample interval and three plot tabs, and connects the controls only after
 * they are filled. A control change makes configSet rebuild the whole `config.v1` record and send
 * it. updateStatus reads the enable state and config back and sets the controls. While the page is
 * enabled, a timer reads the status at the chosen interval and feeds the histogram, scene and
 * exposure plots.
 */
#include "module/ae-widget.h"

#include "control/exposure-plot.h"
#include "control/hist-plot.h"
#include "control/scene.h"
#include "control/slider-spin-widget.h"
#include "rest/sensor.h"
#include "shortcut/no-signals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>

#include <array>

namespace {

using V1 = rest::Ae::Config::V1;
using FlickerPeriod = V1::Ecm::FlickerPeriod;

// The record fields of the four slider rows, in row order; the rows'
// captions and ranges are set up beside them in controlsBuild().
const std::array<float V1::*, 4> RowFields = {&V1::setPoint, &V1::tolerance, &V1::dampingOver, &V1::dampingUnder};

// The flicker avoidance periods as the box shows them.
struct FlickerItem {
    // Both the box's item text and the key that configSet and updateStatus match on.
    const char* text;
    FlickerPeriod period;
};
// The box lists items in this order; updateStatus falls back to the first, "Off", for a period not
// listed here.
const std::array<FlickerItem, 3> FlickerItems = {{
    {"Off", FlickerPeriod::FlickerPeriodOff},
    {"100Hz", FlickerPeriod::FlickerPeriod100Hz},
    {"120Hz", FlickerPeriod::FlickerPeriod120Hz},
}};

// Also the starting sample interval: 1000 ms shows as 1.0 s.
const int IntervalInitial = 1000;  // ms

}  // namespace

AeWidget::AeWidget(QWidget* pParent)
    : AeWidget(pParent, "Auto Exposure", rest::Ae::V1)
{
}

AeWidget::AeWidget(QWidget* pParent, const QString& name, rest::Ae::Generation generation)
    : EnableSliderAbstractWidget(pParent, name, int(RowFields.size())), generation(generation)
{
}

void AeWidget::controlsBuild()
{
    EnableSliderAbstractWidget::controlsBuild();
    pCheckBoxEnable->setText(tr("Enable Auto Exposure"));

    // The page's settings, label left and control right.
    auto settingAdd = [this](const QString& label, QWidget* pControl) {
        // rowCount grows with each added row, so each setting lands on a new row below the earlier
        // ones.
        const int row = pGridLayoutReserved->rowCount();
        pGridLayoutReserved->addWidget(new QLabel(label), row, 0);
        pGridLayoutReserved->addWidget(pControl, row, 1);
    };
    pCheckBoxAfps = new QCheckBox();
    settingAdd(tr("AFPS"), pCheckBoxAfps);
    pComboBoxFlickerPeriod = new QComboBox();
    for (const FlickerItem& item : FlickerItems) {
        pComboBoxFlickerPeriod->addItem(item.text);
    }
    settingAdd(tr("Flicker Avoidance Period"), pComboBoxFlickerPeriod);
    pComboBoxMode = new QComboBox();
    // The mode's enum value is kept as item data; configSet and updateStatus go by it, not by the
    // text.
    pComboBoxMode->addItem(tr("Disabled (Setpoint)"), int(V1::ModeDisable));
    pComboBoxMode->addItem(tr("Fix (Static ROI)"), int(V1::ModeFix));
    pComboBoxMode->addItem(tr("Adaptive (Adaptive ROI)"), int(V1::ModeAdaptive));
    settingAdd(tr("Scene Evaluation Mode"), pComboBoxMode);

    // Rows in the order of RowFields.
    sliderRowsSetup({
        {tr("Set Point"), 0, 255, 1},
        {tr("Tolerance"), 0, 100, 1},
        {tr("Damping Over"), 0, 1, 2},
        {tr("Damping Under"), 0, 1, 2},
    });

    pTimer = new QTimer(this);
    // The timer is created stopped; updateStatus starts it only when AE is on.
    pTimer->setInterval(IntervalInitial);

    pSliderSpinWidgetSampleInterval = new SliderSpinWidget(tr("Sample Interval (second)"));
    pSliderSpinWidgetSampleInterval->setRange(0.3, 1.0);
    pSliderSpinWidgetSampleInterval->setDecimals(1);
    pSliderSpinWidgetSampleInterval->setValue(IntervalInitial / 1000.0);
    pGridLayoutScrollArea->addWidget(pSliderSpinWidgetSampleInterval, pGridLayoutScrollArea->rowCount(), 0, 1, 2);

    pTabWidget = new QTabWidget();
    pHistPlot = new HistPlot();
    pScene = new Scene();
    pExposurePlot = new ExposurePlot();
    pTabWidget->addTab(pHistPlot, tr("Histogram"));
    pTabWidget->addTab(pScene, tr("Scene Luminance"));
    pTabWidget->addTab(pExposurePlot, tr("Exposure"));
    const int tabRow = pGridLayoutScrollArea->rowCount();
    pGridLayoutScrollArea->addWidget(pTabWidget, tabRow, 0, 1, 2);
    pGridLayoutScrollArea->setRowStretch(tabRow, 1);

    // Connected once the items are in, so that building sends nothing.
    connect(pCheckBoxAfps, &QCheckBox::toggled, this, guarded([this] { configSet(); }));
    connect(pComboBoxFlickerPeriod, &QComboBox::currentTextChanged, this, guarded([this] { configSet(); }));
    connect(pComboBoxMode, &QComboBox::currentTextChanged, this, [this] {
        guarded([this] { configSet(); })();
        emit refresh();
    });
    connect(pSliderSpinWidgetSampleInterval, &SliderSpinWidget::valueChanged, this,
            [this](double seconds) { pTimer->setInterval(static_cast<int>(seconds * 1000.0)); });
    connect(pTimer, &QTimer::timeout, this, guarded([this] {
                // A tick reads the status only while the enable box is checked.
                if (pCheckBoxEnable->isChecked()) {
                    updateStatusPlot();
                }
            }));
}

void AeWidget::configSet()
{
    // Every shown field is taken from the controls and the whole record is sent, so one change
    // also sends the current values of all the others.
    V1& v1 = config.v1;
    v1.mode = static_cast<V1::Mode>(pComboBoxMode->currentData().toInt());
    for (size_t i = 0; i < RowFields.size(); ++i) {
        // Row i writes field RowFields[i].
        v1.*RowFields[i] = static_cast<float>(sliderSpinWidgets[int(i)]->value());
    }
    for (const FlickerItem& item : FlickerItems) {
        // A text that matches no item leaves the earlier period in the record.
        if (pComboBoxFlickerPeriod->currentText() == item.text) {
            v1.ecm.flickerPeriod = item.period;
        }
    }
    v1.ecm.isAfps = pCheckBoxAfps->isChecked();
    rest::Ae().configSet(config, generation);
}

void AeWidget::enableSet(bool isEnable)
{
    rest::Ae().enableSet(isEnable, generation);
    // Locked only after the board call; if enableSet throws, the lock stays as it was.
    lockSet(isEnable);
}

void AeWidget::reset()
{
    rest::Ae().reset(generation);
    updateStatus();
    emit refresh();
}

void AeWidget::updateStatus()
{
    bool isEnable = false;
    rest::Ae().enableGet(isEnable, generation).configGet(config, generation);
    const V1& v1 = config.v1;

    // Set through shortcut::NoSignals rather than directly: a plain setChecked would emit toggled,
    // which is connected to configSet.
    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
    lockSet(isEnable);
    if (isEnable) {
        pTimer->start();
    } else {
        pTimer->stop();
    }

    // A mode the box does not list leaves the box as it is.
    const int modeIndex = pComboBoxMode->findData(int(v1.mode));
    if (modeIndex >= 0) {
        shortcut::NoSignals::setCurrentIndex(pComboBoxMode, modeIndex);
    }
    QString flickerText = FlickerItems[0].text;
    for (const FlickerItem& item : FlickerItems) {
        if (v1.ecm.flickerPeriod == item.period) {
            flickerText = item.text;
        }
    }
    shortcut::NoSignals::setCurrentText(pComboBoxFlickerPeriod, flickerText);
    shortcut::NoSignals::setChecked(pCheckBoxAfps, bool(v1.ecm.isAfps));
    for (size_t i = 0; i < RowFields.size(); ++i) {
        shortcut::NoSignals::setValue(sliderSpinWidgets[int(i)], v1.*RowFields[i]);
    }

    // The label reads "AE ON" or "AE OFF" for V1, and "AE2" with the same suffix for any other
    // generation.
    const QString module = generation == rest::Ae::V1 ? "AE" : "AE2";
    statusBarLabelLed(isEnable, module + (isEnable ? " ON" : " OFF"));
}

void AeWidget::updateStatusPlot()
{
    const rest::Ae::Status status = statusRead();
    // A histogram of 16 bins from the V1 layout.
    plotsShow(status, 16, status.histogram.v1._16);
}

rest::Ae::Status AeWidget::statusRead()
{
    rest::Ae::Status status{};
    rest::Ae().statusGet(status, generation);
    return status;
}

void AeWidget::plotsShow(const rest::Ae::Status& status, unsigned int count, const unsigned int* bins)
{
    pHistPlot->populate(count, bins);
    pScene->setValues(status.luminance);
    rest::Sensor::Config sensor{};
    // Each tick also reads the sensor config and adds one point of gain and integration time from
    // its `_long` fields.
    rest::Sensor().configGet(sensor);
    pExposurePlot->append(sensor._long.gain, sensor._long.integrationTime);
}

void AeWidget::hideEvent(QHideEvent* pEvent)
{
    EnableSliderAbstractWidget::hideEvent(pEvent);
    // Leaving the page stops polling; it starts again on the next updateStatus with AE on.
    pTimer->stop();
}

void AeWidget::lockSet(bool isEnable)
{
    // Turning AE on disables the manual controls, and turning it off enables them again.
    childrenWidgetsEnableSet(!isEnable);
    // The plots are never locked.
    pTabWidget->setEnabled(true);
}
