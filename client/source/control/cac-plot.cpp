/*
 * Draws chromatic aberration correction curves on a Qwt plot through two curves, curve and curve1,
 * which the constructor creates and each method restyles and refills. The data comes from the two
 * fixed sample rows, from a fixed 33-point table, or from the correction polynomial for red and
 * blue. The scales are fixed once at construction, and each public method ends in a replot.
 */
#include "control/cac-plot.h"

#include "plot-frame.h"

#include <QPen>
#include <QVector>

#include <qwt_plot_curve.h>
#include <qwt_symbol.h>

#include <cmath>
#include <cstdlib>

namespace {

constexpr int sampleRows = 2;
constexpr int sampleCount = 11;

// Both rows share the x positions -1 to 1 in steps of 0.2.
const double cacxCurveArray[sampleRows][sampleCount] = {
    {-1.0, -0.8, -0.6, -0.4, -0.2, 0.0, 0.2, 0.4, 0.6, 0.8, 1.0},
    {-1.0, -0.8, -0.6, -0.4, -0.2, 0.0, 0.2, 0.4, 0.6, 0.8, 1.0},
};

const double cacyCurveArray[sampleRows][sampleCount] = {
    {-0.1, -0.3, -0.5, -0.3, -0.1, 0.0, 0.1, 0.3, 0.5, 0.3, 0.1},
    {0.8, 0.9, 0.8, 0.6, 0.3, 0.0, -0.3, -0.6, -0.8, -0.9, -0.8},
};

// Half the number of steps on either side of the centre.
constexpr int halfSteps = 256;

// Two to the power n by repeated doubling; any n of 0 or less gives 1, and cacpotenz(7) gives 128.
double cacpotenz(int n)
{
    double value = 1.0;
    for (int i = 0; i < n; ++i) {
        value *= 2.0;
    }
    return value;
}

// The correction polynomial; the squared and the cubed term keep the sign
// of x.
double correction(double x, double lin, double sqr, double cub)
{
    // For x = -0.5 with every factor 1, the result is -0.5 - 0.25 - 0.125 = -0.875.
    return x * lin + std::fabs(x) * (x * sqr) + std::fabs(x * x) * (x * cub);
}

}  // namespace

CacPlot::CacPlot(QWidget* parent)
    : QwtPlot(parent)
{
    setTitle(tr("Horizontal Chromatic Aberration Correction curve"));

    curve = new QwtPlotCurve(QString());
    curve1 = new QwtPlotCurve(QString());

    setCanvasBackground(QBrush(Qt::white));

    plotframe::addGrid(*this, Qt::gray, Qt::gray);
    plotframe::fixScales(*this, -1.0, 1.0, -4.5, 4.5);

    // The first call gives curve row 0 in blue, and the second gives curve1 row 1 in red.
    insertCurve(Qt::Vertical, Qt::blue, 30.0, 0);
    insertCurve(Qt::Vertical, Qt::red, 30.0, 1);
    replot();

    canvas()->installEventFilter(this);
}

// Both curves are attached and so deleted with the plot.
CacPlot::~CacPlot() = default;

bool CacPlot::eventFilter(QObject* object, QEvent* event)
{
    return QwtPlot::eventFilter(object, event);
}

void CacPlot::styleCurve(QwtPlotCurve* target, const QColor& color, int symbolSize)
{
    // A pen width of 0 draws a one-pixel cosmetic line, and the curve takes the new symbol in
    // place of its previous one.
    target->setPen(color, 0, Qt::SolidLine);
    target->setSymbol(
        new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::gray), QPen(color), QSize(symbolSize, symbolSize)));
}

void CacPlot::insertCurve(Qt::Orientation /*orientation*/, const QColor& color, double /*base*/, int lineId)
{
    // Any non-zero id means the second curve, and so the second row.
    const int row = lineId != 0 ? 1 : 0;
    // Orientation and base do not affect the result.
    QwtPlotCurve* target = row != 0 ? curve1 : curve;
    styleCurve(target, color, 1);
    target->setSamples(cacxCurveArray[row], cacyCurveArray[row], sampleCount);
    target->attach(this);
}

