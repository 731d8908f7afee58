#include "module/dnr3-widget.h"

#include "control/slider-spin-widget.h"
#include "module/auto-table-edit.h"
#include "module/status-poll-timer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace {

using Config = rest::Dnr3::Config;
using Fields = RecordControls<Config>;

enum Row { RowStrength, RowMotionFactor, RowDeltaFactor, RowCount };

}  // namespace

Dnr3Widget::Dnr3Widget(QWidget* pParent, QString name)
    : EnableAutoLevelSliderAbstractWidget(pParent, name, RowCount)
{
    pCheckBoxEnable->setText(tr("Enable 3D Noise Reduction"));

    // The controls and the fields of the generation-1 record they show.
    const Fields::Row rows[RowCount] = {
        {tr("Strength"), 0, 128, 0, recordField(&Config::v1, &Config::V1::strength)},
        {tr("Motion Factor"), 0, 100000, 0, recordField(&Config::v1, &Config::V1::motionFactor)},
        {tr("Delta Factor"), 0, 1024, 0, recordField(&Config::v1, &Config::V1::deltaFactor)},
    };
    for (int i = 0; i < RowCount; ++i) {
        kept.bind(sliderSpinWidgets[i], rows[i]);
    }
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
    const bool isAuto = kept.record().v1.isAuto;
    if (isEnable && isAuto) {
        pTimer->start();
    } else {
        pTimer->stop();
    }
    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
    childrenWidgetsEnableSet(!isEnable);
    statusBarLabelLed(isEnable, isEnable ? "3DNR ON" : "3DNR OFF");
    workModeChanged(isAuto);
}

void Dnr3Widget::configSet()
{
    kept.send();
}

void Dnr3Widget::enableSet(bool isEnable)
{
    rest::Dnr3().enableSet(isEnable, rest::Dnr3::V1);
    childrenWidgetsEnableSet(!isEnable);
    if (pComboBoxWorkMode->currentIndex() != 0) {
        if (isEnable) {
            pTimer->start();
        } else {
            pTimer->stop();
        }
        pPushButtonEditTable->setVisible(true);
        for (SliderSpinWidget* pRow : sliderSpinWidgets) {
            pRow->setEnabled(false);
        }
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
