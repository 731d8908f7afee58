/*
 * Sets up the WDR3 panel as a slider widget over the board's V3 config. It has three rows, each
 * limited to 0 to 128, bound to strength, gainMax and strengthGlobal.
 */
#include "module/wdr3-widget.h"

namespace {
using Config = rest::Wdr::Config;
using V3 = Config::V3;
}  // namespace

// The enable lock covers both the controls and the auto rows.
Wdr3Widget::Wdr3Widget(QWidget* pParent)
    : WdrSliderWidget(pParent, {"Wide Dynamic Range 3", "WDR3", rest::Wdr::V3, true, EnableLock::ControlsAndAutoRows,
                                {
                                    {tr("Strength"), {{0, 128}}, 0, recordField(&Config::v3, &V3::strength)},
                                    {tr("Max Gain"), {{0, 128}}, 0, recordField(&Config::v3, &V3::gainMax)},
                                    {tr("Global Curve"), {{0, 128}}, 0, recordField(&Config::v3, &V3::strengthGlobal)},
                                }})
{
}
