#include "framework/enable-auto-slider-abstract-widget.h"

#include "control/slider-spin-widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

EnableAutoSliderAbstractWidget::EnableAutoSliderAbstractWidget(QWidget* pParent, QString name, int count)
    : EnableSliderAbstractWidget(pParent, name, count)
{
    pGridLayoutReserved->addWidget(new QLabel(tr("Working Mode")));
    pComboBoxWorkMode = new QComboBox();
    pGridLayoutReserved->addWidget(pComboBoxWorkMode, pGridLayoutReserved->rowCount() - 1, 1);
    pComboBoxWorkMode->addItems({tr("Manual"), tr("Auto")});
    connect(pComboBoxWorkMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this, guarded([this] {
                workModeChanged(isAuto());
                configSet();
            }));

    pPushButtonEditTable = new QPushButton(tr("Edit Auto Algorithm Table"));
    pGridLayoutReserved->addWidget(pPushButtonEditTable, pGridLayoutReserved->rowCount(), 1);
    connect(pPushButtonEditTable, &QPushButton::clicked, this, guarded([this] { editTable(); }));

    pTimer = new QTimer(this);
    pTimer->setInterval(1000);
    connect(pTimer, &QTimer::timeout, this, &AbstractWidget::refresh);

    // Runs the mode handler once; the page is not built yet, so this runs
    // this class's workModeChanged(true) and sends nothing.
    pComboBoxWorkMode->setCurrentText("Auto");
}

bool EnableAutoSliderAbstractWidget::isAuto() const
{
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
    timerFollow(pCheckBoxEnable->isChecked());
}

void EnableAutoSliderAbstractWidget::showEvent(QShowEvent* pEvent)
{
    AbstractWidget::showEvent(pEvent);
    if (pCheckBoxEnable->isChecked() && isAuto()) {
        pTimer->start();
    }
}

void EnableAutoSliderAbstractWidget::hideEvent(QHideEvent* pEvent)
{
    pTimer->stop();
    AbstractWidget::hideEvent(pEvent);
}
