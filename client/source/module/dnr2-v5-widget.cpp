#include "module/dnr2-v5-widget.h"

#include "control/slider-spin-widget.h"
#include "module/auto-table-edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>

namespace {

using Config = rest::Dnr2::Config;
using Fields = RecordControls<Config>;

enum Row { RowStatic, RowMoving, RowSlope, RowSigma, RowCount };

}  // namespace

Dnr2V5Widget::Dnr2V5Widget(QWidget* pParent, QString name)
    : EnableAutoSliderAbstractWidget(pParent, name, RowCount)
{
    pCheckBoxEnable->setText(tr("Enable 2D Noise Reduction 5"));

    // The controls and the fields of the generation-5 record they show.
    const Fields::Row rows[RowCount] = {
        {tr("Blending Opacity Static"), 0, 100, 0,
         recordField<Config>([](auto& c) -> auto& { return c.v5.blendOpacity._static; })},
        {tr("Blending Opacity Moving"), 0, 100, 0,
         recordField<Config>([](auto& c) -> auto& { return c.v5.blendOpacity.moving; })},
        {tr("Blending Slope"), 0.1, 32, 1, recordField(&Config::v5, &Config::V5::denoiseStrength)},
        {tr("Sigma"), 0.01, 100, 2, recordField(&Config::v5, &Config::V5::sigma)},
    };
    for (int i = 0; i < RowCount; ++i) {
        kept.bind(sliderSpinWidgets[i], rows[i]);
    }
    kept.bindIndex(pComboBoxWorkMode, recordField<Config>([](auto& c) -> auto& { return c.v5.isAuto; }));
    pGridLayoutScrollArea->setRowStretch(pGridLayoutScrollArea->rowCount(), 1);

    // After the base's send of an opacity edit: the edited row is pulled
    // back so that static <= moving holds, and the record goes again.
    SliderSpinWidget* pStatic = sliderSpinWidgets[RowStatic];
    SliderSpinWidget* pMoving = sliderSpinWidgets[RowMoving];
    connect(pStatic, &SliderSpinWidget::valueChanged, this, guarded([this, pStatic, pMoving](double value) {
                if (value > pMoving->value()) {
                    shortcut::NoSignals::setValue(pStatic, pMoving->value());
                }
                configSet();
            }));
    connect(pMoving, &SliderSpinWidget::valueChanged, this, guarded([this, pStatic, pMoving](double value) {
                if (pStatic->value() > value) {
                    shortcut::NoSignals::setValue(pMoving, pStatic->value());
                }
                configSet();
            }));
}

void Dnr2V5Widget::updateStatus()
{
    const bool isEnable = kept.readEnabled();
    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
    workModeChanged(kept.record().v5.isAuto);
    statusBarLabelLed(isEnable, isEnable ? "2DNR v5 ON" : "2DNR v5 OFF");
    childrenWidgetsEnableSet(!isEnable);
}

void Dnr2V5Widget::configSet()
{
    kept.send();
}

void Dnr2V5Widget::enableSet(bool isEnable)
{
    rest::Dnr2().enableSet(isEnable, rest::Dnr2::V5);
    childrenWidgetsEnableSet(!isEnable);
}

void Dnr2V5Widget::reset()
{
    rest::Dnr2().reset(rest::Dnr2::V5);
    updateStatus();
}

void Dnr2V5Widget::editTable()
{
    autoTableEdit<rest::Dnr2>(this, rest::Dnr2::V5);
}
