#pragma once

#include <QVector>

// A growable series of x and y values from which a WDR curve is loaded.
class WdrCurveData {
public:
    WdrCurveData() = default;

    // Appends `n` points from the arrays `x` and `y`; nothing for n <= 0
    // or a missing array.
    void append(const double* x, const double* y, int n);

    int count() const { return m_count; }
    int size() const { return m_x.size(); }
    const double* x() const { return m_x.data(); }
    const double* y() const { return m_y.data(); }

private:
    int m_count = 0;
    QVector<double> m_x;
    QVector<double> m_y;
};
