#pragma once

// Helpers of the page tests: controls found as a user sees them (by their
// text), the records a request carries, and the status bar's LED.

#include "board-window.h"
#include "page-controls.h"

#include "base64.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <json/value.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

class QwtPlot;
class SliderSpinWidget;
struct Marker;

namespace lumidesk::test {

// The button (check box, radio button, push button) showing `text`.
inline QAbstractButton* button(QWidget& parent, const QString& text)
{
    return buttonOf(parent, text);
}
// What the LED shows: a module on (green), off (red), or nothing read (gray).
enum class LedShown { On, Off, Gray };
::testing::AssertionResult ledShows(BoardWindow& board, LedShown state, const QString& toolTip);


// The markers of a plot, in the order they were attached.
std::vector<Marker*> markers(QwtPlot& plot);
// The canvas pixel of a point of the plot.
QPoint canvasPixel(QwtPlot& plot, const QPointF& point);
// Drags with the left button from `from` to `to` on the plot's canvas, as a
// mouse does (press, moves, release).
void userDrag(QwtPlot& plot, const QPoint& from, const QPoint& to);

}  // namespace lumidesk::test
