/*
 * Exposure control page: gain and integration-time rows edit the sensor's long-exposure settings,
 * and a bar shows the current exposure as a percentage. updateStatus checks whether auto exposure
 * is on, trying the V2 interface and falling back to V1. It locks the rows while auto exposure is
 * on and re-reads the sensor's config and status to set the row ranges and values. A poll timer
 * refreshes the bar. showEvent and hideEvent start and stop it, and updateStatus also starts it
 * when auto exposure is on and stops it when it is off.
 */
#include "module/ec-widget.h"

#include "control/slider-spin-widget.h"
#include "module/exposure-range.h"
#include "module/status-poll-timer.h"
#include "rest/ae.h"
#include "shortcut/no-signals.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {
using Config = rest::Sensor::Config;
}  // namespace

EcWidget::EcWidget(QWidget* pParent)
    : AbstractWidget(pParent, "Exposure Control", false)
{
}

void EcWidget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    pSliderSpinWidgetGain = new SliderSpinWidget(tr("Gain"));
    pSliderSpinWidgetGain->setDecimals(4);
    pGridLayoutScrollArea->addWidget(pSliderSpinWidgetGain, 0, 0);
    pSliderSpinWidgetIntegration = new SliderSpinWidget(tr("Integration Time (ms)"));
    pSliderSpinWidgetIntegration->setDecimals(2);
    pGridLayoutScrollArea->addWidget(pSliderSpinWidgetIntegration, 1, 0);

    auto* pGroupBox = new QGroupBox(tr("Exposure"));
    auto* pLayout = new QVBoxLayout(pGroupBox);
    pProgressBarExposure = new QProgressBar();
    pProgressBarExposure->setRange(0, 100);
    pLayout->addWidget(pProgressBarExposure);
    pGridLayoutScrollArea->addWidget(pGroupBox, 2, 0);
    pGridLayoutScrollArea->setRowStretch(3, 1);

    controls.bind(pSliderSpinWidgetGain, recordField(&Config::_long, &Config::Exposure::gain));
    // Shown in milliseconds, kept in seconds.
    controls.bind(pSliderSpinWidgetIntegration,
                  recordField(&Config::_long, &Config::Exposure::integrationTime, 1000.0));
    // A move on either row sends the whole exposure config at once.
    for (SliderSpinWidget* pRow : {pSliderSpinWidgetGain, pSliderSpinWidgetIntegration}) {
        connect(pRow, &SliderSpinWidget::valueChanged, this, guarded([this] { configSet(); }));
    }

    pTimer = statusPollTimer(this, [this] { barUpdate(); });
}

void EcWidget::configSet()
{
    // While auto exposure keeps a row locked, nothing is sent, even if a value change arrives.
    if (!pSliderSpinWidgetGain->isEnabled() || !pSliderSpinWidgetIntegration->isEnabled()) {
        return;
    }
    // Only the row the user moved changes its field: the other keeps the
    // board's value even where its row could not show it exactly.
    recordReadRequire(controls.hasFilled());
    controls.take(config);
    rest::Sensor().configSet(config);
}

void EcWidget::updateStatus()
{
    bool isAeOn = false;
    rest::Ae::Config ae{};
    try {
        // Any exception from the V2 calls leads to the V1 read. If the V1 calls succeed they
        // overwrite whatever the V2 calls had already put into isAeOn and ae.
        rest::Ae().enableGet(isAeOn, rest::Ae::V2).configGet(ae, rest::Ae::V2);
    } catch (const std::exception&) {
        rest::Ae().enableGet(isAeOn, rest::Ae::V1).configGet(ae, rest::Ae::V1);
    }

    pSliderSpinWidgetGain->setEnabled(!isAeOn);
    pSliderSpinWidgetIntegration->setEnabled(!isAeOn);
    // The LED reports manual exposure control, so it is lit exactly when auto exposure is off.
    statusBarLabelLed(!isAeOn, isAeOn ? "EC OFF" : "EC ON");
    if (isAeOn) {
        pTimer->start();
    } else {
        pTimer->stop();
    }

    sensorRead();

    shortcut::NoSignals::setRange(pSliderSpinWidgetGain, status.gain.min, status.gain.max);
    // The integration row is bounded in whole milliseconds, rounded down to the flicker step. The
    // flicker period always comes from the V1 part of the AE config, whichever interface answered.
    const exposure::Bounds bounds = exposure::integrationBounds(status.integrationTime, ae.v1.ecm.flickerPeriod);
    shortcut::NoSignals::setRange(pSliderSpinWidgetIntegration, bounds.min, bounds.max);
    controls.fill(config);
}

void EcWidget::sensorRead()
{
    Config boardConfig{};
    rest::Sensor::Status boardStatus{};
    rest::Sensor().configGet(boardConfig).statusGet(boardStatus);
    // The results are assigned only after both calls return, so a failed read leaves config and
    // status as they were.
    config = boardConfig;
    status = boardStatus;
}

void EcWidget::barUpdate()
{
    sensorRead();

    const exposure::Bar bar = exposure::exposureBar(config._long, status);
    // A percentage outside 0 to 100 comes back as Keep, which falls through both branches and
    // leaves the bar showing its last value.
    if (bar.kind == exposure::Bar::Value) {
        shortcut::NoSignals::setValue(pProgressBarExposure, bar.value);
    } else if (bar.kind == exposure::Bar::Empty) {
        // The bar is reset with its signals blocked, the same as the value path above.
        const QSignalBlocker blocker(pProgressBarExposure);
        pProgressBarExposure->reset();
    }
}

void EcWidget::showEvent(QShowEvent* pEvent)
{
    AbstractWidget::showEvent(pEvent);
    pTimer->start();
}

void EcWidget::hideEvent(QHideEvent* pEvent)
{
    AbstractWidget::hideEvent(pEvent);
    pTimer->stop();
}
