/*
 * Page of the HDR v2 editor for the main V2 fields. One group holds the frame and stitching
 * choices plus the ratio, extend-bit and colour-weight boxes. A Bls group holds three rows of four
 * levels, for long, short and very short. Each change is written into *pHdr and valueChanged is
 * emitted, and updateStatus fills from *pHdr; both leave the record alone while pHdr is null.
 */
#include "module/hdr2-page-hdr.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>

namespace {

using V2 = rest::Hdr::Config::V2;

// Fixes the record type to V2 so each binding below names only its accessor.
template <typename Access>
RecordControls<V2>::Field field(Access access)
{
    return recordField<V2>(access);
}

}  // namespace

Hdr2PageHdr::Hdr2PageHdr(QWidget* pParent)
    : Hdr2Page(pParent)
    , controls([this] {
        if (pHdr) {
            controls.take(*pHdr);
        }
        emit valueChanged();
    })
{
}

void Hdr2PageHdr::controlsBuild()
{
    Hdr2Page::controlsBuild();
    pGroupBoxHdr = new QGroupBox();
    auto* pGridHdr = new QGridLayout(pGroupBoxHdr);
    // L stores 0, S stores 1 and VS stores 2.
    pComboBoxBypassSelect = controls.comboBox({{tr("L"), 0}, {tr("S"), 1}, {tr("VS"), 2}},
                                              field([](V2& r) -> auto& { return r.bypass_select; }));
    recordRowAdd(pGridHdr, 0, tr("Bypass Frame"), {pComboBoxBypassSelect});
    // The stored modes are 1 to 3, so no item stores 0.
    pComboBoxStitching =
        controls.comboBox({{tr("Linear"), 1}, {tr("Non-linear"), 2}, {tr("Linear-Nonlinear-Combine"), 3}},
                          field([](V2& r) -> auto& { return r.stitching_mode; }));
    recordRowAdd(pGridHdr, 1, tr("Stitching Mode"), {pComboBoxStitching});
    // short stores 0 and long stores 1.
    pComboBoxBaseFrame = controls.comboBox({{tr("short"), 0}, {tr("long"), 1}},
                                           field([](V2& r) -> auto& { return r.base_frame; }));
    recordRowAdd(pGridHdr, 2, tr("Base Frame"), {pComboBoxBaseFrame});
    // The ratios run from 1 to 256 with two decimals.
    controls.spinBoxRow(pGridHdr, 3, tr("ratio[2]"), 1, 256, 2, 1,
                        {{&pDoubleSpinBoxRatio1, field([](V2& r) -> auto& { return r.ratio[0]; })},
                 {&pDoubleSpinBoxRatio2, field([](V2& r) -> auto& { return r.ratio[1]; })}});
    // The extend bits run from 0 to 8 here, with two decimals in steps of 1.
    controls.spinBoxRow(pGridHdr, 4, tr("extend bit[2]"), 0, 8, 2, 1,
                        {{&pDoubleSpinBoxExtendBit1, field([](V2& r) -> auto& { return r.extend_bit[0]; })},
                 {&pDoubleSpinBoxExtendBit2, field([](V2& r) -> auto& { return r.extend_bit[1]; })}});
    // The three colour weights run from 0 to 255 in whole steps.
    controls.spinBoxRow(pGridHdr, 5, tr("color weight[3]"), 0, 255, 0, 1,
                        {{&pDoubleSpinBoxColorWeight1, field([](V2& r) -> auto& { return r.color_weight[0]; })},
                 {&pDoubleSpinBoxColorWeight2, field([](V2& r) -> auto& { return r.color_weight[1]; })},
                 {&pDoubleSpinBoxColorWeight3, field([](V2& r) -> auto& { return r.color_weight[2]; })}});
    // Rows 0 to 5 are used, so row 6 takes the spare height.
    pGridHdr->setRowStretch(6, 1);

    pGroupBoxBls = new QGroupBox(tr("Bls"));
    auto* pGridBls = new QGridLayout(pGroupBoxBls);
    // Every black level runs from 0 to 4095 in whole steps, one box per element.
    controls.spinBoxRow(pGridBls, 0, tr("bls_long[4]"), 0, 4095, 0, 1,
                        {{&pDoubleSpinBlsLong0, field([](V2& r) -> auto& { return r.bls_long[0]; })},
                 {&pDoubleSpinBlsLong1, field([](V2& r) -> auto& { return r.bls_long[1]; })},
                 {&pDoubleSpinBlsLong2, field([](V2& r) -> auto& { return r.bls_long[2]; })},
                 {&pDoubleSpinBlsLong3, field([](V2& r) -> auto& { return r.bls_long[3]; })}});
    controls.spinBoxRow(pGridBls, 1, tr("bls_short[4]"), 0, 4095, 0, 1,
                        {{&pDoubleSpinBlsShort0, field([](V2& r) -> auto& { return r.bls_short[0]; })},
                 {&pDoubleSpinBlsShort1, field([](V2& r) -> auto& { return r.bls_short[1]; })},
                 {&pDoubleSpinBlsShort2, field([](V2& r) -> auto& { return r.bls_short[2]; })},
                 {&pDoubleSpinBlsShort3, field([](V2& r) -> auto& { return r.bls_short[3]; })}});
    controls.spinBoxRow(pGridBls, 2, tr("bls_very_short[4]"), 0, 4095, 0, 1,
                        {{&pDoubleSpinBlsVs0, field([](V2& r) -> auto& { return r.bls_very_short[0]; })},
                 {&pDoubleSpinBlsVs1, field([](V2& r) -> auto& { return r.bls_very_short[1]; })},
                 {&pDoubleSpinBlsVs2, field([](V2& r) -> auto& { return r.bls_very_short[2]; })},
                 {&pDoubleSpinBlsVs3, field([](V2& r) -> auto& { return r.bls_very_short[3]; })}});
    // The three Bls rows fill grid rows 0 to 2, so the stretch goes on row 3.
    pGridBls->setRowStretch(3, 1);

    pGridLayoutScrollArea->addWidget(pGroupBoxHdr, 0, 0);
    pGridLayoutScrollArea->addWidget(pGroupBoxBls, 1, 0);
}

void Hdr2PageHdr::updateStatus()
{
    if (pHdr) {
        controls.fill(*pHdr);
    }
}
