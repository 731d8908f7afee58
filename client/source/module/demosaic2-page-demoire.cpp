/*
 * Builds the DeMoire tab as a column of lines, with one check box and ten slider rows, each bound
 * through `controls` to a field of the Demoire record that pDeMoire points to. Any edit runs
 * edited(controls, pDeMoire), and updateStatus shows that same record again through shown.
 * pDeMoire must point into a live record before either of these runs.
 */
#include "module/demosaic2-page-demoire.h"

namespace {

using Demoire = rest::DeMosaic::Config::V2::Demoire;

}  // namespace

DeMosaic2PageDeMoire::DeMosaic2PageDeMoire(QWidget* pParent)
    : DeMosaic2Page(pParent)
    , controls([this] { edited(controls, pDeMoire); })
{
}

void DeMosaic2PageDeMoire::controlsBuild()
{
    DeMosaic2Page::controlsBuild();
    // The threshold's T1 is a byte, the edge's a 16-bit word: their ranges
    // follow the widths.
    const QString threshold = tr("Threshold");
    const QString edge = tr("Edge");
    // Each row takes a group heading, its own label, the widget pointer to fill in, a minimum, a
    // maximum and the record field. Rows that share a heading, such as threshold or edge, are
    // grouped under it. R1 and R2 allow 0 to 256 inclusive, which is 257 steps.
    linesAdd(controls, {
        check({}, tr("DeMoire"), &pCheckBoxEnable, recordField(&Demoire::isEnable)),
        row({}, tr("Area Threshold"), &pSliderSpinWidgetAreaThreshold, 0, 32, recordField(&Demoire::areaThreshold)),
        row({}, tr("Saturation Shrink"), &pSliderSpinWidgetSaturationShrink, 0, 32,
            recordField(&Demoire::saturationShrink)),
        row(threshold, tr("R1"), &pSliderSpinWidgetThresholdR1, 0, 256,
            recordField<Demoire>([](Demoire& r) -> auto& { return r.threshold.r1; })),
        row(threshold, tr("R2"), &pSliderSpinWidgetThresholdR2, 0, 256,
            recordField<Demoire>([](Demoire& r) -> auto& { return r.threshold.r2; })),
        row(threshold, tr("T1"), &pSliderSpinWidgetThresholdT1, 0, 255,
            recordField<Demoire>([](Demoire& r) -> auto& { return r.threshold.t1; })),
        row(threshold, tr("T2 Shift"), &pSliderSpinWidgetThresholdT2Shift, 0, 8,
            recordField<Demoire>([](Demoire& r) -> auto& { return r.threshold.t2Shift; })),
        row(edge, tr("R1"), &pSliderSpinWidgetEdgeR1, 0, 256,
            recordField<Demoire>([](Demoire& r) -> auto& { return r.edge.r1; })),
        row(edge, tr("R2"), &pSliderSpinWidgetEdgeR2, 0, 256,
            recordField<Demoire>([](Demoire& r) -> auto& { return r.edge.r2; })),
        row(edge, tr("T1"), &pSliderSpinWidgetEdgeT1, 0, 511,
            recordField<Demoire>([](Demoire& r) -> auto& { return r.edge.t1; })),
        row(edge, tr("T2 Shift"), &pSliderSpinWidgetEdgeT2Shift, 0, 9,
            recordField<Demoire>([](Demoire& r) -> auto& { return r.edge.t2Shift; })),
    });
    // A stretch row after the last line keeps the rows packed at the top of the tab.
    linesEnd();
}

void DeMosaic2PageDeMoire::updateStatus()
{
    shown(controls, pDeMoire);
}
