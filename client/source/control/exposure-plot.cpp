#include "control/exposure-plot.h"

#include "plot-frame.h"

#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_directpainter.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_layout.h>
#include <qwt_plot_marker.h>
#include <qwt_scale_div.h>
#include <qwt_scale_map.h>
#include <qwt_series_data.h>

#include <QLinearGradient>
#include <QMutexLocker>
#include <QReadWriteLock>
#include <QResizeEvent>
#include <QTimerEvent>
#include <QVector>

#include <algorithm>

namespace {

// The samples of one curve of the chart. Appending and drawing are kept
// apart: drawing holds the read lock around size(), sample() and
// boundingRect() (which take no lock themselves); append() parks a sample
// under a mutex and moves the parked samples into the shown ones only when
// it gets the write lock at once, so it never waits for a drawing pass.
class CurveData : public QwtSeriesData<QPointF> {
public:
    CurveData();
    ~CurveData() override;

    CurveData(const CurveData&) = delete;
    CurveData& operator=(const CurveData&) = delete;

    // Read lock, for a drawing pass.
    void lock();
    void unlock();

    void append(const QPointF& sample);
    // Removes every sample, shown or parked.
    void clear();
    // Drops the samples older than `limit`, shown or parked, except the
    // newest of them.
    void clear(double limit);

    size_t size() const override;
    QPointF sample(size_t i) const override;
    QRectF boundingRect() const override;

private:
    class PrivateData;
    PrivateData* m_data;
};

class CurveData::PrivateData {
public:
    PrivateData()
        : boundingRect(1.0, 1.0, -2.0, -2.0)
    {
        values.reserve(1000);
    }

    // Adds one sample to the shown ones; samples arrive in time order.
    void append(const QPointF& sample)
    {
        values.append(sample);
        if (boundingRect.width() < 0.0 || boundingRect.height() < 0.0) {
            boundingRect.setRect(sample.x(), sample.y(), 0.0, 0.0);
        } else {
            boundingRect.setRight(sample.x());
            if (sample.y() > boundingRect.bottom()) {
                boundingRect.setBottom(sample.y());
            }
            if (sample.y() < boundingRect.top()) {
                boundingRect.setTop(sample.y());
            }
        }
    }

    QReadWriteLock lock;  // guards values and boundingRect
    QVector<QPointF> values;
    QRectF boundingRect;
    QMutex mutex;  // guards pendingValues
    QVector<QPointF> pendingValues;
};

CurveData::CurveData()
    : m_data(new PrivateData())
{
}

CurveData::~CurveData()
{
    delete m_data;
}

void CurveData::lock()
{
    m_data->lock.lockForRead();
}

void CurveData::unlock()
{
    m_data->lock.unlock();
}

void CurveData::append(const QPointF& sample)
{
    QMutexLocker pendingLocker(&m_data->mutex);
    m_data->pendingValues.append(sample);
    if (m_data->lock.tryLockForWrite()) {
        for (const QPointF& pending : qAsConst(m_data->pendingValues)) {
            m_data->append(pending);
        }
        m_data->pendingValues.clear();
        m_data->lock.unlock();
    }
}

void CurveData::clear()
{
    // The same lock order as append(): mutex, then write lock.
    QMutexLocker pendingLocker(&m_data->mutex);
    QWriteLocker locker(&m_data->lock);
    m_data->boundingRect = QRectF(0.0, 0.0, -1.0, -1.0);
    m_data->values.clear();
    m_data->pendingValues.clear();
}

void CurveData::clear(double limit)
{
    // Parked samples are pruned too: left parked they would escape the
    // pruning and the two curves of the chart would no longer pair up.
    QMutexLocker pendingLocker(&m_data->mutex);
    QWriteLocker locker(&m_data->lock);
    m_data->boundingRect = QRectF(1.0, 1.0, -2.0, -2.0);
    const QVector<QPointF> values = m_data->values + m_data->pendingValues;
    m_data->pendingValues.clear();
    m_data->values.clear();
    m_data->values.reserve(values.size());

    int first = values.size() - 1;
    while (first >= 0 && !(values[first].x() < limit)) {
        --first;
    }
    // No sample before the limit: all of them stay.
    for (int i = std::max(first, 0); i < values.size(); ++i) {
        m_data->append(values[i]);
    }
}

size_t CurveData::size() const
{
    return static_cast<size_t>(m_data->values.size());
}

QPointF CurveData::sample(size_t i) const
{
    return i < size() ? m_data->values[static_cast<int>(i)] : QPointF();
}

QRectF CurveData::boundingRect() const
{
    return m_data->boundingRect;
}

CurveData* storeOf(const QwtPlotCurve* curve)
{
    return static_cast<CurveData*>(const_cast<QwtPlotCurve*>(curve)->data());
}

}  // namespace

