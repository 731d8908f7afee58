/*
 * Builds the Sharpen tab from three control sets, each bound to a different record: Sharpen,
 * SharpenFilter and SharpenLine. Every edit in any set runs blocksEdited. That method copies all
 * three sets into the records they point to and then emits valueChanged a single time.
 * updateStatus shows each record in its own set. The threshold rows are added to controlsSharpen
 * last, so on screen they appear below the line block even though they write into Sharpen.
 */
#include "module/demosaic2-page-sharpen.h"

namespace {

using Sharpen = rest::DeMosaic::Config::V2::Sharpen;
using SharpenFilter = rest::DeMosaic::Config::V2::SharpenFilter;
using SharpenLine = rest::DeMosaic::Config::V2::SharpenLine;

}  // namespace

// All three sets share one callback, so an edit in any block takes every block. A stale value in
// one record therefore cannot survive an edit made in another.
DeMosaic2PageSharpen::DeMosaic2PageSharpen(QWidget* pParent)
    : DeMosaic2Page(pParent)
    , controlsSharpen([this] { blocksEdited(); })
    , controlsFilter([this] { blocksEdited(); })
    , controlsLine([this] { blocksEdited(); })
{
}

void DeMosaic2PageSharpen::controlsBuild()
{
    DeMosaic2Page::controlsBuild();
    const QString clip = tr("Clip");
    const QString factor = tr("Factor");
    const QString ratio = tr("Ratio");
    // These are the enable flag, the black and white clip and factor values, and the three ratios,
    // all written into the Sharpen record.
    linesAdd(controlsSharpen, {
        check({}, tr("Enable Sharpen"), &pCheckBoxEnable, recordField(&Sharpen::isEnable)),
        row(clip, tr("Black"), &pSliderSpinWidgetClipBlack, 0, 2047,
            recordField<Sharpen>([](Sharpen& r) -> auto& { return r.clip.black; })),
        row(clip, tr("White"), &pSliderSpinWidgetClipWhite, 0, 2047,
            recordField<Sharpen>([](Sharpen& r) -> auto& { return r.clip.white; })),
        row(factor, tr("Black"), &pSliderSpinWidgetFactorBlack, 0, 511,
            recordField<Sharpen>([](Sharpen& r) -> auto& { return r.factor.black; })),
        row(factor, tr("White"), &pSliderSpinWidgetFactorWhite, 0, 511,
            recordField<Sharpen>([](Sharpen& r) -> auto& { return r.factor.white; })),
        row(ratio, tr("R1"), &pSliderSpinWidgetRatioR1, 0, 256, recordField(&Sharpen::ratio, &Sharpen::Ratio::r1)),
        row(ratio, tr("R2"), &pSliderSpinWidgetRatioR2, 0, 256, recordField(&Sharpen::ratio, &Sharpen::Ratio::r2)),
        row(ratio, tr("R3"), &pSliderSpinWidgetRatioR3, 0, 256, recordField(&Sharpen::ratio, &Sharpen::Ratio::r3)),
    });

    // The 3x3 filter, row by row; each row's label names its tap.
    const QString filter = tr("Filter");
    // The nine taps of the 3 by 3 filter each range from 0 to 34. The two digits of each label
    // give the tap's row and column.
    linesAdd(controlsFilter, {
        row(filter, tr("00"), &pSliderSpinWidgetSharppenFilter00, 0, 34, recordField(&SharpenFilter::_00)),
        row(filter, tr("01"), &pSliderSpinWidgetSharppenFilter01, 0, 34, recordField(&SharpenFilter::_01)),
        row(filter, tr("02"), &pSliderSpinWidgetSharppenFilter02, 0, 34, recordField(&SharpenFilter::_02)),
        row(filter, tr("10"), &pSliderSpinWidgetSharppenFilter10, 0, 34, recordField(&SharpenFilter::_10)),
        row(filter, tr("11"), &pSliderSpinWidgetSharppenFilter11, 0, 34, recordField(&SharpenFilter::_11)),
        row(filter, tr("12"), &pSliderSpinWidgetSharppenFilter12, 0, 34, recordField(&SharpenFilter::_12)),
        row(filter, tr("20"), &pSliderSpinWidgetSharppenFilter20, 0, 34, recordField(&SharpenFilter::_20)),
        row(filter, tr("21"), &pSliderSpinWidgetSharppenFilter21, 0, 34, recordField(&SharpenFilter::_21)),
        row(filter, tr("22"), &pSliderSpinWidgetSharppenFilter22, 0, 34, recordField(&SharpenFilter::_22)),
    });

    const QString line = tr("Sharpen Line");
    // These line settings go to their own SharpenLine record, under the shared "Sharpen Line"
    // heading.
    linesAdd(controlsLine, {
        check(line, tr("Enable Sharpen Line"), &pCheckBoxSharpenLineEnable, recordField(&SharpenLine::isEnable)),
        row(line, tr("Ratio R1"), &pSliderSpinWidgetSharppenLineRatioR1, 0, 256,
            recordField(&SharpenLine::ratio, &SharpenLine::Ratio::r1)),
        row(line, tr("Ratio R2"), &pSliderSpinWidgetSharppenLineRatioR2, 0, 256,
            recordField(&SharpenLine::ratio, &SharpenLine::Ratio::r2)),
        row(line, tr("Shift 1"), &pSliderSpinWidgetSharppenLineShift1, 0, 10, recordField(&SharpenLine::shift1)),
        row(line, tr("strength"), &pSliderSpinWidgetSharppenLineStrength, 0, 4095,
            recordField(&SharpenLine::strength)),
        row(line, tr("T1"), &pSliderSpinWidgetSharppenLineT1, 0, 2047, recordField(&SharpenLine::t1)),
    });

    const QString threshold = tr("Threshold");
    // This second call appends to controlsSharpen rather than replacing it, so Sharpen's threshold
    // fields are bound alongside its clip, factor and ratio fields.
    linesAdd(controlsSharpen, {
        row(threshold, tr("T1"), &pSliderSpinWidgetThresholdT1, 0, 2047,
            recordField(&Sharpen::threshold, &Sharpen::Threshold::t1)),
        row(threshold, tr("T2 Shift"), &pSliderSpinWidgetThresholdT2Shift, 0, 11,
            recordField(&Sharpen::threshold, &Sharpen::Threshold::t2Shift)),
        row(threshold, tr("T3"), &pSliderSpinWidgetThresholdT3, 0, 2047,
            recordField(&Sharpen::threshold, &Sharpen::Threshold::t3)),
        row(threshold, tr("T4 Shift"), &pSliderSpinWidgetThresholdT4Shift, 0, 11,
            recordField(&Sharpen::threshold, &Sharpen::Threshold::t4Shift)),
    });
    linesEnd();
}

void DeMosaic2PageSharpen::blocksEdited()
{
    // A block whose record pointer is still null is skipped. valueChanged is still emitted at the
    // end.
    if (pSharpen) {
        controlsSharpen.take(*pSharpen);
    }
    if (pSharpenFilter) {
        controlsFilter.take(*pSharpenFilter);
    }
    if (pSharpenLine) {
        controlsLine.take(*pSharpenLine);
    }
    // The signal is emitted only after every bound record has been updated, so the receiver sees
    // all three blocks as currently edited.
    emit valueChanged();
}

void DeMosaic2PageSharpen::updateStatus()
{
    // Each block is shown from its own record pointer.
    shown(controlsSharpen, pSharpen);
    shown(controlsFilter, pSharpenFilter);
    shown(controlsLine, pSharpenLine);
}
