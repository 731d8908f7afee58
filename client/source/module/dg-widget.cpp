/*
 * The Digital Gain page has one slider row, from 1.00 to 255.99 with two decimals, bound to
 * rest::Dg::Config::gain through kept. configSet sends the kept record, enableSet switches the
 * module on the board, and updateStatus reads the enabled state back into the check box.
 */
#include "module/dg-widget.h"

#include "shortcut/no-signals.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

DgWidget::DgWidget(QWidget* pParent)
    : EnableSliderAbstractWidget(pParent, "Digital Gain", 1)
{
}

void DgWidget::controlsBuild()
{
    EnableSliderAbstractWidget::controlsBuild();
    pPushButtonRest->hide();
    sliderRowsSetup({{tr("Digital Gain"), 1.00, 255.99, 2}});
    kept.bind(sliderSpinWidgets[0], recordField(&rest::Dg::Config::gain));
    pGridLayoutScrollArea->setRowStretch(pGridLayoutScrollArea->rowCount(), 1);
}

void DgWidget::configSet()
{
    kept.send();
}

void DgWidget::enableSet(bool isEnable)
{
    rest::Dg().enableSet(isEnable);
}

void DgWidget::updateStatus()
{
    shortcut::NoSignals::setChecked(pCheckBoxEnable, kept.readEnabled());
}
