/*
 * Builds the generation-3 TNR panel on the enable/auto/level base. Five slider rows, the enable
 * switch, the work-mode box and the level slider are each bound through kept to one field of the
 * Dnr3 record. updateStatus reads the record into them and configSet sends it back; reset and
 * editTable act on the V3 generation.
 */
#include "module/tnr-param-widget.h"

#include "control/slider-spin-widget.h"
#include "module/auto-table-edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>

namespace {

using Config = rest::Dnr3::Config;
using Fields = RecordControls<Config>;

// The enum order is the order of sliderSpinWidgets and of rows in controlsBuild, and RowCount,
// being last, sizes both.
enum Row { RowNoiseLevel, RowMotionSlope, RowSadWeight, RowFilterLength, RowFilterLength2, RowCount };

}  // namespace

TnrParamWidget::TnrParamWidget(QWidget* pParent)
    : EnableAutoLevelSliderAbstractWidget(pParent, "TNR Param", RowCount)
{
}

void TnrParamWidget::controlsBuild()
{
    EnableAutoLevelSliderAbstractWidget::controlsBuild();
    pCheckBoxEnable->setText(tr("Enable TNR"));
    // The level runs 1.0..3.0 in steps of one tenth.
    pSliderSpinWidgetLevel->setRange(1.0, 3.0);
    pSliderSpinWidgetLevel->setDecimals(1);

    // The controls and the fields of the generation-3 TNR record they show.
    const Fields::Row rows[RowCount] = {
        {tr("Noise Level"), 0, 1024, 0, recordField<Config>([](auto& c) -> auto& { return c.v3.tnr.noiseLevel; })},
        {tr("Motion Slope"), 1, 100, 0, recordField<Config>([](auto& c) -> auto& { return c.v3.tnr.motionSlope; })},
        {tr("SAD Weight"), 0, 16, 0, recordField<Config>([](auto& c) -> auto& { return c.v3.tnr.sadWeight; })},
        {tr("Filter Length"), 0, 1024, 0,
         recordField<Config>([](auto& c) -> auto& { return c.v3.tnr.filterLength; })},
        {tr("Filter Length 2"), 0, 100, 0,
         recordField<Config>([](auto& c) -> auto& { return c.v3.tnr.filterLength2; })},
    };
    for (int i = 0; i < RowCount; ++i) {
        kept.bind(sliderSpinWidgets[i], rows[i]);
    }
    kept.bind(pCheckBoxEnable, recordField<Config>([](auto& c) -> auto& { return c.v3.tnr.isEnable; }));
    // The combo's index, not its text, is bound to isAuto.
    kept.bindIndex(pComboBoxWorkMode, recordField<Config>([](auto& c) -> auto& { return c.v3.tnr.isAuto; }));
    kept.bind(pSliderSpinWidgetLevel, recordField<Config>([](auto& c) -> auto& { return c.v3.tnr.autoLevel; }));
    pGridLayoutScrollArea->setRowStretch(pGridLayoutScrollArea->rowCount(), 1);
}

void TnrParamWidget::updateStatus()
{
    kept.read();
    const Config::V3::Tnr& tnr = kept.record().v3.tnr;
    // Slider rows are locked while TNR is on, and the work mode follows the record's isAuto.
    childrenWidgetsEnableSet(!tnr.isEnable);
    workModeChanged(tnr.isAuto);
}

void TnrParamWidget::configSet()
{
    kept.send();
}

// TNR travels inside the record.
void TnrParamWidget::enableSet(bool isEnable)
{
    configSet();
    childrenWidgetsEnableSet(!isEnable);
}

void TnrParamWidget::reset()
{
    // Resets the V3 generation on the board, then rereads so the panel shows the reset values.
    rest::Dnr3().reset(rest::Dnr3::V3);
    updateStatus();
}

void TnrParamWidget::editTable()
{
    autoTableEdit<rest::Dnr3>(this, rest::Dnr3::V3);
}
