/*
 * Page of the HDR v2 editor for the Dpf part of the record. It has an enable checkbox, seven
 * slider rows built from a table, and 17 noise-curve boxes, each bound to a Dpf field. Each change
 * is written into *pDpf and valueChanged is emitted, and updateStatus fills from *pDpf; both leave
 * the record alone while pDpf is null.
 */
#include "module/hdr2-page-dpf.h"

#include "control/slider-spin-widget.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>

namespace {

using Dpf = rest::Hdr::Config::V2::Dpf;

// A slider row of the pre-filter: its label, range and float field.
struct DpfRow {
    // Names the page member that receives the slider created for this row.
    SliderSpinWidget* Hdr2PageDpf::*pRow;
    const char* label;
    double min;
    double max;
    float Dpf::*value;
};

// The order here is the grid order; each slider shows two decimals.
const DpfRow dpfRows[] = {
    {&Hdr2PageDpf::pSliderSpinWidgetGain, QT_TRANSLATE_NOOP("Hdr2PageDpf", "Gain"), 1, 1000, &Dpf::gain},
    {&Hdr2PageDpf::pSliderSpinWidgetGradient, QT_TRANSLATE_NOOP("Hdr2PageDpf", "Gradient"), 0.1, 128, &Dpf::gradient},
    {&Hdr2PageDpf::pSliderSpinWidgetOffset, QT_TRANSLATE_NOOP("Hdr2PageDpf", "Offset"), 0, 128, &Dpf::offset},
    {&Hdr2PageDpf::pSliderSpinWidgetMin, QT_TRANSLATE_NOOP("Hdr2PageDpf", "Min"), 1, 128, &Dpf::min},
    {&Hdr2PageDpf::pSliderSpinWidgetDiv, QT_TRANSLATE_NOOP("Hdr2PageDpf", "Div"), 1, 64, &Dpf::div},
    {&Hdr2PageDpf::pSliderSpinWidgetSigmag, QT_TRANSLATE_NOOP("Hdr2PageDpf", "Sigma g"), 1, 128, &Dpf::sigma_g},
    {&Hdr2PageDpf::pSliderSpinWidgetSigmarb, QT_TRANSLATE_NOOP("Hdr2PageDpf", "Sigma rb"), 1, 128, &Dpf::sigma_rb},
};

}  // namespace

Hdr2PageDpf::Hdr2PageDpf(QWidget* pParent)
    : Hdr2Page(pParent)
    , controls([this] {
        if (pDpf) {
            controls.take(*pDpf);
        }
        emit valueChanged();
    })
{
}

void Hdr2PageDpf::controlsBuild()
{
    Hdr2Page::controlsBuild();
    pCheckBoxDpf = new QCheckBox(tr("Enable Dpf"));
    controls.bind(pCheckBoxDpf, recordField<Dpf>([](Dpf& r) -> auto& { return r.dpf_enable; }));

    pGroupBoxDpf = new QGroupBox();
    auto* pGridDpf = new QGridLayout(pGroupBoxDpf);
    int row = 0;
    for (const DpfRow& dpfRow : dpfRows) {
        float Dpf::*value = dpfRow.value;
        // Each lambda captures its own field pointer, so the seven rows never share a field.
        this->*dpfRow.pRow = controls.sliderRow(tr(dpfRow.label), dpfRow.min, dpfRow.max, 2,
                                                recordField<Dpf>([value](Dpf& r) -> auto& { return r.*value; }));
        pGridDpf->addWidget(this->*dpfRow.pRow, row++, 0);
    }
    pGridDpf->setRowStretch(row, 1);

    // Five boxes to a row; only the whole part of a value reaches the record.
    pGroupBoxNoiseCurve = new QGroupBox(tr("Noise Curve[17]"));
    auto* pGridNoise = new QGridLayout(pGroupBoxNoiseCurve);
    for (int i = 0; i < 17; ++i) {
        pDoubleSpinNc[i] = controls.spinBox(
            0, 4095, 2, 1,
            recordField<Dpf>([i](Dpf& r) -> auto& { return r.noise_curve[i]; },
                             [](double value) { return static_cast<uint32_t>(static_cast<float>(value)); }));
        // i / 5 and i % 5 give rows 0 to 3: box 16 sits at row 3, column 1.
        pGridNoise->addWidget(pDoubleSpinNc[i], i / 5, i % 5);
    }
    pGridNoise->setRowStretch(4, 1);

    pGridLayoutScrollArea->addWidget(pCheckBoxDpf, 0, 0);
    pGridLayoutScrollArea->addWidget(pGroupBoxDpf, 1, 0);
    pGridLayoutScrollArea->addWidget(pGroupBoxNoiseCurve, 2, 0);
}

void Hdr2PageDpf::updateStatus()
{
    if (pDpf) {
        controls.fill(*pDpf);
    }
}
