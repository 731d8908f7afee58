#include "control/ca-plot.h"
#include "control/dci-plot.h"

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The range the CA and DCI plots show.
const QRectF pageRange(0.0, 0.0, 64.0, 1024.0);

// The 65 points a curve draws over `range`.
std::vector<QPointF> pointsOf(QwtSyntheticPointData& data, const QRectF& range = pageRange)
{
    data.setRectOfInterest(range);
    std::vector<QPointF> points;
    for (size_t i = 0; i < data.size(); ++i) {
        points.push_back(data.sample(i));
    }
    return points;
}

struct CurveCase {
    const char* name;
    std::function<QwtSyntheticPointData*()> make;
    double x;
    double y;
};

void PrintTo(const CurveCase& c, std::ostream* os)
{
    *os << c.name;
}

class CurveFormula : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveFormula, GivesTheValueOfItsFormula)
{
    const std::unique_ptr<QwtSyntheticPointData> data(GetParam().make());
    EXPECT_NEAR(data->y(GetParam().x), GetParam().y, 1e-9);
}

QwtSyntheticPointData* sCurve(int inflection, int exponent)
{
    return new CaCurveSData(inflection, exponent);
}

QwtSyntheticPointData* parabola(double factor)
{
    return new CaCurveParabolicData(factor);
}

QwtSyntheticPointData* twoSections(double low, double high, double x1, double y1, double start, double end)
{
    return new DciCurve2SectionData(low, high, x1, y1, start, end);
}

