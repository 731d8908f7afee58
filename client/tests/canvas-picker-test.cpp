/*
 * Tests CanvasPicker and CacCanvasPicker on a shown QwtPlot of three three-point curves beside a
 * line edit. The picker takes the canvas focus and selects the first point of the first curve. A
 * press selects the nearest point within ten pixels and a drag moves it. Arrow, '+' and '-' keys
 * step between points and curves with wrap-around, and digit keys move the point by five pixels.
 * The mark is read on screen: the symbol fill darkened by 180 (150 in the CAC variant) while the
 * canvas has focus. Defining the macro before QTest is included makes QTest's mouse functions
 * deliver events through the platform layer.
 */
#define QTEST_QPA_MOUSE_HANDLING

#include "control/cac-canvas-picker.h"
#include "control/canvas-picker.h"

#include "message-capture.h"
#include "plot-probe.h"
#include "wait-until.h"

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_symbol.h>

#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

using lumidesk::test::waitUntil;

// Symbol fill of every curve; a marked point shows it darkened.
const QColor fill(Qt::yellow);

// Compared verbatim with the canvas's What's This text.
const char* const helpText =
    "All points can be moved using the left mouse button or with these keys:\n\n"
    "- Up:\t\tSelect next curve\n"
    "- Down:\t\tSelect previous curve\n"
    "- Left, '-':\tSelect next point\n"
    "- Right, '+':\tSelect previous point\n"
    "- 7, 8, 9, 4, 6, 1, 2, 3:\tMove selected point";

// A plot of three curves of three points each beside a line edit that can
// take the focus, shown as an active window.
class CanvasPickerTest : public ::testing::Test {
protected:
    // Curves (1,1) (2,2) (3,3), then (4,6) (5,5) (6,4), then (7,2) (8,8) (9,2), on scales fixed to
    // 0..10 so that no autoscaling moves the pixels between reads.
    CanvasPickerTest()
    {
        auto* layout = new QVBoxLayout(&window);
        plot = new QwtPlot();
        other = new QLineEdit();
        layout->addWidget(plot);
        layout->addWidget(other);
        plot->setAxisScale(QwtPlot::xBottom, 0.0, 10.0);
        plot->setAxisScale(QwtPlot::yLeft, 0.0, 10.0);
        curves = {addCurve({1, 2, 3}, {1, 2, 3}), addCurve({4, 5, 6}, {6, 5, 4}), addCurve({7, 8, 9}, {2, 8, 2})};
        window.resize(600, 500);
    }

    // The window must be exposed and active before a picker is made, or the canvas could not take
    // keyboard focus and screen reads would see nothing. The replot and short wait let the canvas
    // paint first.
    void SetUp() override
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        plot->replot();
        QTest::qWait(10);
    }

    // A 12-pixel yellow ellipse with a blue outline, large enough that the centre pixel read by
    // shownAt shows the fill.
    QwtPlotCurve* addCurve(const QVector<double>& xs, const QVector<double>& ys)
    {
        auto* curve = new QwtPlotCurve();
        curve->setSamples(xs, ys);
        curve->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(fill), QPen(Qt::blue), QSize(12, 12)));
        curve->attach(plot);
        return curve;
    }

    QWidget* canvas() const { return plot->canvas(); }

    // Where a sample lands on the canvas, from the plot's current scale maps.
    QPoint pixelOf(const QwtPlotCurve* curve, int index) const
    {
        return plotprobe::canvasPoint(*plot, *curve, curve->sample(static_cast<size_t>(index)));
    }

    // Waits for pending repaints and reads the screen at the point's centre. Alpha is forced to
    // opaque so the result compares with QColor::rgb(), which carries full alpha.
    QRgb shownAt(const QwtPlotCurve* curve, int index)
    {
        QTest::qWait(20);
        return plotprobe::screenPixel(canvas(), pixelOf(curve, index)) | 0xff000000u;
    }

    // Every key is sent to the canvas.
    void key(int key) { QTest::keyClick(canvas(), static_cast<Qt::Key>(key)); }

    QWidget window;
    QwtPlot* plot;
    QLineEdit* other;
    QVector<QwtPlotCurve*> curves;
};

