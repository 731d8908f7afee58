/*
 * Shows black level subtraction as four slider rows, 0 to 4095, each bound to one field of a kept
 * config record. Moving a row puts that row's value into the record and sends the whole record.
 * updateStatus replaces the record with the board's and fills all four rows.
 */
#include "module/bls-widget.h"

#include <QGridLayout>

namespace {

using Config = rest::Bls::Config;

}  // namespace

BlsWidget::BlsWidget(QWidget* pParent)
    : AbstractWidget(pParent, "Black Level Subtraction")
{
}

void BlsWidget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    rows = sliders.sliderRows({{tr("Red"), 0, 4095, 0, recordField(&Config::red)},
                               {tr("Green.R"), 0, 4095, 0, recordField(&Config::greenR)},
                               {tr("Green.B"), 0, 4095, 0, recordField(&Config::greenB)},
                               {tr("Blue"), 0, 4095, 0, recordField(&Config::blue)}},
                              guarded([this](int index) { configSet(index); }));
    const int end = sliderRowsAdd(pGridLayoutScrollArea, 0, rows);
    pGridLayoutScrollArea->setRowStretch(end, 1);
    pSliderSpinWidgetRed = rows[0];
    pSliderSpinWidgetGreenR = rows[1];
    pSliderSpinWidgetGreenB = rows[2];
    pSliderSpinWidgetBlue = rows[3];
}

void BlsWidget::configSet(int index)
{
    // Only the moved row is written; the other fields keep their last read.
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
