/*
 * Page for HDR version 2 lite. Controls in four group boxes (control, preprocess, interpolation,
 * stitching) are each bound to one field of the V2_LITE record. Any edit runs configSet through
 * guarded; it copies every bound control into config.v2_lite and sends the config. Reset asks for
 * a reset of this version and then reads it back; updateStatus reads the config and fills all
 * controls.
 */
#include "module/hdr2-lite-widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

using Lite = rest::Hdr::Config::V2_LITE;

// Fixes the record type to V2_LITE so each binding below names only its accessor.
template <typename Access>
RecordControls<Lite>::Field field(Access access)
{
    return recordField<Lite>(access);
}

}  // namespace

Hdr2_LiteWidget::Hdr2_LiteWidget(QWidget* pParent, QString name)
    : AbstractWidget(pParent, name)
    , controls(guarded([this] { configSet(); }))
{
}

void Hdr2_LiteWidget::controlsBuild()
{
    AbstractWidget::controlsBuild();
    pGroupBoxControl = new QGroupBox(tr("Control"));
    auto* pGridControl = new QGridLayout(pGroupBoxControl);
    pPushButtonRest = new QPushButton(tr("Reset"));
    pGridControl->addWidget(pPushButtonRest, 0, 2);
    connect(pPushButtonRest, &QPushButton::clicked, this, guarded([this] { reset(); }));
    // Each item stores its own value in bypass_select: L is 0, S is 1 and VS is 2.
    pComboBoxBypassSelect = controls.comboBox({{tr("L"), 0}, {tr("S"), 1}, {tr("VS"), 2}},
                                              field([](Lite& r) -> auto& { return r.bypass_select; }));
    recordRowAdd(pGridControl, 1, tr("Bypass Select"), {pComboBoxBypassSelect});

    pGroupBoxPreprocess = new QGroupBox(tr("Preprocess"));
    auto* pGridPreprocess = new QGridLayout(pGroupBoxPreprocess);
    pCheckBoxDgain = new QCheckBox(tr("Enable Digital Gain"));
    pGridPreprocess->addWidget(pCheckBoxDgain, 0, 0, 1, 2);
    controls.bind(pCheckBoxDgain, field([](Lite& r) -> auto& { return r.dgain_enable; }));
    std::vector<RecordControls<Lite>::Box> bls;
    for (int i = 0; i < 4; ++i) {
        // Each box gets its own lambda capturing i, so box 2 reads and writes bls[2].
        bls.push_back({&pDoubleSpinBls[i], field([i](Lite& r) -> auto& { return r.bls[i]; })});
    }
    controls.spinBoxRow(pGridPreprocess, 1, tr("bls[4]"), 0, 4095, 0, 1, bls);
    pGridPreprocess->addWidget(new QLabel(tr("Dgain [4][4]")), 2, 0);
    // Row r of the gain grid holds dgain[r][0..3], placed on grid rows 3 to 6 because row 2 holds
    // the caption.
    const QString exposures[4] = {tr("l:"), tr("s:"), tr("vs:"), tr("e3:")};
    for (int row = 0; row < 4; ++row) {
        std::vector<RecordControls<Lite>::Box> gains;
        for (int column = 0; column < 4; ++column) {
            gains.push_back({&pDoubleSpinDgain[row][column],
                             field([row, column](Lite& r) -> auto& { return r.dgain[row][column]; })});
        }
        // The gains run from 1 to 256 with one decimal, in steps of 1.
        controls.spinBoxRow(pGridPreprocess, 3 + row, exposures[row], 1, 256, 1, 1, gains);
    }

    pGroupBoxInterpolation = new QGroupBox(tr("Interpolation"));
    auto* pGridInterpolation = new QGridLayout(pGroupBoxInterpolation);
    std::vector<RecordControls<Lite>::Box> weights;
    for (int i = 0; i < 3; ++i) {
        weights.push_back({&pDoubleSpinColorWeight[i], field([i](Lite& r) -> auto& { return r.color_weight[i]; })});
    }
    controls.spinBoxRow(pGridInterpolation, 0, tr("color_weight[3]"), 0, 255, 0, 1, weights);

    pGroupBoxStitching = new QGroupBox(tr("Stitching"));
    auto* pGridStitching = new QGridLayout(pGroupBoxStitching);
    // The stored values are 1 and 2, not the item indexes 0 and 1.
    pComboBoxStitching = controls.comboBox({{tr("Linear"), 1}, {tr("Non-linear"), 2}},
                                           field([](Lite& r) -> auto& { return r.stitching_mode; }));
    recordRowAdd(pGridStitching, 0, tr("Stitching Mode"), {pComboBoxStitching});
    // Short stores 0 and Long stores 1.
    pComboBoxBaseFrame = controls.comboBox({{tr("Short"), 0}, {tr("Long"), 1}},
                                           field([](Lite& r) -> auto& { return r.base_frame; }));
    recordRowAdd(pGridStitching, 1, tr("Base Frame"), {pComboBoxBaseFrame});
    controls.spinBoxRow(pGridStitching, 2, tr("ratio[2]"), 1, 256, 1, 1,
                        {{&pDoubleSpinBoxRatio0, field([](Lite& r) -> auto& { return r.ratio[0]; })},
                         {&pDoubleSpinBoxRatio1, field([](Lite& r) -> auto& { return r.ratio[1]; })}});
    // The six range pairs fill grid rows 3 to 8, and only the first is labelled; each value runs
    // from 0 to 1 with two decimals in steps of 0.1.
    for (int row = 0; row < 6; ++row) {
        controls.spinBoxRow(pGridStitching, 3 + row, row == 0 ? tr("Trans Range") : QString(), 0, 1, 2, 0.1,
                            {{&pDoubleSpinBoxTr[row][0],
                              field([row](Lite& r) -> auto& { return r.trans_range[row][0]; })},
                             {&pDoubleSpinBoxTr[row][1],
                              field([row](Lite& r) -> auto& { return r.trans_range[row][1]; })}});
    }
    // Extend bits start at -1, so the record field must hold a negative value.
    controls.spinBoxRow(pGridStitching, 9, tr("Extend Bit[2]"), -1, 8, 0, 1,
                        {{&pDoubleSpinBoxExtendBit0, field([](Lite& r) -> auto& { return r.extend_bit[0]; })},
                         {&pDoubleSpinBoxExtendBit1, field([](Lite& r) -> auto& { return r.extend_bit[1]; })}});

    int row = 0;
    // The groups stack in column 0, rows 0 to 3; the stretch on the next row keeps them at the
    // top.
    for (QGroupBox* pGroup : {pGroupBoxControl, pGroupBoxPreprocess, pGroupBoxInterpolation, pGroupBoxStitching}) {
        pGridLayoutScrollArea->addWidget(pGroup, row++, 0);
    }
    pGridLayoutScrollArea->setRowStretch(row, 1);
}

void Hdr2_LiteWidget::configSet()
{
    recordReadRequire(controls.hasFilled());
    controls.take(config.v2_lite);
    rest::Hdr().configSet(config, rest::Hdr::V2_LITE);
}

void Hdr2_LiteWidget::reset()
{
    rest::Hdr().reset(rest::Hdr::V2_LITE);
    // The re-read is needed because the controls would otherwise still show the values from before
    // the reset.
    updateStatus();
}

void Hdr2_LiteWidget::updateStatus()
{
    rest::Hdr().configGet(config, rest::Hdr::V2_LITE);
    controls.fill(config.v2_lite);
}