TEST_F(CanvasPickerTest, TakesTheCanvasAndSelectsTheFirstPointOfTheFirstCurve)
{
    CanvasPicker picker(plot);
    EXPECT_EQ(picker.plot(), plot);
    // Constructing the picker alone sets the focus policy, cursor, focus indicator, focus and help
    // text of the canvas.
    EXPECT_EQ(canvas()->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(canvas()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(qobject_cast<QwtPlotCanvas*>(canvas())->focusIndicator(), QwtPlotCanvas::ItemFocusIndicator);
    EXPECT_TRUE(canvas()->hasFocus());
    EXPECT_EQ(canvas()->whatsThis(), helpText);

    EXPECT_EQ(picker.selectedCurve(), curves[0]);
    EXPECT_EQ(picker.selectedPoint(), 0);
    EXPECT_EQ(shownAt(curves[0], 0), fill.darker(180).rgb());
    EXPECT_EQ(shownAt(curves[0], 1), fill.rgb());
}

TEST_F(CanvasPickerTest, APressSelectsTheClosestPointWithinTenPixels)
{
    CanvasPicker picker(plot);
    // An offset of (4, -5) is about 6.4 pixels from the middle point of the second curve, inside
    // the ten-pixel reach.
    const QPoint near = pixelOf(curves[1], 1) + QPoint(4, -5);
    QTest::mousePress(canvas(), Qt::LeftButton, Qt::NoModifier, near);
    QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::NoModifier, near);
    EXPECT_EQ(picker.selectedCurve(), curves[1]);
    EXPECT_EQ(picker.selectedPoint(), 1);
    EXPECT_EQ(shownAt(curves[1], 1), fill.darker(180).rgb());
    EXPECT_EQ(shownAt(curves[0], 0), fill.rgb());
}

TEST_F(CanvasPickerTest, APressFarFromEveryPointClearsTheSelection)
{
    CanvasPicker picker(plot);
    const QPoint far = pixelOf(curves[1], 1) + QPoint(8, 8);  // 11.3 pixels away
    QTest::mousePress(canvas(), Qt::LeftButton, Qt::NoModifier, far);
    QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::NoModifier, far);
    EXPECT_EQ(picker.selectedCurve(), nullptr);
    EXPECT_EQ(picker.selectedPoint(), -1);
    for (const QwtPlotCurve* curve : curves) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(shownAt(curve, i), fill.rgb());
        }
    }
    // Without a selection Right and Left select the first curve.
    key(Qt::Key_Left);
    EXPECT_EQ(picker.selectedCurve(), curves[0]);
    EXPECT_EQ(picker.selectedPoint(), 0);
}

TEST_F(CanvasPickerTest, DraggingMovesTheSelectedPointToThePointer)
{
    CanvasPicker picker(plot);
    const QPoint from = pixelOf(curves[2], 1);
    const QPoint to = from + QPoint(-30, 40);
    QTest::mousePress(canvas(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(canvas(), to);
    QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::NoModifier, to);
    ASSERT_EQ(picker.selectedCurve(), curves[2]);
    // After the drag the moved sample is exactly the inverse transform of the release pixel, and
    // its neighbours keep their data.
    const QPointF moved = curves[2]->sample(1);
    EXPECT_DOUBLE_EQ(moved.x(), plot->invTransform(QwtPlot::xBottom, to.x()));
    EXPECT_DOUBLE_EQ(moved.y(), plot->invTransform(QwtPlot::yLeft, to.y()));
    EXPECT_EQ(curves[2]->sample(0), QPointF(7, 2));
    EXPECT_EQ(curves[2]->sample(2), QPointF(9, 2));
    EXPECT_EQ(shownAt(curves[2], 1), fill.darker(180).rgb());
}

// Keys to send from the start selection, and the curve and point index expected afterwards.
struct StepCase {
    const char* name;
    QVector<int> keys;
    int curve;
    int point;
};

void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << c.name;
}

class CanvasPickerStep : public CanvasPickerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(CanvasPickerStep, KeysWalkThroughPointsAndCurvesWrappingAround)
{
    CanvasPicker picker(plot);
    for (int k : GetParam().keys) {
        key(k);
    }
    EXPECT_EQ(picker.selectedCurve(), curves[GetParam().curve]);
    EXPECT_EQ(picker.selectedPoint(), GetParam().point);
    EXPECT_EQ(shownAt(curves[GetParam().curve], GetParam().point), fill.darker(180).rgb());
    // The first point is checked as unmarked only when the selection has left it.
    if (GetParam().curve != 0 || GetParam().point != 0) {
        EXPECT_EQ(shownAt(curves[0], 0), fill.rgb());
    }
}

