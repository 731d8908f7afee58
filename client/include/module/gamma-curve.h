#pragma once

#include "rest/gc.h"

#include <QPointF>
#include <QVariant>
#include <QVector>

#include <array>
#include <cstdint>

// The arithmetic of the gamma pages' curves: where the points of a curve lie
// on the input axis (0 to 4096), the output values the board stores, and
// the fixed curves the first generation offers.
namespace gamma_curve {

using XScale = rest::Gc::Config::CurveAbstract::XScale;

// Generation 1: 17 points, outputs 0 to 1023.
constexpr int Points = 17;
// Generation 2: 64 points per channel.
constexpr int Points2 = 64;

// Widths of the 16 segments of the logarithmic scale of generation 1.
extern const uint32_t gammaOutDxLog[Points - 1];
// Widths of the segments of the logarithmic scale of generation 2; the
// first 63 sum to 4096, the last is not used.
extern const uint32_t gammaOutDxLog2[Points2];
// The two preset curves of generation 1.
extern const uint32_t yG45_G8[Points];
extern const uint32_t yExp13_G45[Points];

// Input positions of the points: x0 = 0, then each segment's width (256 or
// 64 on the equidistant scale). Any scale value but Equidistant is taken
// as logarithmic.
std::array<double, Points> xPositions(XScale xScale);
std::array<double, Points2> xPositions2(XScale xScale);

// The ideal output of a gamma curve at input x on the 0..1024 scale:
// 1024 * (x / 4096)^(1 / gamma).
double level(double x, double gamma);

// The output generation 1 stores at input x: level() in single precision,
// limited to 1023 and truncated.
uint32_t storedLevel(double x, double gamma);

// The output generation 2 stores at input x: 4 * (x / 16)^g / n with
// g = 1 / gamma and n = 255^g / 255, in single precision, limited to 0..1024
// and truncated.
uint32_t storedLevel2(double x, double gamma);

// The curve as the board holds it, for the plot.
QVector<QPointF> curvePoints(const rest::Gc::Config::Curve& curve);
QVector<QPointF> curvePoints(const rest::Gc::Config::Curve2& curve);

// The preset records, built once: gamma -1, logarithmic, the tables above.
const rest::Gc::Config::Curve& gammaG45_G8();
const rest::Gc::Config::Curve& gammaExp13_G45();
// The standard curve of generation 2 (gamma 2.2, equidistant).
const rest::Gc::Config::Curve2& gammaStandard();

// A preset record as the "user" property its radio button carries.
template <typename Record>
QVariant presetProperty(const Record& preset)
{
    return QVariant::fromValue(const_cast<void*>(static_cast<const void*>(&preset)));
}

}  // namespace gamma_curve
