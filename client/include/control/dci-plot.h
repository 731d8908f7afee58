#pragma once

#include <qwt_point_data.h>

#include <cmath>

// Tone curves of the dynamic contrast page: 65 points spread evenly over the
// x range the plot shows (0..64 there, so x = 0, 1, ..., 64).
//
// A section whose x range has no width (an inflection point dragged to
// x = 64) would divide zero by zero at x = 64; the curve keeps the value
// that the section before it reaches there instead.

// Two power sections: from (0, startY) to the inflection point with the
// exponent `low`, then mirrored up to (64, endY) with the exponent `high`.
class DciCurve2SectionData : public QwtSyntheticPointData {
public:
    DciCurve2SectionData(double low, double high, double inflectionX, double inflectionY, double startY,
                         double endY)
        : QwtSyntheticPointData(65),
          low(low),
          high(high),
          inflectionX(inflectionX),
          inflectionY(inflectionY),
          startY(startY),
          endY(endY)
    {
    }

    double y(double x) const override
    {
        if (x < inflectionX) {
            return firstSection(x);
        }
        const double width = 64.0 - inflectionX;
        if (!(width > 0.0)) {
            return firstSection(inflectionX);
        }
        return endY - std::pow((64.0 - x) / width, high) * (endY - inflectionY);
    }

    double low;
    double high;
    double inflectionX;
    double inflectionY;
    double startY;
    double endY;

protected:
    // From (0, startY) to the inflection point.
    double firstSection(double x) const
    {
        return std::pow(x / inflectionX, low) * (inflectionY - startY) + startY;
    }
};

// Three power sections: the first as in the two-section curve, then mirrored
// from the first to the second inflection point with the exponent `middle`,
// then a direct power from the second inflection point to (64, endY) with
// the exponent `high`.
class DciCurve3SectionData : public DciCurve2SectionData {
public:
    DciCurve3SectionData(double low, double middle, double high, double inflectionX, double inflectionY,
                         double startY, double endY, double inflection2X, double inflection2Y)
        : DciCurve2SectionData(low, high, inflectionX, inflectionY, startY, endY),
          middle(middle),
          inflection2X(inflection2X),
          inflection2Y(inflection2Y)
    {
    }

    double y(double x) const override
    {
        if (x < inflectionX) {
            return firstSection(x);
        }
        if (x < inflection2X) {
            return middleSection(x);
        }
        const double width = 64.0 - inflection2X;
        if (!(width > 0.0)) {
            return inflectionX < inflection2X ? middleSection(inflection2X) : firstSection(inflectionX);
        }
        return std::pow((x - inflection2X) / width, high) * (endY - inflection2Y) + inflection2Y;
    }

    double middle;
    double inflection2X;
    double inflection2Y;

private:
    double middleSection(double x) const
    {
        return inflection2Y
               - std::pow((inflection2X - x) / (inflection2X - inflectionX), middle) * (inflection2Y - inflectionY);
    }
};
