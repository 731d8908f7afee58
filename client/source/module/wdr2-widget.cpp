/*
 * Sets up the WDR2 panel as a slider widget over the board's V2 config, with one Strength row
 * bound to v2.strength and no enable lock.
 */
#include "module/wdr2-widget.h"

namespace {
using Config = rest::Wdr::Config;
using V2 = Config::V2;
}  // namespace

Wdr2Widget::Wdr2Widget(QWidget* pParent)
    : WdrSliderWidget(pParent, {"Wide Dynamic Range 2", "WDR2", rest::Wdr::V2, false, EnableLock::None,
                                {
                                    // The row keeps its default range.
                                    {tr("Strength"), std::nullopt, 0, recordField(&Config::v2, &V2::strength)},
                                }})
{
}
