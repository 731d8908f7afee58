/*
 * Gamma Correction 2 page: a single tab labelled RGB edits only the blue channel's curve.
 * curvesPrepare then copies that curve into the red and green channels, so all three carry the
 * same settings.
 */
#include "module/gc2-widget.h"

#include "module/gamma2-channel-widget.h"

#include <QGridLayout>
#include <QTabWidget>

namespace {
using V2 = rest::Gc::Config::V2;
}  // namespace

Gc2Widget::Gc2Widget(QWidget* pParent)
    : GammaPageWidget(pParent, "Gamma Correction 2", rest::Gc::V2)
{
}

void Gc2Widget::controlsBuild()
{
    GammaPageWidget::controlsBuild();
    pTabWidget = new QTabWidget();
    pGridLayoutScrollArea->addWidget(pTabWidget, pGridLayoutScrollArea->rowCount(), 0, 1, 2);
    pSingleChannelWidget = new Gamma2ChannelWidget(config.v2.curves[V2::ChannelBlue]);
    pTabWidget->addTab(pSingleChannelWidget, tr("RGB"));
    pSingleChannelWidget->init();
    editorAttach(pSingleChannelWidget);
}

void Gc2Widget::curveShow()
{
    pSingleChannelWidget->updateStatus();
}

void Gc2Widget::curvesPrepare()
{
    // This overwrites whatever red and green held, so it must run after the blue curve holds the
    // edits.
    config.v2.curves[V2::ChannelRed] = config.v2.curves[V2::ChannelBlue];
    config.v2.curves[V2::ChannelGreen] = config.v2.curves[V2::ChannelBlue];
}
