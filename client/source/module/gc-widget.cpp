/*
 * Gamma Correction page for V1: it places one GammaChannelWidget bound to config.v1.curve below
 * the base page's rows, and curveShow refreshes it.
 */
#include "module/gc-widget.h"

#include "module/gamma-channel-widget.h"

#include <QGridLayout>

GcWidget::GcWidget(QWidget* pParent)
    : GammaPageWidget(pParent, "Gamma Correction", rest::Gc::V1)
{
}

void GcWidget::controlsBuild()
{
    GammaPageWidget::controlsBuild();
    pGammaChannelWidget = new GammaChannelWidget(config.v1.curve);
    pGridLayoutScrollArea->addWidget(pGammaChannelWidget, pGridLayoutScrollArea->rowCount(), 0, 1, 2);
    // init runs once the widget sits in the grid, and editorAttach follows it.
    pGammaChannelWidget->init();
    editorAttach(pGammaChannelWidget);
}

void GcWidget::curveShow()
{
    pGammaChannelWidget->updateStatus();
}
