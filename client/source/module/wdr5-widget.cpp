/*
 * Sets up the WDR5 panel as a slider widget over the board's V5 config. It has eighteen ranged
 * rows and two further rows bound to the isFlat and isGlobalCureve flags. Every row reaches its
 * member through the local field helper, which wraps recordField for the v5 part of the record.
 */
#include "module/wdr5-widget.h"

namespace {
using Config = rest::Wdr::Config;
using V5 = Config::V5;

// T is deduced from the member, so one helper serves every field type. For example,
// field(&V5::strength) is the same as recordField(&Config::v5, &V5::strength).
template <typename T>
RecordField<Config> field(T V5::*member)
{
    return recordField(&Config::v5, member);
}
}  // namespace

// The gain rows start at 1 rather than 0, Degamma is limited to 1 to 4, and Sat Range only to 0 to
// 1.
Wdr5Widget::Wdr5Widget(QWidget* pParent)
    : WdrSliderWidget(pParent,
                      {"Wide Dynamic Range 5",
                       "WDR5",
                       rest::Wdr::V5,
                       false,
                       EnableLock::Controls,
                       {
                           {tr("Strength"), {{0, 128}}, 0, field(&V5::strength)},
                           {tr("High Strength"), {{0, 128}}, 0, field(&V5::highStrength)},
                           {tr("Low Strength"), {{0, 256}}, 0, field(&V5::lowStrength)},
                           {tr("Contrast"), {{-1023, 1023}}, 0, field(&V5::contrast)},
                           {tr("Flat Level"), {{0, 15}}, 0, field(&V5::flatLevel)},
                           {tr("Entropy Slope"), {{0, 1023}}, 0, field(&V5::entropySlope)},
                           {tr("Entropy Base"), {{0, 1023}}, 0, field(&V5::entropyBase)},
                           {tr("Global Flat Level"), {{0, 15}}, 0, field(&V5::flatLevelGlobal)},
                           {tr("Fixed Weight"), {{0, 1023}}, 0, field(&V5::fixedWeight)},
                           {tr("Max Gain"), {{1, 256}}, 0, field(&V5::maxGain)},
                           {tr("Min Gain"), {{1, 256}}, 0, field(&V5::minGain)},
                           {tr("Degamma"), {{1, 4}}, 1, field(&V5::degamma)},
                           {tr("High Diff"), {{1, 100}}, 1, field(&V5::diffHigh)},
                           {tr("Low Diff"), {{1, 100}}, 1, field(&V5::diffLow)},
                           {tr("Log Weight"), {{0, 10}}, 1, field(&V5::logWeight)},
                           {tr("Sat Range"), {{0, 1}}, 1, field(&V5::satRange)},
                           {tr("Sat Gain Up Threshold"), {{0, 256}}, 0, field(&V5::satThrGainUp)},
                           {tr("Sat Gain Down Threshold"), {{0, 256}}, 0, field(&V5::satThrGainDown)},
                       },
                       {
                           {tr("Flat Mode"), 3, field(&V5::isFlat)},
                           {tr("Global Cureve Mode"), 6, field(&V5::isGlobalCureve)},
                       }})
{
}
