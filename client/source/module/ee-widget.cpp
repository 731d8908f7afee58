/*
 * Edge enhancement page built on the auto/slider base: kept binds the work-mode box and five
 * slider rows to fields of rest::Ee::Config. updateStatus reads the enable state and config
 * through kept, and configSet sends kept's record. Switching the module on locks the rows. reset
 * returns the board module to its defaults, emits refresh, then re-reads the page.
 */
#include "module/ee-widget.h"

#include "module/auto-table-edit.h"
#include "shortcut/no-signals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>

namespace {

using Config = rest::Ee::Config;
using Ee = FotrixEeConfig_t;

}  // namespace

EeWidget::EeWidget(QWidget* pParent)
    : EnableAutoSliderAbstractWidget(pParent, "Edge Enhance", 5)
{
}

void EeWidget::controlsBuild()
{
    EnableAutoSliderAbstractWidget::controlsBuild();
    pCheckBoxEnable->setText(tr("Enable Edge Enhancement"));
    kept.bindIndex(pComboBoxWorkMode, recordField(&Config::isAuto));
    // The five rows here match the row count of 5 passed to the base in the constructor.
    kept.bindRows(sliderSpinWidgets, {
        {tr("Edge Gain"), 0, 65535, 0, recordField(&Config::config, &Ee::edgeGain)},
        {tr("Strength"), 0, 128, 0, recordField(&Config::config, &Ee::strength)},
        {tr("UV Gain"), 0, 65535, 0, recordField(&Config::config, &Ee::uvGain)},
        {tr("Y Gain Down"), 0, 65535, 0, recordField(&Config::config, &Ee::yDownGain)},
        {tr("Y Gain Up"), 0, 65535, 0, recordField(&Config::config, &Ee::yUpGain)},
    });
    pGridLayoutScrollArea->setRowStretch(pGridLayoutScrollArea->rowCount(), 1);
}

void EeWidget::configSet()
{
    kept.send();
}

void EeWidget::enableSet(bool isEnable)
{
    rest::Ee().enableSet(isEnable);
    // Unlike the pages that call the base only in Auto mode, this page calls the base's enableSet
    // after every switch, whatever the mode.
    EnableAutoSliderAbstractWidget::enableSet(isEnable);
    childrenWidgetsEnableSet(!isEnable);
}

void EeWidget::reset()
{
    rest::Ee().reset();
    emit refresh();
    // The qualified call runs this class's updateStatus directly, bypassing virtual dispatch to
    // any further override.
    EeWidget::updateStatus();
}

void EeWidget::editTable()
{
    autoTableEdit<rest::Ee>(this);
}

// Shows the board's state, mode and gains; the mode box and the rows are
// filled with their signals blocked, so nothing goes back.
void EeWidget::updateStatus()
{
    const bool isEnable = kept.readEnabled();
    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
    childrenWidgetsEnableSet(!isEnable);
    statusBarLabelLed(isEnable, isEnable ? "EE ON" : "EE OFF");
    workModeChanged(kept.record().isAuto);
}