void CacPlot::insertCurve(QwtPlot::Axis axis, double base)
{
    const Qt::Orientation orientation =
        (axis == QwtPlot::yLeft || axis == QwtPlot::yRight) ? Qt::Horizontal : Qt::Vertical;
    // Whatever the axis, this only recolours curve1 at random and refills it from row 1.
    const QColor color(std::rand() % 256, std::rand() % 256, std::rand() % 256);
    insertCurve(orientation, color, base, 1);
    replot();
}

void CacPlot::insertCurveDefault()
{
    styleCurve(curve, Qt::blue, 8);

    // Step widths between the 33 points, as powers of two.
    const int exponents[32] = {7, 5, 3, 3, 3, 3, 4, 4, 5, 6, 6, 7, 8, 8, 9, 9,
                               9, 9, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 3, 3};
    const double y[33] = {0,    0,    0,    0,    0,    10,   48,   117,  180,  289,  464,
                          602,  817,  1121, 1347, 1698, 1997, 2288, 2613, 2809, 3052, 3205,
                          3396, 3515, 3659, 3744, 3842, 3897, 3958, 3991, 4025, 4061, 4096};
    double x[33] = {0.0};
    // Each x adds two to the power of the exponent: 0, 128, 160, 168, and so on. The 32 steps sum
    // to 4096, so x spans 0 to 4096 like y.
    for (int i = 1; i < 33; ++i) {
        x[i] = x[i - 1] + cacpotenz(exponents[i - 1]);
    }
    curve->setSamples(x, y, 33);
    curve->attach(this);
    replot();
}

void CacPlot::insertCurve(int lineId)
{
    styleCurve(curve, Qt::blue, 8);

    // The table read row after row from row `lineId` on; 0 past its end.
    const int firstRow = qBound(0, lineId, sampleRows);
    // With lineId 1, the first 11 points take row 1 and the other 22 are 0; with lineId 0, 22
    // points come from the table. A lineId of 2 or more leaves every point at 0.
    const double* table = &cacyCurveArray[0][0];
    const int available = (sampleRows - firstRow) * sampleCount;
    QVector<QPointF> samples;
    for (int i = 0; i < 33; ++i) {
        const double y = i < available ? table[firstRow * sampleCount + i] : 0.0;
        samples += QPointF(128.0 * i, y);
    }
    curve->setSamples(samples);
    curve->attach(this);
    replot();
}

void CacPlot::plot(double red_lin, double red_sqr, double red_cub, double blue_lin, double blue_sqr,
                   double blue_cub, int width, int center_h_offs)
{
    QVector<QPointF> red;
    QVector<QPointF> blue;
    // Without a width the offset of the centre has no meaning: no curve.
    if (width > 0) {
        red.reserve(2 * halfSteps + 1);
        blue.reserve(2 * halfSteps + 1);
        for (int i = -halfSteps; i <= halfSteps; ++i) {
            // i from -256 to 256 gives 513 points, with px running from -1 to 1 in steps of 1/256.
            const double px = i / 256.0;
            // The centre offset shifts the polynomial's input; with a width of 513, an offset of
            // 256 adds 1.0 to every x.
            const double x = px + center_h_offs * 513.0 / width / 256.0;
            red += QPointF(px, correction(x, red_lin, red_sqr, red_cub));
            blue += QPointF(px, correction(x, blue_lin, blue_sqr, blue_cub));
        }
    }

    // Red goes to curve and blue to curve1, the reverse of the colours the constructor gave them;
    // with no width, both curves are emptied but stay attached.
    styleCurve(curve, Qt::red, 1);
    curve->setSamples(red);
    curve->attach(this);

    styleCurve(curve1, Qt::blue, 1);
    curve1->setSamples(blue);
    curve1->attach(this);

    replot();
}