// Up selects the next curve at point 0, and Down on the first curve wraps to the last. Right past
// the last point and Left before the first wrap around. In "down_then_left", Down twice goes from
// curve 0 to 2 to 1, then Left wraps from point 0 to point 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasPickerStep,
    ::testing::Values(StepCase{"right", {Qt::Key_Right}, 0, 1}, StepCase{"plus", {Qt::Key_Plus}, 0, 1},
                      StepCase{"right_on_last_wraps_to_first", {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}, 0, 0},
                      StepCase{"left_on_first_wraps_to_last", {Qt::Key_Left}, 0, 2},
                      StepCase{"minus_on_first_wraps_to_last", {Qt::Key_Minus}, 0, 2},
                      StepCase{"up_selects_the_next_curve", {Qt::Key_Right, Qt::Key_Up}, 1, 0},
                      StepCase{"up_on_last_wraps_to_first", {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}, 0, 0},
                      StepCase{"down_on_first_wraps_to_last", {Qt::Key_Down}, 2, 0},
                      StepCase{"down_then_left", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Left}, 1, 2}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// Digit keys follow a keypad, 7 8 9 on top and 1 2 3 below, so 8 is up (-5 in canvas pixels) and 3
// is down-right.
struct MoveCase {
    Qt::Key key;
    int dx;
    int dy;
};

void PrintTo(const MoveCase& c, std::ostream* os)
{
    *os << "key " << static_cast<char>(c.key) << " by " << c.dx << "," << c.dy;
}

class CanvasPickerMove : public CanvasPickerTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(CanvasPickerMove, DigitKeysMoveTheSelectedPointByFivePixels)
{
    CanvasPicker picker(plot);
    // Up then Right selects the middle point (5,5) of the second curve.
    key(Qt::Key_Up);
    key(Qt::Key_Right);
    ASSERT_EQ(picker.selectedCurve(), curves[1]);
    const QPoint before = pixelOf(curves[1], 1);
    key(GetParam().key);
    const QPoint target = before + QPoint(GetParam().dx, GetParam().dy);
    const QPointF moved = curves[1]->sample(1);
    EXPECT_DOUBLE_EQ(moved.x(), plot->invTransform(QwtPlot::xBottom, target.x()));
    EXPECT_DOUBLE_EQ(moved.y(), plot->invTransform(QwtPlot::yLeft, target.y()));
    // The point lands on the exact target pixel, so the step is five whole pixels, not five data
    // units.
    EXPECT_EQ(pixelOf(curves[1], 1), target);
    EXPECT_EQ(curves[1]->sample(0), QPointF(4, 6));
    EXPECT_EQ(shownAt(curves[1], 1), fill.darker(180).rgb());
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasPickerMove,
                         ::testing::Values(MoveCase{Qt::Key_1, -5, 5}, MoveCase{Qt::Key_2, 0, 5},
                                           MoveCase{Qt::Key_3, 5, 5}, MoveCase{Qt::Key_4, -5, 0},
                                           MoveCase{Qt::Key_6, 5, 0}, MoveCase{Qt::Key_7, -5, -5},
                                           MoveCase{Qt::Key_8, 0, -5}, MoveCase{Qt::Key_9, 5, -5}));

// Pixel y grows downwards while the y scale grows upwards, so moving up five pixels raises the
// data value.
TEST_F(CanvasPickerTest, KeyEightMovesThePointUpOnTheCanvas)
{
    CanvasPicker picker(plot);
    const double before = curves[0]->sample(0).y();
    const QPoint pixel = pixelOf(curves[0], 0);
    key(Qt::Key_8);
    EXPECT_GT(curves[0]->sample(0).y(), before);
    EXPECT_EQ(pixelOf(curves[0], 0), pixel - QPoint(0, 5));
    // Key 5 is no direction.
    const QPointF now = curves[0]->sample(0);
    key(Qt::Key_5);
    EXPECT_EQ(curves[0]->sample(0), now);
}

// The selection survives loss of focus; only the mark goes, and it comes back with the focus.
TEST_F(CanvasPickerTest, TheMarkFollowsTheFocusOfTheCanvas)
{
    CanvasPicker picker(plot);
    ASSERT_EQ(shownAt(curves[0], 0), fill.darker(180).rgb());

    other->setFocus();
    ASSERT_TRUE(waitUntil([&] { return other->hasFocus(); }));
    EXPECT_EQ(shownAt(curves[0], 0), fill.rgb());
    // Repaints while it has no focus leave the point unmarked.
    plot->replot();
    EXPECT_EQ(shownAt(curves[0], 0), fill.rgb());

    canvas()->setFocus();
    ASSERT_TRUE(waitUntil([&] { return canvas()->hasFocus(); }));
    EXPECT_EQ(shownAt(curves[0], 0), fill.darker(180).rgb());
    plot->replot();
    EXPECT_EQ(shownAt(curves[0], 0), fill.darker(180).rgb());
    EXPECT_EQ(picker.selectedCurve(), curves[0]);
}