ExposurePlot::ExposurePlot(QWidget* parent)
    : QwtPlot(parent),
      m_interval(0.0, 20.0)
{
    m_directPainter = new QwtPlotDirectPainter();

    setAutoReplot(false);
    if (auto* plotCanvas = qobject_cast<QwtPlotCanvas*>(canvas())) {
        plotCanvas->setPaintAttribute(QwtPlotCanvas::BackingStore, false);
    }
    initGradient();
    plotLayout()->setAlignCanvasToScales(true);

    setAxisTitle(QwtPlot::xBottom, plotframe::axisTitle(*this, "Time [s]"));
    setAxisTitle(QwtPlot::yLeft, plotframe::axisTitle(*this, "Integration Time [s]"));
    setAxisTitle(QwtPlot::yRight, plotframe::axisTitle(*this, "Gain"));
    enableAxis(QwtPlot::yRight, true);
    enableAxis(QwtPlot::yLeft, true);
    setAxisScale(QwtPlot::xBottom, m_interval.minValue(), m_interval.maxValue());
    setAxisAutoScale(QwtPlot::yLeft, true);
    setAxisAutoScale(QwtPlot::yRight, true);

    auto* grid = new QwtPlotGrid();
    grid->setPen(Qt::gray, 0.0, Qt::DotLine);
    grid->enableX(true);
    grid->enableXMin(true);
    grid->enableY(true);
    grid->enableYMin(false);
    grid->attach(this);

    m_origin = new QwtPlotMarker();
    m_origin->setLineStyle(QwtPlotMarker::Cross);
    m_origin->setValue(m_interval.minValue() + m_interval.width() / 2.0, 0.0);
    m_origin->setLabelAlignment(Qt::AlignRight | Qt::AlignBottom);
    m_origin->setLinePen(Qt::gray, 0.0, Qt::DashLine);
    m_origin->attach(this);

    const auto makeCurve = [this](const QString& title, Qt::GlobalColor colour, int axis) {
        auto* curve = new QwtPlotCurve(title);
        curve->setStyle(QwtPlotCurve::Lines);
        curve->setPen(colour);
        curve->setRenderHint(QwtPlotItem::RenderAntialiased, true);
        curve->setPaintAttribute(QwtPlotCurve::ClipPolygons, false);
        curve->setLegendAttribute(QwtPlotCurve::LegendShowLine, true);
        curve->setYAxis(axis);
        curve->setData(new CurveData());
        curve->attach(this);
        return curve;
    };
    m_itimeCurve = makeCurve("Integration Time", Qt::green, QwtPlot::yLeft);
    m_gainCurve = makeCurve("Gain", Qt::red, QwtPlot::yRight);
}

ExposurePlot::~ExposurePlot()
{
    delete m_directPainter;
}

void ExposurePlot::initGradient()
{
    QPalette palette = canvas()->palette();
    QLinearGradient gradient(0.0, 0.0, 1.0, 0.0);
    gradient.setCoordinateMode(QGradient::StretchToDeviceMode);
    gradient.setColorAt(0.0, QColor(0, 49, 110));
    gradient.setColorAt(1.0, QColor(0, 87, 174));
    palette.setBrush(QPalette::Window, QBrush(gradient));
    canvas()->setPalette(palette);
}

void ExposurePlot::append(float gain, float itime)
{
    QMutexLocker locker(&m_clockMutex);
    const double time = elapsedSecondsLocked();
    storeOf(m_itimeCurve)->append(QPointF(time, itime));
    storeOf(m_gainCurve)->append(QPointF(time, gain));
}

void ExposurePlot::clear()
{
    storeOf(m_itimeCurve)->clear();
    storeOf(m_gainCurve)->clear();
}

void ExposurePlot::setTimeSource(TimeSource source)
{
    QMutexLocker locker(&m_clockMutex);
    m_timeSource = std::move(source);
    m_timeOrigin = m_timeSource ? m_timeSource() : 0.0;
}

double ExposurePlot::elapsedSeconds() const
{
    QMutexLocker locker(&m_clockMutex);
    return elapsedSecondsLocked();
}

double ExposurePlot::elapsedSecondsLocked() const
{
    if (m_timeSource) {
        return (m_timeSource() - m_timeOrigin) / 1000.0;
    }
    // Qwt 6.1's QwtSystemClock::isNull() answers the other way round, and a
    // clock that never ran reports nonsense.
    return m_clockStarted ? m_clock.elapsed() / 1000.0 : 0.0;
}

void ExposurePlot::restartClock()
{
    QMutexLocker locker(&m_clockMutex);
    m_clock.start();
    m_clockStarted = true;
    if (m_timeSource) {
        m_timeOrigin = m_timeSource();
    }
}

void ExposurePlot::lockStores()
{
    storeOf(m_itimeCurve)->lock();
    storeOf(m_gainCurve)->lock();
    m_storesLocked = true;
}

void ExposurePlot::unlockStores()
{
    m_storesLocked = false;
    storeOf(m_itimeCurve)->unlock();
    storeOf(m_gainCurve)->unlock();
}

