/*
 * Builds the Skin tab, with an enable check box and a minimum and maximum for each of Cb, Cr and
 * Y, all bound to the Skin record that pSkin points to. An edit runs edited(controls, pSkin), and
 * updateStatus shows the record again through shown(controls, pSkin).
 */
#include "module/demosaic2-page-skin.h"

namespace {

using Skin = rest::DeMosaic::Config::V2::Skin;

}  // namespace

DeMosaic2PageSkin::DeMosaic2PageSkin(QWidget* pParent)
    : DeMosaic2Page(pParent)
    , controls([this] { edited(controls, pSkin); })
{
}

void DeMosaic2PageSkin::controlsBuild()
{
    DeMosaic2Page::controlsBuild();
    // Min may exceed Max: the board gets both as set.
    const QString cb = tr("Cb");
    const QString cr = tr("Cr");
    const QString y = tr("Y");
    // All six limits range from 0 to 4095 and write the record's min2047 and max2047 fields as
    // they stand. The board receives these values without any check against each other.
    linesAdd(controls, {
        check({}, tr("Enable Skin"), &pCheckBoxEnable, recordField(&Skin::isEnable)),
        row(cb, tr("Min"), &pSliderSpinWidgetCbMin, 0, 4095,
            recordField<Skin>([](Skin& r) -> auto& { return r.cbThreshold.min2047; })),
        row(cb, tr("Max"), &pSliderSpinWidgetCbMax, 0, 4095,
            recordField<Skin>([](Skin& r) -> auto& { return r.cbThreshold.max2047; })),
        row(cr, tr("Min"), &pSliderSpinWidgetCrMin, 0, 4095,
            recordField<Skin>([](Skin& r) -> auto& { return r.crThreshold.min2047; })),
        row(cr, tr("Max"), &pSliderSpinWidgetCrMax, 0, 4095,
            recordField<Skin>([](Skin& r) -> auto& { return r.crThreshold.max2047; })),
        row(y, tr("Min"), &pSliderSpinWidgetYMin, 0, 4095,
            recordField<Skin>([](Skin& r) -> auto& { return r.yThreshold.min2047; })),
        row(y, tr("Max"), &pSliderSpinWidgetYMax, 0, 4095,
            recordField<Skin>([](Skin& r) -> auto& { return r.yThreshold.max2047; })),
    });
    // A stretch row after the last line keeps the controls at the top of the tab.
    linesEnd();
}

void DeMosaic2PageSkin::updateStatus()
{
    shown(controls, pSkin);
}
