/*
 * Adds a Level slider, 0..100 in whole steps, below the controls its base builds. Each change
 * writes the configuration, and the slider is shown only in auto mode.
 */
#include "framework/enable-auto-level-slider-abstract-widget.h"

#include "control/slider-spin-widget.h"

#include <QGridLayout>

EnableAutoLevelSliderAbstractWidget::EnableAutoLevelSliderAbstractWidget(QWidget* pParent, QString name, int count)
    : EnableAutoSliderAbstractWidget(pParent, name, count)
{
}

void EnableAutoLevelSliderAbstractWidget::controlsBuild()
{
    EnableAutoSliderAbstractWidget::controlsBuild();
    pSliderSpinWidgetLevel = new SliderSpinWidget(tr("Level"), nullptr);
    // Placed in a new row of the reserved grid, spanning two columns.
    pGridLayoutReserved->addWidget(pSliderSpinWidgetLevel, pGridLayoutReserved->rowCount(), 0, 1, 2);
    pSliderSpinWidgetLevel->setRange(0, 100);
    pSliderSpinWidgetLevel->setDecimals(0);
    connect(pSliderSpinWidgetLevel, &SliderSpinWidget::valueChanged, this, guarded([this] { configSet(); }));

    // Qualified, so the level's visibility matches the current mode once it is built, even where a
    // subclass overrides workModeChanged.
    EnableAutoLevelSliderAbstractWidget::workModeChanged(isAuto());
}

void EnableAutoLevelSliderAbstractWidget::childrenWidgetsEnableSet(bool isEnable)
{
    // The level slider is handed to EnableSliderAbstractWidget's enabling as an extra widget.
    EnableSliderAbstractWidget::childrenWidgetsEnableSet(isEnable, {pSliderSpinWidgetLevel});
}

void EnableAutoLevelSliderAbstractWidget::workModeChanged(bool isAuto)
{
    EnableAutoSliderAbstractWidget::workModeChanged(isAuto);
    pSliderSpinWidgetLevel->setVisible(isAuto);
}
