#include "module/dnr3-v3-widget.h"

#include "module/dnr2-v5-widget.h"
#include "module/panel-fit.h"
#include "module/tnr-param-widget.h"

Dnr3V3Widget::Dnr3V3Widget(QWidget* pParent, QString name)
    : AbstractWidget(pParent, name)
{
}

void Dnr3V3Widget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    pTnrParamWidget = new TnrParamWidget(nullptr);
    pDnr2V5Widget = new Dnr2V5Widget(nullptr, "2D Noise Reduction 5");
    // The panels are pages of their own: each reads its module when shown.
    // The page scrolls rather than each panel.
    panelsBeside(pGridLayoutScrollArea, {pTnrParamWidget, pDnr2V5Widget});
}

void Dnr3V3Widget::updateStatus()
{
    bool isEnable = false;
    rest::Dnr3::Config board{};
    rest::Dnr3 request;
    request.configGet(board, rest::Dnr3::V3);
    config = board;
    request.enableGet(isEnable, rest::Dnr3::V3);
    pTnrParamWidget->setEnabled(!isEnable);
    pDnr2V5Widget->setEnabled(!isEnable);
}
