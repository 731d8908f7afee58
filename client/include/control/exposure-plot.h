#pragma once

#include <qwt_interval.h>
#include <qwt_plot.h>
#include <qwt_system_clock.h>

#include <QMutex>

#include <functional>

class QwtPlotCurve;
class QwtPlotDirectPainter;
class QwtPlotMarker;

// Live strip chart of the sensor's exposure: the integration time on the
// left axis and the gain on the right axis, against the seconds since the
// chart was last shown. The time axis shows a window of fixed length; when
// the time passes its right end, the window jumps forward by one length and
// the samples that fell out of it are dropped.
//
// A 10 ms timer paints only the samples added since the last paint, through
// a direct painter; the whole plot is redrawn only when the chart is shown,
// when the window advances, when its length changes and when new samples
// change the scale of a y axis under curves already drawn. Every drawing pass
// holds the read locks of both sample stores, so append() may also be called
// from a thread other than the GUI thread.
class ExposurePlot : public QwtPlot {
    Q_OBJECT

public:
    // Milliseconds of a monotonic clock; the chart counts from the value it
    // reads when it is shown.
    using TimeSource = std::function<double()>;

    explicit ExposurePlot(QWidget* parent = nullptr);
    ~ExposurePlot() override;

    // Stamps both values with the seconds elapsed since the chart was shown
    // and appends them; the next timer tick paints them.
    void append(float gain, float itime);

    // Empties both curves.
    void clear();

    // Replaces the chart's own clock (null: the chart's own clock again).
    // Takes effect at the next show.
    void setTimeSource(TimeSource source);

    // The time window in seconds.
    QwtInterval interval() const { return m_interval; }

    // Samples of the integration-time curve already on the canvas.
    int paintedPoints() const { return m_paintedPoints; }

    // Whether the refresh timer runs (between show and hide).
    bool isRunning() const { return m_timerId != -1; }

    // Redraws the whole plot with both stores locked for reading.
    void replot() override;

    // Paints the canvas with both stores locked for reading.
    void drawCanvas(QPainter* painter) override;

public slots:
    // Window length in whole seconds; ignored unless positive and different
    // from the current length.
    void setIntervalLength(int interval);

protected:
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void initGradient();
    void updateCurve();
    void incrementInterval();

    // Seconds since the chart was shown.
    double elapsedSeconds() const;
    // The same, with m_clockMutex held by the caller.
    double elapsedSecondsLocked() const;
    void restartClock();
    void lockStores();
    void unlockStores();

    QwtPlotMarker* m_origin = nullptr;
    QwtPlotCurve* m_itimeCurve = nullptr;
    QwtPlotCurve* m_gainCurve = nullptr;
    QwtPlotDirectPainter* m_directPainter = nullptr;
    int m_paintedPoints = 0;
    QwtInterval m_interval;
    int m_timerId = -1;
    QwtSystemClock m_clock;

    // Serialises the time stamps, the appends and the clock restart, so that
    // samples reach both stores in time order whichever thread appends.
    mutable QMutex m_clockMutex;
    TimeSource m_timeSource;
    double m_timeOrigin = 0.0;
    bool m_clockStarted = false;
    // Set while this (GUI) thread holds the stores' read locks.
    bool m_storesLocked = false;
};