// With no curves, every key and a click leave nothing selected and the point index at -1.
TEST(CanvasPickerWithoutCurves, SelectsNothing)
{
    QwtPlot plot;
    plot.resize(300, 200);
    plot.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
    CanvasPicker picker(&plot);
    EXPECT_EQ(picker.selectedCurve(), nullptr);
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_8}) {
        QTest::keyClick(plot.canvas(), key);
    }
    QTest::mouseClick(plot.canvas(), Qt::LeftButton);
    EXPECT_EQ(picker.selectedCurve(), nullptr);
    EXPECT_EQ(picker.selectedPoint(), -1);
}

// A curve without points (or without a symbol) can be selected, but there
// is no point to step to, move or mark.
TEST_F(CanvasPickerTest, ACurveWithoutPointsOrSymbolIsHarmless)
{
    auto* empty = new QwtPlotCurve();
    empty->attach(plot);
    auto* bare = new QwtPlotCurve();
    bare->setSamples(QVector<double>{5.0}, QVector<double>{9.0});
    bare->attach(plot);
    plot->replot();

    CanvasPicker picker(plot);
    // The two new curves come after the fixture's three, so Down from the first curve wraps to
    // `bare`, the last one, and a second Down reaches `empty`.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    ASSERT_EQ(picker.selectedCurve(), empty);
    for (Qt::Key k : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Plus, Qt::Key_8, Qt::Key_3}) {
        key(k);
    }
    EXPECT_EQ(picker.selectedCurve(), empty);
    EXPECT_EQ(empty->dataSize(), 0u);

    key(Qt::Key_Up);
    // `bare` has one point and no symbol: digit 6 still moves it five pixels right, and Right
    // stays on point 0.
    ASSERT_EQ(picker.selectedCurve(), bare);
    const QPoint before = pixelOf(bare, 0);
    key(Qt::Key_6);
    EXPECT_EQ(pixelOf(bare, 0), before + QPoint(5, 0));
    key(Qt::Key_Right);
    EXPECT_EQ(picker.selectedPoint(), 0);
    // A repaint with the symbol-less curve selected must complete.
    plot->replot();
    QTest::qWait(20);
}

// The CAC picker marks with darker(150) instead of 180, leaves the plot's auto-replot on, and logs
// mouse events as debug messages with their canvas position.
TEST_F(CanvasPickerTest, TheCacVariantMarksLighterAndTracesThePointer)
{
    plot->setAutoReplot(true);
    CacCanvasPicker picker(plot);
    EXPECT_EQ(canvas()->whatsThis(), helpText);
    EXPECT_EQ(picker.selectedCurve(), curves[0]);
    EXPECT_EQ(shownAt(curves[0], 0), fill.darker(150).rgb());
    EXPECT_TRUE(plot->autoReplot());

    QStringList messages;
    const QPoint from = pixelOf(curves[1], 0);
    {
        lumidesk::test::MessageCapture capture;
        QTest::mousePress(canvas(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(canvas(), from + QPoint(0, 20));
        QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::NoModifier, from + QPoint(0, 20));
        for (const lumidesk::test::MessageCapture::Message& message : capture.messages()) {
            if (message.type == QtDebugMsg) {
                messages.append(message.text);
            }
        }
    }

    // There must be at least the press and the move: the first message names the press position as
    // x,y and the last is the move.
    ASSERT_GE(messages.size(), 2);
    EXPECT_TRUE(messages.first().startsWith("MouseButtonPress: ")) << messages.first().toStdString();
    EXPECT_TRUE(messages.first().contains(QString("%1,%2").arg(from.x()).arg(from.y())));
    EXPECT_TRUE(messages.last().startsWith("MouseMove: ")) << messages.last().toStdString();
    EXPECT_EQ(picker.selectedCurve(), curves[1]);
    EXPECT_EQ(pixelOf(curves[1], 0), from + QPoint(0, 20));
    EXPECT_EQ(shownAt(curves[1], 0), fill.darker(150).rgb());
    EXPECT_TRUE(plot->autoReplot());
}

}  // namespace
