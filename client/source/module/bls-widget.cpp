#include "module/bls-widget.h"

#include <QGridLayout>

namespace {

using Config = rest::Bls::Config;
using Rows = RecordSliderRows<Config>;

}  // namespace

BlsWidget::BlsWidget(QWidget* pParent)
    : AbstractWidget(pParent, "Black Level Subtraction"),
      sliders({{tr("Red"), 0, 4095, 0, 0, Rows::field(&Config::red)},
               {tr("Green.R"), 0, 4095, 0, 0, Rows::field(&Config::greenR)},
               {tr("Green.B"), 0, 4095, 0, 0, Rows::field(&Config::greenB)},
               {tr("Blue"), 0, 4095, 0, 0, Rows::field(&Config::blue)}},
              guarded([this](int index) { configSet(index); }))
{
    const int end = sliders.addTo(pGridLayoutScrollArea, 0);
    pGridLayoutScrollArea->setRowStretch(end, 1);
    pSliderSpinWidgetRed = sliders[0];
    pSliderSpinWidgetGreenR = sliders[1];
    pSliderSpinWidgetGreenB = sliders[2];
    pSliderSpinWidgetBlue = sliders[3];
}

void BlsWidget::configSet(int index)
{
    sliders.put(index, record);
    rest::Bls().configSet(record);
}

void BlsWidget::updateStatus()
{
    Config board{};
    rest::Bls().configGet(board);
    record = board;
    sliders.fill(record);
}
