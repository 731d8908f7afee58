// The curve arithmetic of the gamma pages: point positions, stored levels
// and the preset curves.

#include "module/gamma-curve.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace gamma_curve;
using Scale = rest::Gc::Config::CurveAbstract;

// Copies any range that has std::begin and std::end, such as a fixed array, into a vector of
// doubles, so that EXPECT_EQ compares element by element and prints both sides when they differ.
template <typename Array>
std::vector<double> asVector(const Array& values)
{
    return std::vector<double>(std::begin(values), std::end(values));
}

// Pairs each position of the chosen generation with the stored level of the same generation,
// giving one level per position; the two generations are never mixed.
std::vector<double> stored(bool isSecondGeneration, Scale::XScale scale, double gamma)
{
    std::vector<double> levels;
    if (isSecondGeneration) {
        for (double x : xPositions2(scale)) {
            levels.push_back(storedLevel2(x, gamma));
        }
    } else {
        for (double x : xPositions(scale)) {
            levels.push_back(storedLevel(x, gamma));
        }
    }
    return levels;
}

TEST(GammaCurve, PointsOfTheFirstGeneration)
{
    // The logarithmic steps widen as x grows: 64 up to 256, then 128 up to 768, then 256 up to
    // 1536, then 512 up to 4096.
    EXPECT_EQ(asVector(xPositions(Scale::Logarithmic)),
              (std::vector<double>{0, 64, 128, 192, 256, 384, 512, 640, 768, 1024, 1280, 1536, 2048, 2560, 3072, 3584,
                                   4096}));
    // The equidistant scale has 17 points 256 apart, from 0 to 4096.
    std::vector<double> equidistant;
    for (int i = 0; i <= 16; ++i) {
        equidistant.push_back(256.0 * i);
    }
    EXPECT_EQ(asVector(xPositions(Scale::Equidistant)), equidistant);
}

TEST(GammaCurve, PointsOfTheSecondGeneration)
{
    const auto equidistant = xPositions2(Scale::Equidistant);
    for (int k = 0; k < Points2; ++k) {
        // Equidistant points of the second generation are 64 apart, so point k sits at 64·k.
        EXPECT_EQ(equidistant[size_t(k)], 64.0 * k);
    }
    const auto logarithmic = xPositions2(Scale::Logarithmic);
    // Where the segment width changes: 8, 16, 32, 64, 128, 256.
    const struct {
        int k;
        double x;
    } marks[] = {{1, 8}, {12, 96}, {13, 112}, {24, 288}, {25, 320}, {37, 704}, {38, 768},
                 {48, 1408}, {49, 1536}, {57, 2560}, {58, 2816}, {63, 4096}};
    for (const auto& mark : marks) {
        EXPECT_EQ(logarithmic[size_t(mark.k)], mark.x) << "point " << mark.k;
    }
}

TEST(GammaCurve, StoredLevelsOfTheFirstGeneration)
{
    // At gamma 2.2 on the logarithmic scale, the top point x = 4096 is stored as 1023.
    EXPECT_EQ(stored(false, Scale::Logarithmic, 2.2),
              (std::vector<double>{0, 154, 211, 254, 290, 349, 397, 440, 478, 545, 603, 655, 747, 827, 898, 963, 1023}));
    // At gamma 1 the stored level is x / 4, so 256·i gives 64·i.
    std::vector<double> straight;
    for (int i = 0; i < 16; ++i) {
        straight.push_back(64.0 * i);
    }
    straight.push_back(1023);  // limited from 1024
    EXPECT_EQ(stored(false, Scale::Equidistant, 1.0), straight);
    // Only the stored level is capped at 1023; the ideal level at x = 4096 stays 1024.
    EXPECT_EQ(level(4096, 2.2), 1024.0) << "the ideal curve is not limited";
}

TEST(GammaCurve, StoredLevelsOfTheSecondGeneration)
{
    const std::vector<double> standard = stored(true, Scale::Equidistant, 2.2);
    EXPECT_EQ(std::vector<double>(standard.begin(), standard.begin() + 6),
              (std::vector<double>{0, 154, 211, 254, 289, 320}));
    // The last equidistant point is 63·64 = 4032, which is why the standard curve ends at 1014 and
    // not at the top.
    EXPECT_EQ(std::vector<double>(standard.end() - 3, standard.end()), (std::vector<double>{999, 1007, 1014}));

    const std::vector<double> logarithmic = stored(true, Scale::Logarithmic, 2.2);
    EXPECT_EQ(std::vector<double>(logarithmic.begin(), logarithmic.begin() + 4),
              (std::vector<double>{0, 59, 82, 98}));
    EXPECT_EQ(logarithmic.back(), 1021);

    const std::vector<double> straight = stored(true, Scale::Equidistant, 1.0);
    for (int k = 0; k < Points2; ++k) {
        EXPECT_EQ(straight[size_t(k)], 16.0 * k);
    }
    // The second generation's last logarithmic point, x = 4096 at gamma 1, stores 1024, with no
    // cap at 1023 as in the first generation.
    EXPECT_EQ(stored(true, Scale::Logarithmic, 1.0).back(), 1024);
}

TEST(GammaCurve, PresetsAreTheFixedTablesOnTheLogarithmicScale)
{
    const struct {
        const rest::Gc::Config::Curve& preset;
        std::vector<double> y;
    } presets[] = {
        {gammaG45_G8(), {0, 30, 68, 148, 220, 340, 426, 486, 540, 620, 690, 745, 830, 900, 950, 990, 1023}},
        {gammaExp13_G45(), {0, 92, 150, 198, 240, 311, 372, 425, 473, 556, 627, 689, 792, 874, 940, 991, 1023}},
    };
    for (const auto& row : presets) {
        // A gamma of -1 is what both preset records hold in place of a real gamma.
        EXPECT_EQ(row.preset.gamma, -1.0);
        EXPECT_EQ(row.preset.xScale, Scale::Logarithmic);
        EXPECT_EQ(asVector(row.preset.y), row.y);
        const QVector<QPointF> points = curvePoints(row.preset);
        ASSERT_EQ(points.size(), Points);
        EXPECT_EQ(points.last(), QPointF(4096, 1023));
    }
    // The second generation's standard record holds its own positions, ending at 63·64 = 4032, and
    // its pX values run from 6 down to 0.
    EXPECT_EQ(gammaStandard().x[63], 4032u);
    EXPECT_EQ(gammaStandard().pX[0], 6u);
    EXPECT_EQ(gammaStandard().pX[63], 0u);
}

}  // namespace