void ExposurePlot::replot()
{
    lockStores();
    QwtPlot::replot();
    // Both stores get one sample per append(); while another thread appends,
    // one of them may briefly hold one more.
    m_paintedPoints = static_cast<int>(std::min(m_itimeCurve->dataSize(), m_gainCurve->dataSize()));
    unlockStores();
}

void ExposurePlot::drawCanvas(QPainter* painter)
{
    // A paint event that does not come from replot() or updateCurve().
    if (m_storesLocked) {
        QwtPlot::drawCanvas(painter);
        return;
    }
    lockStores();
    QwtPlot::drawCanvas(painter);
    unlockStores();
}

void ExposurePlot::setIntervalLength(int interval)
{
    if (interval > 0 && interval != static_cast<int>(m_interval.width())) {
        m_interval.setMaxValue(m_interval.minValue() + interval);
        setAxisScale(QwtPlot::xBottom, m_interval.minValue(), m_interval.maxValue());
        replot();
    }
}

void ExposurePlot::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timerId) {
        QwtPlot::timerEvent(event);
        return;
    }
    updateCurve();
    if (elapsedSeconds() > m_interval.maxValue()) {
        incrementInterval();
    }
}

void ExposurePlot::resizeEvent(QResizeEvent* event)
{
    m_directPainter->reset();
    QwtPlot::resizeEvent(event);
}

void ExposurePlot::showEvent(QShowEvent* event)
{
    QwtPlot::showEvent(event);
    if (m_timerId != -1) {
        return;
    }
    const double width = m_interval.width();
    m_interval = QwtInterval(0.0, width);
    setAxisScale(QwtPlot::xBottom, m_interval.minValue(), m_interval.maxValue());
    m_origin->setValue(width / 2.0, 0.0);
    clear();
    replot();
    m_timerId = startTimer(10, Qt::CoarseTimer);
    restartClock();
}

void ExposurePlot::hideEvent(QHideEvent* event)
{
    if (m_timerId != -1) {
        killTimer(m_timerId);
        m_timerId = -1;
    }
    QwtPlot::hideEvent(event);
}

void ExposurePlot::updateCurve()
{
    bool rescaled = false;
    lockStores();
    const int numPoints = static_cast<int>(std::min(m_itimeCurve->dataSize(), m_gainCurve->dataSize()));
    if (numPoints > m_paintedPoints) {
        const QwtScaleDiv left = axisScaleDiv(QwtPlot::yLeft);
        const QwtScaleDiv right = axisScaleDiv(QwtPlot::yRight);
        updateAxes();
        // Segments already on the canvas were drawn on the old scales: a
        // new segment on the new scales would not join them.
        rescaled = m_paintedPoints > 1
                   && (axisScaleDiv(QwtPlot::yLeft) != left || axisScaleDiv(QwtPlot::yRight) != right);
        if (!rescaled) {
            // The canvas pixels the new segment of a curve covers, with a
            // margin for the pen: a flat segment has a bounding rectangle of
            // no height.
            const auto segmentRect = [this, numPoints](const QwtPlotCurve* curve) {
                const QRectF bounds = qwtBoundingRect(*storeOf(curve), m_paintedPoints - 1, numPoints - 1);
                const QRectF pixels =
                    QwtScaleMap::transform(canvasMap(curve->xAxis()), canvasMap(curve->yAxis()), bounds);
                return pixels.toRect().adjusted(-2, -2, 2, 2);
            };
            m_directPainter->setClipRegion(QRegion(segmentRect(m_itimeCurve).united(segmentRect(m_gainCurve))));
            m_directPainter->drawSeries(m_itimeCurve, m_paintedPoints - 1, numPoints - 1);
            m_directPainter->drawSeries(m_gainCurve, m_paintedPoints - 1, numPoints - 1);
            m_paintedPoints = numPoints;
        }
    }
    unlockStores();
    if (rescaled) {
        replot();
    }
}

void ExposurePlot::incrementInterval()
{
    m_interval = QwtInterval(m_interval.maxValue(), m_interval.maxValue() + m_interval.width());
    storeOf(m_itimeCurve)->clear(m_interval.minValue());
    storeOf(m_gainCurve)->clear(m_interval.minValue());

    // The ticks of the previous window, shifted: the grid moves with the
    // window instead of jumping to a new pattern.
    QwtScaleDiv scaleDiv = axisScaleDiv(QwtPlot::xBottom);
    scaleDiv.setInterval(m_interval);
    for (int type = 0; type < QwtScaleDiv::NTickTypes; ++type) {
        QList<double> ticks = scaleDiv.ticks(type);
        for (double& tick : ticks) {
            tick += m_interval.width();
        }
        scaleDiv.setTicks(type, ticks);
    }
    setAxisScaleDiv(QwtPlot::xBottom, scaleDiv);

    m_origin->setValue(m_interval.minValue() + m_interval.width() / 2.0, 0.0);
    m_paintedPoints = 0;
    replot();
}
