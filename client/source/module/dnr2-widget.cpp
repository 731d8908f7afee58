#include "module/dnr2-widget.h"

#include "control/slider-spin-widget.h"
#include "module/auto-table-edit.h"
#include "module/status-poll-timer.h"
#include "shortcut/no-signals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>

namespace {

using Config = rest::Dnr2::Config;

constexpr rest::Dnr2::Generation Generation = rest::Dnr2::V1;

}  // namespace

Dnr2Widget::Dnr2Widget(QWidget* pParent, QString name)
    : EnableAutoLevelSliderAbstractWidget(pParent, name, RowCount)
{
}

void Dnr2Widget::controlsBuild()
{
    EnableAutoLevelSliderAbstractWidget::controlsBuild();
    pCheckBoxEnable->setText(tr("Enable 2D Noise Reduction"));

    // The rows and the fields of generation 1 they show.
    kept.bindRows(sliderSpinWidgets, {
        {tr("Denoise Pre-gamma Strength"), 0, 127, 0,
         recordField<Config>([](auto& c) -> auto& { return c.v1.denoisePregammaStrength; })},
        {tr("Denoise Strength"), 0, 127, 0, recordField<Config>([](auto& c) -> auto& { return c.v1.denoiseStrength; })},
        {tr("Sigma"), 0.1, 12.0, 1, recordField<Config>([](auto& c) -> auto& { return c.v1.sigma; })},
    });
    kept.bindIndex(pComboBoxWorkMode, recordField<Config>([](auto& c) -> auto& { return c.v1.isAuto; }));
    kept.bind(pSliderSpinWidgetLevel, recordField<Config>([](auto& c) -> auto& { return c.v1.autoLevel; }));

    pGridLayoutScrollArea->setRowStretch(pGridLayoutScrollArea->rowCount(), 1);

    // In Auto mode the board's choice is re-read every second.
    delete pTimer;
    pTimer = statusPollTimer(this);
}

void Dnr2Widget::updateStatus()
{
    const bool isEnable = kept.readEnabled();
    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
    // The poll runs while the module is on in Auto mode, as just read.
    EnableAutoLevelSliderAbstractWidget::updateStatus();
    childrenWidgetsEnableSet(!isEnable);
    statusBarLabelLed(isEnable, isEnable ? "2DNR ON" : "2DNR OFF");
    workModeChanged(kept.record().v1.isAuto);
}

void Dnr2Widget::configSet()
{
    kept.send();
}

void Dnr2Widget::enableSet(bool isEnable)
{
    rest::Dnr2().enableSet(isEnable, Generation);
    childrenWidgetsEnableSet(!isEnable);
    // In Auto mode the rows stay locked and the poll follows the new state.
    if (isAuto()) {
        EnableAutoLevelSliderAbstractWidget::enableSet(isEnable);
        workModeChanged(true);
    }
}

void Dnr2Widget::reset()
{
    rest::Dnr2().reset(Generation);
    updateStatus();
    emit refresh();
}

void Dnr2Widget::editTable()
{
    autoTableEdit<rest::Dnr2>(this, Generation);
}
