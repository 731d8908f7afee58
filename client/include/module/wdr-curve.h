#pragma once

#include "control/wdr-curve-data.h"

#include "rest/fotrix-tone.h"

#include <QString>
#include <QVector>

#include <vector>

// One tone-mapping curve of the first WDR generation: the record the board
// takes, and its points for the plot. Point i lies at the sum of the widths
// 2^(dY[j] + 3) of the segments j = 0..i, at the height Ym[i].
class WdrCurve : public WdrCurveData {
public:
    WdrCurve(const QString& name, const QString& title, const FotrixWdrCurve_t& curve);

    // The board's record holds exactly this curve (all 33 Ym and dY).
    bool isSame(const FotrixWdrCurve_t& curve) const;

    // The radio button's text.
    QString name;
    // The plot's title while the curve is shown.
    QString title;
    QVector<int> dxes;
    FotrixWdrCurve_t wdrCurve;

    // The fixed curves the page offers, in order: "WDR_0.30" .. "WDR_1.00".
    struct Table {
        const char* name;
        FotrixWdrCurve_t curve;
    };
    static const std::vector<Table>& tables();
};
