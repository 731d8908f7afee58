/*
 * Sets up the WDR4 panel as a slider widget over the board's V4 config, with seven rows that lock
 * with the controls.
 */
#include "module/wdr4-widget.h"

namespace {
using Config = rest::Wdr::Config;
using V4 = Config::V4;
}  // namespace

// The ranges differ by row. Contrast is signed from -1023 to 1023, Low Strength reaches 255, the
// other strengths stop at 128, and the flat rows stay at 19 and 20.
Wdr4Widget::Wdr4Widget(QWidget* pParent)
    : WdrSliderWidget(pParent, {"Wide Dynamic Range 4", "WDR4", rest::Wdr::V4, false, EnableLock::Controls,
                                {
                                    {tr("Strength"), {{0, 128}}, 0, recordField(&Config::v4, &V4::strength)},
                                    {tr("High Strength"), {{0, 128}}, 0, recordField(&Config::v4, &V4::strengthHigh)},
                                    {tr("Low Strength"), {{0, 255}}, 0, recordField(&Config::v4, &V4::strengthLow)},
                                    {tr("Global Strength"), {{0, 128}}, 0, recordField(&Config::v4, &V4::strengthGlobal)},
                                    {tr("Contrast"), {{-1023, 1023}}, 0, recordField(&Config::v4, &V4::contrast)},
                                    {tr("Flat Strength"), {{0, 19}}, 0, recordField(&Config::v4, &V4::flatStrength)},
                                    {tr("Flat Threshold"), {{0, 20}}, 0, recordField(&Config::v4, &V4::flatThreshold)},
                                }})
{
}
