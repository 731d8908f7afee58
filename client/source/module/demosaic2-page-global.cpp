/*
 * Builds the Global tab from fields that sit directly in the second generation's DeMosaic record:
 * the minimum and maximum of the interpolation direction threshold, a threshold, the denoise
 * strength and the sharpen size. Edits go through edited(controls, pGlobal), and updateStatus
 * calls shown(controls, pGlobal), so pGlobal must point at the whole V2 record.
 */
#include "module/demosaic2-page-global.h"

namespace {

using V2 = rest::DeMosaic::Config::V2;

}  // namespace

DeMosaic2PageGlobal::DeMosaic2PageGlobal(QWidget* pParent)
    : DeMosaic2Page(pParent)
    , controls([this] { edited(controls, pGlobal); })
{
}

void DeMosaic2PageGlobal::controlsBuild()
{
    DeMosaic2Page::controlsBuild();
    // Min may exceed Max: the board gets both as set.
    const QString direction = tr("Interplation Direction Threshold");
    // The two direction values share one heading, and each ranges from 0 to 4095.
    linesAdd(controls, {
        row(direction, tr("Min"), &pSliderSpinWidgetInterplationDirectionThresholdMin, 0, 4095,
            recordField(&V2::interplationDirectionThreshold, &V2::InterplationDirectionThreshold::min)),
        row(direction, tr("Max"), &pSliderSpinWidgetInterplationDirectionThresholdMax, 0, 4095,
            recordField(&V2::interplationDirectionThreshold, &V2::InterplationDirectionThreshold::max)),
        // The first generation's field, its "Texture Detection Threshold".
        row({}, tr("Threshold"), &pSliderSpinWidgetThreshold, 0, 255,
            recordField<V2>([](V2& r) -> auto& { return r.threshold; })),
        row({}, tr("Denoise Strength"), &pSliderSpinWidgetDenoiseStrength, 0, 32, recordField(&V2::denoiseStrength)),
        row({}, tr("Sharpen Size"), &pSliderSpinWidgetSharpenSize, 0, 16, recordField(&V2::sharpenSize)),
    });
    linesEnd();
}

void DeMosaic2PageGlobal::updateStatus()
{
    shown(controls, pGlobal);
}
