#include "module/dnr3-v32-widget.h"

#include "module/dnr2-v5-widget.h"
#include "module/panel-fit.h"
#include "module/tnr2-param-widget.h"

Dnr3V32Widget::Dnr3V32Widget(QWidget* pParent, QString name)
    : AbstractWidget(pParent, name)
{
}

void Dnr3V32Widget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    pTnr2ParamWidget = new Tnr2ParamWidget(nullptr);
    pDnr2V5Widget = new Dnr2V5Widget(nullptr, "2D Noise Reduction 5");
    // The panels are pages of their own: each reads its module when shown.
    // The page scrolls rather than each panel.
    panelsBeside(pGridLayoutScrollArea, {pTnr2ParamWidget, pDnr2V5Widget});
}

void Dnr3V32Widget::updateStatus()
{
    rest::Dnr3::Config board{};
    rest::Dnr3().configGet(board, rest::Dnr3::V3_2);
    config = board;
    pTnr2ParamWidget->setEnabled(true);
    pDnr2V5Widget->setEnabled(true);
}
