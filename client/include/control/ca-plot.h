#pragma once

#include <qwt_point_data.h>

#include <cmath>

// Curves of the colour adjustment page: 65 points spread evenly over the
// x range the plot shows (0..64 there, so x = 0, 1, ..., 64).

// S curve from (0, 0) through (inflection, 16 * inflection) to (64, 1024);
// the exponent bends both halves.
class CaCurveSData : public QwtSyntheticPointData {
public:
    CaCurveSData(int inflection, int exponent)
        : QwtSyntheticPointData(65),
          inflection(inflection),
          exponent(exponent)
    {
    }

    double y(double x) const override
    {
        const double e = exponent;
        if (inflection == 64) {
            return std::pow(x / 64.0, e) * 1024.0;
        }
        if (x < inflection) {
            return std::pow(x / inflection, e) * inflection * 16.0;
        }
        return 1024.0 - std::pow((64.0 - x) / (64.0 - inflection), e) * ((64 - inflection) * 16);
    }

    int inflection;
    int exponent;
};

// Parabola with its top at (32, 1024).
class CaCurveParabolicData : public QwtSyntheticPointData {
public:
    explicit CaCurveParabolicData(double factor)
        : QwtSyntheticPointData(65),
          factor(factor)
    {
    }

    double y(double x) const override { return 1024.0 - std::pow(x - 32.0, 2.0) * factor; }

    double factor;
};
