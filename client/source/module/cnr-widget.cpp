/*
 * Shows the board's color noise reduction as an enable box and two threshold slider rows (0 to
 * 32767) bound to fields tc1 and tc2 of a kept record. updateStatus reads the enable state and
 * config from the board into the record and fills the controls without emitting signals. Moving a
 * slider writes that row into the record and sends the whole record. While reduction is enabled,
 * the slider rows are disabled.
 */
#include "module/cnr-widget.h"

#include "shortcut/no-signals.h"

#include <QCheckBox>
#include <QGridLayout>

namespace {

using Config = rest::Cnr::Config;

}  // namespace

CnrWidget::CnrWidget(QWidget* pParent)
    : AbstractWidget(pParent, "Color Noise Reduction")
{
}

void CnrWidget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    rows = sliders.sliderRows({{tr("Threshold Color Channel 1"), 0, 32767, 0, recordField(&Config::tc1)},
                               {tr("Threshold Color Channel 2"), 0, 32767, 0, recordField(&Config::tc2)}},
                              guarded([this](int index) { configSet(index); }));
    pCheckBoxEnable = new QCheckBox(tr("Enable Color Noise Reduction"));
    pGridLayoutScrollArea->addWidget(pCheckBoxEnable, 0, 0);
    connect(pCheckBoxEnable, &QCheckBox::toggled, this, guarded([this](bool isChecked) { enableSet(isChecked); }));

    const int end = sliderRowsAdd(pGridLayoutScrollArea, 1, rows);
    pGridLayoutScrollArea->setRowStretch(end, 1);
    pSliderSpinWidgetThresholdC1 = rows[0];
    pSliderSpinWidgetThresholdC2 = rows[1];
}

void CnrWidget::enableSet(bool isEnable)
{
    rest::Cnr().enableSet(isEnable);
    // Only once the board took the new state.
    for (SliderSpinWidget* pRow : rows) {
        pRow->setEnabled(!isEnable);
    }
}

void CnrWidget::configSet(int index)
{
    // The slider's value goes into the kept record first, so the send carries every other field as
    // last read or set.
    sliders.put(index, record);
    rest::Cnr().configSet(record);
}

void CnrWidget::updateStatus()
{
    bool isEnable = false;
    Config board{};
    rest::Cnr().enableGet(isEnable).configGet(board);
    record = board;
    shortcut::NoSignals::setChecked(pCheckBoxEnable, isEnable);
    for (SliderSpinWidget* pRow : rows) {
        pRow->setEnabled(!isEnable);
    }
    sliders.fill(record);
}
