/*
 * Shows a single enable check box for the Dehaze module. enableSet sends the flag to the board
 * through rest::Dehaze. updateStatus reads the flag back into the status bar LED and into the
 * check box, with signals blocked so that reading does not send.
 */
#include "module/dehaze-widget.h"

#include "rest/dehaze.h"
#include "shortcut/no-signals.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

DehazeWidget::DehazeWidget(QWidget* pParent, QString name)
    : EnableSliderAbstractWidget(pParent, name, 0)
{
}

void DehazeWidget::controlsBuild()
{
    EnableSliderAbstractWidget::controlsBuild();
    pCheckBoxEnable->setText(tr("Enable Dehaze"));
    pPushButtonRest->hide();
    // A stretch row below the last control keeps the check box at the top.
    pGridLayoutScrollArea->setRowStretch(pGridLayoutScrollArea->rowCount(), 1);
}

void DehazeWidget::enableSet(bool isEnable)
{
    rest::Dehaze().enableSet(isEnable);
}

void DehazeWidget::updateStatus()
{
    bool isEnable = false;
    rest::Dehaze().enableGet(isEnable);
    statusBarLabelLed(isEnable, isEnable ? "Dehaze ON" : "Dehaze OFF");
    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
}
