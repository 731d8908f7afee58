#include "module/ge-widget.h"

#include "shortcut/no-signals.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

GeWidget::GeWidget(QWidget* pParent)
    : EnableSliderAbstractWidget(pParent, "Green Equilibrate", 1)
{
}

void GeWidget::controlsBuild()
{
    EnableSliderAbstractWidget::controlsBuild();
    pCheckBoxEnable->setText(tr("Enable Green Equilibrate"));
    pPushButtonRest->hide();
    // The row keeps its default decimals: a fractional strength is typed
    // and then truncated on the way to the record.
    sliderSpinWidgets[0]->setText(tr("Strength"));
    sliderSpinWidgets[0]->setRange(0, 511);
    controls.bind(sliderSpinWidgets[0], recordField(&rest::Ge::Config::strength));
    pGridLayoutScrollArea->setRowStretch(pGridLayoutScrollArea->rowCount(), 1);
}

// The record is the strength alone: the row's value, truncated toward zero.
void GeWidget::configSet()
{
    rest::Ge::Config config{};
    controls.put(0, config);
    rest::Ge().configSet(config);
}

void GeWidget::enableSet(bool isEnable)
{
    rest::Ge().enableSet(isEnable);
}

void GeWidget::updateStatus()
{
    bool isEnable = false;
    rest::Ge::Config config{};
    rest::Ge().enableGet(isEnable).configGet(config);
    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
    controls.fill(config);
}
