/*
 * Appends n x,y pairs after the m_count points already held, growing both arrays only when they
 * are too small; a non-positive n or a null array is ignored.
 */
#include "control/wdr-curve-data.h"

void WdrCurveData::append(const double* x, const double* y, int n)
{
    if (n <= 0 || !x || !y) {
        return;
    }
    const int total = m_count + n;
    if (total > size()) {
        m_x.resize(total);
        m_y.resize(total);
    }
    for (int i = 0; i < n; ++i) {
        m_x[m_count + i] = x[i];
        m_y[m_count + i] = y[i];
    }
    m_count = total;
}
