/*
 * Adds a Manual/Auto working-mode combo box, an edit-table button and a one-second refresh timer
 * to the page built by EnableSliderAbstractWidget. In Auto the slider rows are disabled and the
 * button is shown; Manual does the reverse. A mode change calls workModeChanged and then
 * configSet. The timer runs only while the enable check box is on, the mode is Auto and the page
 * is shown: enableSet, updateStatus and showEvent start or stop it, and hideEvent stops it.
 */
#include "framework/enable-auto-slider-abstract-widget.h"

#include "control/slider-spin-widget.h"
#include "shortcut/no-signals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

EnableAutoSliderAbstractWidget::EnableAutoSliderAbstractWidget(QWidget* pParent, QString name, int count)
    : EnableSliderAbstractWidget(pParent, name, count)
{
}

void EnableAutoSliderAbstractWidget::controlsBuild()
{
    // The base must build first: it creates pGridLayoutReserved and the slider rows that
    // workModeChanged walks.
    EnableSliderAbstractWidget::controlsBuild();
    pGridLayoutReserved->addWidget(new QLabel(tr("Working Mode")));
    pComboBoxWorkMode = new QComboBox();
    // The label was just added to a new row, so rowCount() - 1 is that row; the combo box goes
    // beside it in column 1.
    pGridLayoutReserved->addWidget(pComboBoxWorkMode, pGridLayoutReserved->rowCount() - 1, 1);
    pComboBoxWorkMode->addItems({tr("Manual"), tr("Auto")});
    connect(pComboBoxWorkMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this, guarded([this] {
                workModeChanged(isAuto());
                configSet();
            }));

    pPushButtonEditTable = new QPushButton(tr("Edit Auto Algorithm Table"));
    // rowCount() is one past the last row, so the button starts a new row, under the combo box.
    pGridLayoutReserved->addWidget(pPushButtonEditTable, pGridLayoutReserved->rowCount(), 1);
    connect(pPushButtonEditTable, &QPushButton::clicked, this, guarded([this] { editTable(); }));

    pTimer = new QTimer(this);
    pTimer->setInterval(1000);
    // While running, it calls refresh once every 1000 ms.
    connect(pTimer, &QTimer::timeout, this, &AbstractWidget::refresh);

    // The page starts in Auto mode. The page's own controls are not built
    // yet: this class's mode handling alone runs, and nothing is sent.
    shortcut::NoSignals::setCurrentText(pComboBoxWorkMode, "Auto");
    EnableAutoSliderAbstractWidget::workModeChanged(isAuto());
}

bool EnableAutoSliderAbstractWidget::isAuto() const
{
    // The mode is read from the shown text, not the index.
    return pComboBoxWorkMode->currentText() == "Auto";
}

void EnableAutoSliderAbstractWidget::editTable()
{
}

void EnableAutoSliderAbstractWidget::workModeChanged(bool isAuto)
{
    pPushButtonEditTable->setVisible(isAuto);
    for (SliderSpinWidget* pRow : sliderSpinWidgets) {
        pRow->setEnabled(!isAuto);
    }
}

void EnableAutoSliderAbstractWidget::timerFollow(bool isEnabled)
{
    // Both conditions are needed: turning the page on in Manual mode leaves the timer stopped.
    if (isEnabled && isAuto()) {
        pTimer->start();
    } else {
        pTimer->stop();
    }
}

void EnableAutoSliderAbstractWidget::enableSet(bool isEnable)
{
    timerFollow(isEnable);
}

void EnableAutoSliderAbstractWidget::updateStatus()
{
    // Re-applies the timer rule from the check box's current state.
    timerFollow(pCheckBoxEnable->isChecked());
}

void EnableAutoSliderAbstractWidget::showEvent(QShowEvent* pEvent)
{
    AbstractWidget::showEvent(pEvent);
    // Resumes refreshing only when the page is both enabled and in Auto; hideEvent stopped it.
    if (pCheckBoxEnable->isChecked() && isAuto()) {
        pTimer->start();
    }
}

void EnableAutoSliderAbstractWidget::hideEvent(QHideEvent* pEvent)
{
    pTimer->stop();
    AbstractWidget::hideEvent(pEvent);
}
