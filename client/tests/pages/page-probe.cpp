// Mouse input goes through the window system layer, as a user's would: a
// move with the button held reaches the widget that got the press.
#define QTEST_QPA_MOUSE_HANDLING

#include "page-probe.h"

#include "control/marker.h"
#include "control/slider-spin-widget.h"
#include "main-window.h"
#include "widget-shot.h"

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>

#include <QPixmap>
#include <QScrollArea>
#include <QStatusBar>
#include <QTest>

namespace lumidesk::test {

::testing::AssertionResult ledShows(BoardWindow& board, LedShown state, const QString& toolTip)
{
    // A board without an LED fails the check instead of dereferencing null.
    QLabel* pLed = board.led();
    if (!pLed) {
        return ::testing::AssertionFailure() << "no LED";
    }
    const QImage shown = pLed->pixmap(Qt::ReturnByValue).toImage();
    // On is compared with the green resource image, Off with red and Gray with gray, pixel by
    // pixel through QImage equality.
    const char* image = state == LedShown::On ? "green" : state == LedShown::Off ? "red" : "gray";
    if (shown != QPixmap(QString(":/images/%1.png").arg(image)).toImage()) {
        return ::testing::AssertionFailure() << "the LED is not " << image << " (tool tip \""
                                             << pLed->toolTip().toStdString() << "\")";
    }
    // The tool tip is compared only after the image matched, so a failure names the first of the
    // two that differs.
    if (pLed->toolTip() != toolTip) {
        return ::testing::AssertionFailure() << "the LED says " << pLed->toolTip().toStdString();
    }
    return ::testing::AssertionSuccess();
}

std::vector<Marker*> markers(QwtPlot& plot)
{
    std::vector<Marker*> found;
    // Only items the plot lists as markers are looked at, and the cast keeps just those of type
    // Marker, so plain Qwt markers are left out.
    for (QwtPlotItem* pItem : plot.itemList(QwtPlotItem::Rtti_PlotMarker)) {
        if (auto* pMarker = dynamic_cast<Marker*>(pItem)) {
            found.push_back(pMarker);
        }
    }
    return found;
}

QPoint canvasPixel(QwtPlot& plot, const QPointF& point)
{
    // Uses the axes' current scale maps, so the pixel holds only for the plot's present size and
    // scales.
    return QPoint(qRound(plot.transform(QwtPlot::xBottom, point.x())),
                  qRound(plot.transform(QwtPlot::yLeft, point.y())));
}

void userDrag(QwtPlot& plot, const QPoint& from, const QPoint& to)
{
    QWidget* pCanvas = plot.canvas();
    // The pointer reaches only what the scroll areas show.
    for (QWidget* pWidget = pCanvas->parentWidget(); pWidget; pWidget = pWidget->parentWidget()) {
        if (auto* pScrollArea = qobject_cast<QScrollArea*>(pWidget)) {
            pScrollArea->ensureWidgetVisible(pCanvas, 0, 0);
        }
    }
    // Lets the scrolling take effect before the press, whose position is relative to the canvas.
    QCoreApplication::processEvents();
    QTest::mousePress(pCanvas, Qt::LeftButton, Qt::NoModifier, from);
    // A halfway move, e.g. from (10, 20) to (30, 60) it passes (20, 40), so the canvas sees the
    // drag in two steps.
    QTest::mouseMove(pCanvas, (from + to) / 2);
    QTest::mouseMove(pCanvas, to);
    QTest::mouseRelease(pCanvas, Qt::LeftButton, Qt::NoModifier, to);
}

}  // namespace lumidesk::test
