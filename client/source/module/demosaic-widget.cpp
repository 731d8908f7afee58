#include "module/demosaic-widget.h"

#include "shortcut/no-signals.h"

#include <QCheckBox>
#include <QGridLayout>

namespace {

using Config = rest::DeMosaic::Config;
const rest::DeMosaic::Generation Generation = rest::DeMosaic::V1;

}  // namespace

DeMosaicWidget::DeMosaicWidget(QWidget* pParent)
    : EnableSliderAbstractWidget(pParent, "Demosaicing", Sum)
{
}

void DeMosaicWidget::controlsBuild()
{
    EnableSliderAbstractWidget::controlsBuild();
    pCheckBoxEnable->setText(tr("Enable DeMosaic"));
    controls.bindRows(sliderSpinWidgets, {
        {tr("Texture Detection Threshold"), 0, 255, 0, recordField(&Config::v1, &Config::V1::threshold)},
    });
    pGridLayoutScrollArea->setRowStretch(pGridLayoutScrollArea->rowCount(), 1);
}

// The first generation's record is the threshold and the bypass flag, both
// taken from the controls; the rest of the union goes out as zeros.
void DeMosaicWidget::configSet()
{
    Config config{};
    controls.put(TextureDetectionThreshold, config);
    config.v1.isBypass = pCheckBoxEnable->isChecked();
    childrenWidgetsEnableSet(!pCheckBoxEnable->isChecked());
    rest::DeMosaic().configSet(config, Generation);
}

void DeMosaicWidget::enableSet(bool isEnable)
{
    rest::DeMosaic().enableSet(isEnable, Generation);
    childrenWidgetsEnableSet(!isEnable);
}

void DeMosaicWidget::reset()
{
    rest::DeMosaic().reset(Generation);
    updateStatus();
}

void DeMosaicWidget::updateStatus()
{
    bool isEnable = false;
    Config config{};
    rest::DeMosaic().enableGet(isEnable, Generation).configGet(config, Generation);
    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
    childrenWidgetsEnableSet(!isEnable);
    // The bypass flag as read is not shown.
    controls.fill(config);
}