QwtSyntheticPointData* threeSections(double low, double middle, double high, double x1, double y1, double start,
                                     double end, double x2, double y2)
{
    return new DciCurve3SectionData(low, middle, high, x1, y1, start, end, x2, y2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurveFormula,
    ::testing::Values(
        // S curve with the inflection at the right end: one power over the range.
        CurveCase{"s_64_2_at_0", [] { return sCurve(64, 2); }, 0, 0},
        CurveCase{"s_64_2_at_16", [] { return sCurve(64, 2); }, 16, 64},
        CurveCase{"s_64_2_at_32", [] { return sCurve(64, 2); }, 32, 256},
        CurveCase{"s_64_2_at_64", [] { return sCurve(64, 2); }, 64, 1024},
        // Inflection 32, exponent 2.
        CurveCase{"s_32_2_at_0", [] { return sCurve(32, 2); }, 0, 0},
        CurveCase{"s_32_2_at_16", [] { return sCurve(32, 2); }, 16, 128},
        CurveCase{"s_32_2_at_32", [] { return sCurve(32, 2); }, 32, 512},
        CurveCase{"s_32_2_at_48", [] { return sCurve(32, 2); }, 48, 896},
        CurveCase{"s_32_2_at_64", [] { return sCurve(32, 2); }, 64, 1024},
        // Exponent 1: the straight line 16 x whatever the inflection.
        CurveCase{"s_32_1_at_10", [] { return sCurve(32, 1); }, 10, 160},
        CurveCase{"s_32_1_at_50", [] { return sCurve(32, 1); }, 50, 800},
        CurveCase{"s_7_1_at_3", [] { return sCurve(7, 1); }, 3, 48},
        CurveCase{"s_7_1_at_40", [] { return sCurve(7, 1); }, 40, 640},
        CurveCase{"s_0_1_at_40", [] { return sCurve(0, 1); }, 40, 640},
        // Inflection 0: the mirrored power over the whole range.
        CurveCase{"s_0_2_at_0", [] { return sCurve(0, 2); }, 0, 0},
        CurveCase{"s_0_2_at_32", [] { return sCurve(0, 2); }, 32, 768},
        CurveCase{"s_0_3_at_48", [] { return sCurve(0, 3); }, 48, 1008},
        // Parabola.
        CurveCase{"parabola_1_at_0", [] { return parabola(1); }, 0, 0},
        CurveCase{"parabola_1_at_32", [] { return parabola(1); }, 32, 1024},
        CurveCase{"parabola_1_at_64", [] { return parabola(1); }, 64, 0},
        CurveCase{"parabola_0_at_5", [] { return parabola(0); }, 5, 1024},
        CurveCase{"parabola_2_at_16", [] { return parabola(2); }, 16, 512},
        // Two sections, straight line y = 16 x.
        CurveCase{"two_line_at_0", [] { return twoSections(1, 1, 32, 512, 0, 1024); }, 0, 0},
        CurveCase{"two_line_at_20", [] { return twoSections(1, 1, 32, 512, 0, 1024); }, 20, 320},
        CurveCase{"two_line_at_32", [] { return twoSections(1, 1, 32, 512, 0, 1024); }, 32, 512},
        CurveCase{"two_line_at_50", [] { return twoSections(1, 1, 32, 512, 0, 1024); }, 50, 800},
        CurveCase{"two_line_at_64", [] { return twoSections(1, 1, 32, 512, 0, 1024); }, 64, 1024},
        // Two sections, bent: (16 / 32)^2 * 400 + 100 and 900 - (16 / 32)^2 * 400.
        CurveCase{"two_low_at_16", [] { return twoSections(2, 2, 32, 500, 100, 900); }, 16, 200},
        CurveCase{"two_high_at_48", [] { return twoSections(2, 2, 32, 500, 100, 900); }, 48, 800},
        // An exponent of 0 makes its section flat, at its start as well.
        CurveCase{"two_low0_at_0", [] { return twoSections(0, 1, 32, 500, 100, 900); }, 0, 500},
        // Three sections: the middle one mirrored, the last one a direct power.
        CurveCase{"three_line_at_8", [] { return threeSections(1, 1, 1, 16, 256, 0, 1024, 48, 768); }, 8, 128},
        CurveCase{"three_line_at_30", [] { return threeSections(1, 1, 1, 16, 256, 0, 1024, 48, 768); }, 30, 480},
        CurveCase{"three_line_at_60", [] { return threeSections(1, 1, 1, 16, 256, 0, 1024, 48, 768); }, 60, 960},
        CurveCase{"three_middle_at_32", [] { return threeSections(1, 2, 2, 16, 256, 0, 1024, 48, 768); }, 32, 640},
        CurveCase{"three_high_at_56", [] { return threeSections(1, 2, 2, 16, 256, 0, 1024, 48, 768); }, 56, 832},
        CurveCase{"three_end_at_64", [] { return threeSections(1, 2, 2, 16, 256, 0, 1024, 48, 768); }, 64, 1024},
        // Unordered inflection points: the formula as written.
        CurveCase{"three_unordered_at_50", [] { return threeSections(1, 1, 1, 40, 400, 0, 1000, 20, 200); }, 50,
                  200 + 30.0 / 44.0 * 800}),
    [](const ::testing::TestParamInfo<CurveCase>& info) { return std::string(info.param.name); });

TEST(CurveData, DrawsSixtyFivePointsOverTheShownRangeOfAPlot)
{
    QwtPlot plot;
    plot.setAxisScale(QwtPlot::xBottom, 0.0, 64.0);
    plot.setAxisScale(QwtPlot::yLeft, 0.0, 1024.0);
    auto* curve = new QwtPlotCurve();
    curve->setData(new CaCurveSData(32, 2));
    curve->attach(&plot);
    plot.replot();

    ASSERT_EQ(curve->dataSize(), 65u);
    for (size_t i = 0; i < curve->dataSize(); ++i) {
        EXPECT_DOUBLE_EQ(curve->sample(i).x(), static_cast<double>(i));
    }
    EXPECT_DOUBLE_EQ(curve->sample(32).y(), 512.0);

    // The plot owns the data object and drops the previous one.
    curve->setData(new DciCurve2SectionData(1, 1, 32, 512, 0, 1024));
    plot.replot();
    EXPECT_DOUBLE_EQ(curve->sample(64).y(), 1024.0);
}

// Every value the pages can send: slider rows clamp the S curve to
// inflection 0..64 and exponent 1..30, the factor and the DCI exponents to
// 0..2 in steps of 0.1; the DCI markers move over 0..64 x 0..1024, and the
// board may place them anywhere a 16-bit unsigned number reaches.
TEST(CurveData, SCurveAndParabolaAreFiniteForEveryParameterOfThePage)
{
    for (int inflection = 0; inflection <= 64; ++inflection) {
        for (int exponent = 1; exponent <= 30; ++exponent) {
            CaCurveSData data(inflection, exponent);
            for (const QPointF& point : pointsOf(data)) {
                ASSERT_TRUE(std::isfinite(point.y())) << inflection << " " << exponent << " x " << point.x();
            }
            EXPECT_NEAR(data.y(0), 0.0, 1e-9);
            EXPECT_NEAR(data.y(inflection), 16.0 * inflection, 1e-6);
            EXPECT_NEAR(data.y(64), 1024.0, 1e-9);
        }
    }
    for (int tenth = 0; tenth <= 20; ++tenth) {
        CaCurveParabolicData data(tenth / 10.0);
        for (const QPointF& point : pointsOf(data)) {
            ASSERT_TRUE(std::isfinite(point.y()));
        }
    }
}

const std::vector<double> exponents = {0.0, 0.1, 0.5, 1.0, 2.0};
const std::vector<double> firstXs = {0.0, 0.5, 20.0, 32.0, 63.0, 63.5, 64.0, 100.0, 65535.0};
const std::vector<double> secondXs = {0.0, 20.0, 40.0, 63.9, 64.0, 65535.0};
const std::vector<double> levels = {0.0, 300.0, 1024.0};
const std::vector<double> ends = {0.0, 1024.0};

TEST(CurveData, DciCurvesAreFiniteForEveryParameterOfThePage)
{
    for (double low : exponents) {
        for (double high : exponents) {
            for (double x1 : firstXs) {
                for (double y1 : levels) {
                    for (double start : ends) {
                        for (double end : ends) {
                            DciCurve2SectionData two(low, high, x1, y1, start, end);
                            for (const QPointF& point : pointsOf(two)) {
                                ASSERT_TRUE(std::isfinite(point.y()))
                                    << "two sections " << low << " " << high << " (" << x1 << ", " << y1
                                    << ") x " << point.x();
                            }
                            for (double middle : exponents) {
                                for (double x2 : secondXs) {
                                    for (double y2 : levels) {
                                        DciCurve3SectionData three(low, middle, high, x1, y1, start, end, x2, y2);
                                        for (const QPointF& point : pointsOf(three)) {
                                            ASSERT_TRUE(std::isfinite(point.y()))
                                                << "three sections " << low << " " << middle << " " << high
                                                << " (" << x1 << ", " << y1 << ") (" << x2 << ", " << y2
                                                << ") x " << point.x();
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

// An inflection point at x = 64 leaves its last section no width: at x = 64
// the curve keeps the value the section before it reaches there.
TEST(CurveData, ASectionWithoutWidthTakesTheValueItsNeighbourReaches)
{
    for (double low : exponents) {
        DciCurve2SectionData two(low, 1.5, 64, 700, 100, 1000);
        EXPECT_DOUBLE_EQ(two.y(64), 700.0) << low;
        // Both inflection points at the end: the first section reaches it.
        DciCurve3SectionData both(low, 1.0, 1.5, 64, 700, 100, 1000, 64, 300);
        EXPECT_DOUBLE_EQ(both.y(64), 700.0) << low;
    }
    for (double middle : exponents) {
        DciCurve3SectionData three(1.0, middle, 1.5, 20, 200, 0, 1000, 64, 800);
        // A flat middle section (exponent 0) stays at the first inflection level.
        EXPECT_DOUBLE_EQ(three.y(64), middle > 0.0 ? 800.0 : 200.0) << middle;
    }
}

// Exponents from 0.5 up: at every corner of the curve the values on both
// sides meet (smaller exponents approach a corner too steeply to probe).
TEST(CurveData, DciCurvesAreContinuousAtTheirCorners)
{
    const std::vector<double> smooth = {0.5, 1.0, 1.5, 2.0};
    const std::vector<double> xs = {0.0, 1.0, 20.0, 40.0, 63.0, 64.0};
    const double delta = 1e-12;
    const auto expectContinuous = [delta](const QwtSyntheticPointData& data, double corner, const char* what) {
        if (corner > 0.0) {
            EXPECT_NEAR(data.y(corner - delta), data.y(corner), 0.1) << what << " left of " << corner;
        }
        if (corner < 64.0) {
            EXPECT_NEAR(data.y(corner + delta), data.y(corner), 0.1) << what << " right of " << corner;
        }
    };
    for (double low : smooth) {
        for (double middle : smooth) {
            for (double high : smooth) {
                for (double x1 : xs) {
                    DciCurve2SectionData two(low, high, x1, 600, 100, 900);
                    expectContinuous(two, x1, "two sections");
                    expectContinuous(two, 64.0, "two sections");
                    for (double x2 : xs) {
                        // Two corners at one x inside the range make a
                        // vertical step, whatever the formula.
                        if (x2 < x1 || (x2 == x1 && x1 > 0.0 && x1 < 64.0)) {
                            continue;
                        }
                        DciCurve3SectionData three(low, middle, high, x1, 300, 100, 900, x2, 700);
                        expectContinuous(three, x1, "three sections");
                        expectContinuous(three, x2, "three sections");
                        expectContinuous(three, 64.0, "three sections");
                    }
                }
            }
        }
    }
}

// A plot range without width gives the curves nothing to divide by.
TEST(CurveData, DegenerateRangesGiveFiniteValues)
{
    for (const QRectF& range : {QRectF(5, 0, 0, 1024), QRectF(64, 0, -64, 1024), QRectF()}) {
        DciCurve2SectionData two(1.0, 1.0, 64, 512, 0, 1024);
        DciCurve3SectionData three(1.0, 1.0, 1.0, 20, 200, 0, 1024, 64, 900);
        CaCurveSData s(32, 2);
        for (QwtSyntheticPointData* data : std::initializer_list<QwtSyntheticPointData*>{&two, &three, &s}) {
            for (const QPointF& point : pointsOf(*data, range)) {
                EXPECT_TRUE(std::isfinite(point.x()) && std::isfinite(point.y()));
            }
        }
    }
}

}  // namespace
