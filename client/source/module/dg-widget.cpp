#include "module/dg-widget.h"

#include "shortcut/no-signals.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

DgWidget::DgWidget(QWidget* pParent)
    : EnableSliderAbstractWidget(pParent, "Digital Gain", 1)
{
    pPushButtonRest->hide();
    sliderRowsSetup({{tr("Digital Gain"), 1.00, 255.99, 2}});
    controls.bind(sliderSpinWidgets[0], recordField(&rest::Dg::Config::gain));
    pGridLayoutScrollArea->setRowStretch(pGridLayoutScrollArea->rowCount(), 1);
}

void DgWidget::configSet()
{
    if (!controls.hasFilled()) {
        throwNotRead();
    }
    controls.take(config);
    rest::Dg().configSet(config);
}

void DgWidget::enableSet(bool isEnable)
{
    rest::Dg().enableSet(isEnable);
}

void DgWidget::updateStatus()
{
    bool isEnable = false;
    rest::Dg::Config board{};
    rest::Dg().enableGet(isEnable).configGet(board);
    config = board;
    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
    controls.fill(config);
}
