#include "module/filter-widget.h"

#include "module/auto-table-edit.h"
#include "module/status-poll-timer.h"
#include "shortcut/no-signals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>

namespace {

using Config = rest::Filter::Config;

}  // namespace

FilterWidget::FilterWidget(QWidget* pParent)
    : EnableAutoSliderAbstractWidget(pParent, "Filter", 4)
{
}

void FilterWidget::controlsBuild()
{
    EnableAutoSliderAbstractWidget::controlsBuild();
    pCheckBoxEnable->setText(tr("Enable Filter"));
    kept.bindIndex(pComboBoxWorkMode, recordField(&Config::isAuto));
    kept.bindRows(sliderSpinWidgets, {
        {tr("Filter Denoising"), 0, 10, 0, recordField(&Config::denoise)},
        {tr("Filter Sharpening"), 0, 10, 0, recordField(&Config::sharpen)},
        {tr("Filter V Mode"), 0, 3, 0, recordField(&Config::chrV)},
        {tr("Filter H Mode"), 0, 3, 0, recordField(&Config::chrH)},
    });
    pGridLayoutScrollArea->setRowStretch(pGridLayoutScrollArea->rowCount(), 1);

    // The page's poll takes the place of the base's auto timer, so the
    // base starts it on showing and stops it on hiding; each tick re-reads
    // the board.
    delete pTimer;
    pTimer = statusPollTimer(this);
}

void FilterWidget::configSet()
{
    kept.send();
}

// In Auto mode the poll follows the new state at once; the page is not
// re-read.
void FilterWidget::enableSet(bool isEnable)
{
    rest::Filter().enableSet(isEnable);
    childrenWidgetsEnableSet(!isEnable);
    if (isAuto()) {
        EnableAutoSliderAbstractWidget::enableSet(isEnable);
        workModeChanged(true);
    }
}

void FilterWidget::reset()
{
    rest::Filter().reset();
    FilterWidget::updateStatus();
    emit refresh();
}

void FilterWidget::editTable()
{
    autoTableEdit<rest::Filter>(this);
}

// Shows the board's state, mode and levels; the mode box and the rows are
// filled with their signals blocked, so nothing goes back. The poll runs
// exactly while the board reports the module on in Auto mode.
void FilterWidget::updateStatus()
{
    const bool isEnable = kept.readEnabled();
    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
    EnableAutoSliderAbstractWidget::updateStatus();
    childrenWidgetsEnableSet(!isEnable);
    statusBarLabelLed(isEnable, isEnable ? "Filter ON" : "Filter OFF");
    workModeChanged(kept.record().isAuto);
}
