#include "module/dnr3-widget.h"

#include "control/slider-spin-widget.h"
#include "module/auto-table-edit.h"
#include "module/status-poll-timer.h"
#include "shortcut/no-signals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>

#include <cmath>

namespace {

using Config = rest::Dnr3::Config;

enum Row { RowStrength, RowMotionFactor, RowDeltaFactor, RowCount };

}  // namespace

Dnr3Widget::Dnr3Widget(QWidget* pParent, QString name)
    : EnableAutoLevelSliderAbstractWidget(pParent, name, RowCount)
{
}

void Dnr3Widget::controlsBuild()
{
    EnableAutoLevelSliderAbstractWidget::controlsBuild();
    pCheckBoxEnable->setText(tr("Enable 3D Noise Reduction"));

    // The controls and the fields of the generation-1 record they show.
    kept.bindRows(sliderSpinWidgets, {
        {tr("Strength"), 0, 128, 0, recordField(&Config::v1, &Config::V1::strength)},
        {tr("Motion Factor"), 0, 100000, 0, recordField(&Config::v1, &Config::V1::motionFactor)},
        {tr("Delta Factor"), 0, 1024, 0, recordField(&Config::v1, &Config::V1::deltaFactor)},
    });
    kept.bindIndex(pComboBoxWorkMode, recordField<Config>([](auto& c) -> auto& { return c.v1.isAuto; }));
    // The level travels as a double holding a whole number.
    kept.bind(pSliderSpinWidgetLevel, recordField<Config>([](auto& c) -> auto& { return c.v1.autoLevel; },
                                                          [](double level) { return std::trunc(level); }));
    pGridLayoutScrollArea->setRowStretch(pGridLayoutScrollArea->rowCount(), 1);

    // In Auto mode the page polls the board itself, in the place of the
    // framework's timer; the framework's rules start and stop it.
    delete pTimer;
    pTimer = statusPollTimer(this);
}

void Dnr3Widget::updateStatus()
{
    const bool isEnable = kept.readEnabled();
    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
    // The poll runs while the module is on in Auto mode, as just read.
    EnableAutoLevelSliderAbstractWidget::updateStatus();
    childrenWidgetsEnableSet(!isEnable);
    statusBarLabelLed(isEnable, isEnable ? "3DNR ON" : "3DNR OFF");
    workModeChanged(kept.record().v1.isAuto);
}

void Dnr3Widget::configSet()
{
    kept.send();
}

void Dnr3Widget::enableSet(bool isEnable)
{
    rest::Dnr3().enableSet(isEnable, rest::Dnr3::V1);
    childrenWidgetsEnableSet(!isEnable);
    // In Auto mode the rows stay locked and the poll follows the new state.
    if (isAuto()) {
        EnableAutoLevelSliderAbstractWidget::enableSet(isEnable);
        workModeChanged(true);
    }
}

void Dnr3Widget::reset()
{
    rest::Dnr3().reset(rest::Dnr3::V1);
    updateStatus();
    emit refresh();
}

void Dnr3Widget::editTable()
{
    autoTableEdit<rest::Dnr3>(this, rest::Dnr3::V1);
}
