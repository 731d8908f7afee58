/*
 * Pure helpers for gamma curves. Two x grids are built by summing step tables from zero: one for
 * Curve with Points samples and one for Curve2 with Points2 samples, each either logarithmic,
 * using the tables, or equidistant. level maps x, taken over 4096, to an output on a 1024 scale
 * through the inverse gamma power; storedLevel and storedLevel2 turn such values into the integers
 * the curves hold. Two preset curves and one standard Curve2 are each built on first use and
 * returned by reference.
 */
#include "module/gamma-curve.h"

#include <algorithm>
#include <cmath>

namespace gamma_curve {

const uint32_t gammaOutDxLog[Points - 1] = {64, 64, 64, 64, 128, 128, 128, 128, 256, 256, 256, 512, 512, 512, 512, 512};

const uint32_t gammaOutDxLog2[Points2] = {
    8,   8,   8,   8,   8,   8,   8,   8,   8,   8,   8,   8,                                // 12 x 8
    16,  16,  16,  16,  16,  16,  16,  16,  16,  16,  16,  16,                               // 12 x 16
    32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,                          // 13 x 32
    64,  64,  64,  64,  64,  64,  64,  64,  64,  64,  64,                                    // 11 x 64
    128, 128, 128, 128, 128, 128, 128, 128, 128,                                             // 9 x 128
    256, 256, 256, 256, 256, 256,                                                            // 6 x 256
    0,
};

const uint32_t yG45_G8[Points] = {0, 30, 68, 148, 220, 340, 426, 486, 540, 620, 690, 745, 830, 900, 950, 990, 1023};
const uint32_t yExp13_G45[Points] = {0,   92,  150, 198, 240, 311, 372, 425, 473,
                                     556, 627, 689, 792, 874, 940, 991, 1023};

namespace {

// x[0] stays 0 and each later point adds the step before it, so point i uses step i-1 and only the
// first N-1 entries are read. The final entry of the second table is therefore never used. In the
// equidistant case x[i] is i times the step, for example 256 and 512 for the first grid.
template <size_t N>
std::array<double, N> positions(XScale xScale, const uint32_t* dxLog, uint32_t dxEquidistant)
{
    std::array<double, N> x{};
    for (size_t i = 1; i < N; ++i) {
        x[i] = x[i - 1] + (xScale == rest::Gc::Config::CurveAbstract::Equidistant ? dxEquidistant : dxLog[i - 1]);
    }
    return x;
}

}  // namespace

std::array<double, Points> xPositions(XScale xScale)
{
    return positions<Points>(xScale, gammaOutDxLog, 256);
}

std::array<double, Points2> xPositions2(XScale xScale)
{
    return positions<Points2>(xScale, gammaOutDxLog2, 64);
}

// Example: with gamma 2, x 1024 gives 1024 times the square root of 0.25, which is 512; x 4096
// gives 1024 for any gamma.
double level(double x, double gamma)
{
    return 1024.0 * std::pow(x / 4096.0, 1.0 / gamma);
}

uint32_t storedLevel(double x, double gamma)
{
    // The value is clamped to 0..1023 before the cast drops the fraction, so x 4096 is stored as
    // 1023.
    const float value = static_cast<float>(level(x, gamma));
    return static_cast<uint32_t>(std::clamp(value, 0.0f, 1023.0f));
}

uint32_t storedLevel2(double x, double gamma)
{
    // Worked through, value equals 1020 times (x/4080) raised to 1/gamma, so x 4080 gives 1020.
    // This clamp allows up to 1024, not 1023.
    const double g = 1.0 / gamma;
    const double n = std::pow(255.0, g) / 255.0;
    const float value = static_cast<float>(4.0 * std::pow(x / 16.0, g) / n);
    return static_cast<uint32_t>(std::clamp(value, 0.0f, 1024.0f));
}

QVector<QPointF> curvePoints(const rest::Gc::Config::Curve& curve)
{
    const std::array<double, Points> x = xPositions(curve.xScale);
    QVector<QPointF> points;
    for (int i = 0; i < Points; ++i) {
        points.append(QPointF(x[size_t(i)], curve.y[i]));
    }
    return points;
}

QVector<QPointF> curvePoints(const rest::Gc::Config::Curve2& curve)
{
    // Curve2 carries its own x values, so no grid is computed here.
    QVector<QPointF> points;
    for (int k = 0; k < Points2; ++k) {
        points.append(QPointF(curve.x[k], curve.y[k]));
    }
    return points;
}

const rest::Gc::Config::Curve& gammaG45_G8()
{
    // The preset is built on the first call and lives until the program exits; gammaExp13_G45
    // below does the same with its own levels.
    static const rest::Gc::Config::Curve preset(-1.0, rest::Gc::Config::CurveAbstract::Logarithmic, yG45_G8);
    return preset;
}

const rest::Gc::Config::Curve& gammaExp13_G45()
{
    static const rest::Gc::Config::Curve preset(-1.0, rest::Gc::Config::CurveAbstract::Logarithmic, yExp13_G45);
    return preset;
}

const rest::Gc::Config::Curve2& gammaStandard()
{
    static const rest::Gc::Config::Curve2 preset = [] {
        uint32_t pX[Points2] = {};
        uint32_t x[Points2] = {};
        uint32_t y[Points2] = {};
        const std::array<double, Points2> positions = xPositions2(rest::Gc::Config::CurveAbstract::Equidistant);
        // Each point except the last gets pX 6, and the last gets 0. x runs from 0 in steps of 64,
        // and y is the stored 2.2-gamma level at that x.
        for (int k = 0; k < Points2; ++k) {
            pX[k] = k < Points2 - 1 ? 6 : 0;
            x[k] = static_cast<uint32_t>(positions[size_t(k)]);
            y[k] = storedLevel2(positions[size_t(k)], 2.2);
        }
        return rest::Gc::Config::Curve2(2.2, rest::Gc::Config::CurveAbstract::Equidistant, pX, x, y);
    }();
    return preset;
}

}  // namespace gamma_curve
