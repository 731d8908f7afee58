/*
 * Shows a single enable box for the 3D LUT and hides the inherited REST button; toggling writes
 * through rest::Lut3d, and updateStatus reads the state back without sending it again.
 */
#include "module/lut3d-widget.h"

#include "shortcut/no-signals.h"

#include <rest/lut3d.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

Lut3dWidget::Lut3dWidget(QWidget* pParent)
    : EnableSliderAbstractWidget(pParent, "LUT 3D", 0)
{
}

void Lut3dWidget::controlsBuild()
{
    EnableSliderAbstractWidget::controlsBuild();
    pCheckBoxEnable->setText(tr("Enable 3DLUT"));
    pPushButtonRest->hide();
    // Stretch on the first unused row holds the controls at the top.
    pGridLayoutScrollArea->setRowStretch(pGridLayoutScrollArea->rowCount(), 1);
}

void Lut3dWidget::enableSet(bool isEnable)
{
    // Nothing on the page to lock.
    rest::Lut3d().enableSet(isEnable);
}

void Lut3dWidget::updateStatus()
{
    bool isEnable = false;
    rest::Lut3d().enableGet(isEnable);
    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
}
