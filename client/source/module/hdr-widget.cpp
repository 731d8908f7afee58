/*
 * Enable-and-slider page for HDR version 1. Two slider rows are bound to the V1 record's extension
 * bit and exposure ratio. configSet copies the rows into config.v1 and sends the whole config.
 * updateStatus reads the enable state and config together, fills the rows, and locks the child
 * controls while HDR is on.
 */
#include "module/hdr-widget.h"

#include "shortcut/no-signals.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

#include <cmath>

namespace {

using V1 = rest::Hdr::Config::V1;

}  // namespace

HdrWidget::HdrWidget(QWidget* pParent)
    : EnableSliderAbstractWidget(pParent, "High Dynamic Range", Sum)
{
}

void HdrWidget::controlsBuild()
{
    EnableSliderAbstractWidget::controlsBuild();
    pCheckBoxEnable->setText(tr("Enable High Dynamic Range"));
    sliderRowsSetup({{tr("Extension Bit"), 0, 4, 0}, {tr("Exposure Ratio"), 1, 64, 0}});
    // The base sends every row's change through configSet().
    controls.bind(sliderSpinWidgets[ExtensionBit], recordField<V1>([](V1& r) -> auto& { return r.extensionBit; }));
    controls.bind(sliderSpinWidgets[ExposureRatio],
                  recordField<V1>([](V1& r) -> auto& { return r.exposureRatio; },
                                  [](double value) { return static_cast<float>(std::trunc(value)); }));
    pPushButtonRest->hide();
    pGridLayoutScrollArea->setRowStretch(pGridLayoutScrollArea->rowCount(), 1);
}

void HdrWidget::configSet()
{
    recordReadRequire(controls.hasFilled());
    // config still holds what the last updateStatus read; the row values are written into its v1
    // part before everything is sent.
    controls.take(config.v1);
    rest::Hdr().configSet(config, rest::Hdr::V1);
}

void HdrWidget::enableSet(bool isChecked)
{
    rest::Hdr().enableSet(isChecked, rest::Hdr::V1);
}

void HdrWidget::updateStatus()
{
    bool isEnabled = false;
    rest::Hdr hdr;
    hdr.enableGet(isEnabled, rest::Hdr::V1).configGet(config, rest::Hdr::V1);
    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnabled);
    // The rows can be edited only while HDR is off.
    childrenWidgetsEnableSet(!isEnabled);
    statusBarLabelLed(isEnabled, isEnabled ? tr("HDR ON") : tr("HDR OFF"));
    controls.fill(config.v1);
}
