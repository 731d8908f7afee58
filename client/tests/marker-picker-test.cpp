// Mouse input goes through the window system layer, as a user's would: a
// move with the button held reaches the widget that got the press.
#define QTEST_QPA_MOUSE_HANDLING

#include "control/marker-picker.h"
#include "control/marker.h"

#include "plot-probe.h"
#include "wait-until.h"

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_symbol.h>
#include <qwt_widget_overlay.h>

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

Q_DECLARE_METATYPE(Marker*)

namespace {

using lumidesk::test::waitUntil;

// Counts the presses that reach the canvas itself.
class CountingCanvas : public QwtPlotCanvas {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        // Passing the event on keeps the canvas's own press handling unchanged.
        QwtPlotCanvas::mousePressEvent(event);
    }
};

// Qt::yellow (255, 255, 0) passes all three thresholds. The gray markers fail on red, Qt::green
// (0, 255, 0) fails on red, and white background fails on blue, so only the inflection marker's
// fill counts.
bool isYellowish(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) < 80;
}

// The curve plot of the contrast page: x 0..64, y 0..1024, four markers
// with 16 x 16 symbols in the page's constraint rectangles.
class MarkerPickerTest : public ::testing::Test {
protected:
    MarkerPickerTest()
    {
        canvas = new CountingCanvas();
        plot.setCanvas(canvas);
        plot.setAxisScale(QwtPlot::xBottom, 0.0, 64.0);
        plot.setAxisScale(QwtPlot::yLeft, 0.0, 1024.0);
        plot.resize(800, 700);
        start = addMarker(Qt::gray, QPointF(0, 0), QRectF(0, 0, 0, 1024));
        inflection = addMarker(Qt::yellow, QPointF(20, 100), QRectF(0, 0, 64, 1024));
        inflection2 = addMarker(Qt::green, QPointF(40, 300), QRectF(0, 0, 64, 1024));
        end = addMarker(Qt::gray, QPointF(64, 500), QRectF(64, 0, 0, 1024));
        picker = new MarkerPicker(&plot);
        qRegisterMetaType<Marker*>();
    }

    // The window must be exposed before mouse events sent through the window system and screen
    // reads work. The replot and short wait let the markers be painted. A failed ASSERT here skips
    // the test body.
    void SetUp() override
    {
        plot.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
        plot.replot();
        QTest::qWait(10);
    }

    Marker* addMarker(Qt::GlobalColor fill, const QPointF& value, const QRectF& constrain)
    {
        return plotprobe::addMarker(plot, fill, value, constrain);
    }

    // Scale point to canvas pixel. A pixel from here, fed back through valueAt, gives the pixel's
    // own value rather than the exact point, so drag tests compare with valueAt(to).
    QPoint pixelOf(const QPointF& point) const { return plotprobe::canvasPoint(plot, *start, point); }

    // Uses the plot's xBottom and yLeft scale maps, the same axes the markers are set on. It
    // serves as the truth for where a dragged marker should land.
    QPointF valueAt(const QPoint& pixel) const
    {
        return QPointF(plot.invTransform(QwtPlot::xBottom, pixel.x()), plot.invTransform(QwtPlot::yLeft, pixel.y()));
    }

    // During a drag the picker puts a QwtWidgetOverlay under the canvas. The number of such
    // children tells whether a drag is in progress.
    QList<QwtWidgetOverlay*> overlays() const { return canvas->findChildren<QwtWidgetOverlay*>(); }

    void press(const QPoint& pixel, Qt::MouseButton button = Qt::LeftButton)
    {
        // With QTEST_QPA_MOUSE_HANDLING this goes through the window system, so a later move with
        // the button held reaches the same widget.
        QTest::mousePress(canvas, button, Qt::NoModifier, pixel);
    }

    void moveTo(const QPoint& pixel) { QTest::mouseMove(canvas, pixel); }

    void release(const QPoint& pixel, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(canvas, button, Qt::NoModifier, pixel);
    }

    // The midpoint move gives the picker one intermediate position before the last. For example,
    // from (100, 600) to (300, 200) it passes (200, 400).
    void drag(const QPoint& from, const QPoint& to)
    {
        press(from);
        moveTo((from + to) / 2);
        moveTo(to);
        release(to);
    }

    // The plot is the only owner here. The pointers below are not deleted by the fixture.
    QwtPlot plot;
    CountingCanvas* canvas;
    Marker* start;
    Marker* inflection;
    Marker* inflection2;
    Marker* end;
    MarkerPicker* picker;
};

TEST_F(MarkerPickerTest, StartsEnabledInMaskMode)
{
    EXPECT_TRUE(picker->isEnabled());
    EXPECT_EQ(picker->mode(), MarkerPicker::Mask);
    EXPECT_EQ(picker->plot(), &plot);
    EXPECT_EQ(picker->parent(), &plot);
    EXPECT_EQ(picker->selectedMarker(), nullptr);
    EXPECT_TRUE(inflection->title().isEmpty());
    // A default Marker has a null constraint, so a constraint is only applied when set.
    EXPECT_TRUE(Marker().constrain.isNull());
}

struct HitCase {
    QPointF point;
    bool hit;
};

// gtest calls this to name a case in failure output.
void PrintTo(const HitCase& c, std::ostream* os)
{
    *os << (c.hit ? "hit at " : "miss at ") << c.point.x() << "," << c.point.y();
}

class MarkerPickerHit : public MarkerPickerTest, public ::testing::WithParamInterface<HitCase> {};

// The marker at (20, 100) has a 16 x 16 pixel symbol: its hit rectangle is
// x 12..28 and y 92..108 in scale units.
TEST_P(MarkerPickerHit, UsesTheSymbolSizeInScaleUnits)
{
    // Inside cases such as 12.5 and 27.5 are within 8 units of the centre (20, 100). Miss cases
    // such as 11, 29, 87 and 113 lie beyond it. (13, 94) checks a point near the corner.
    const QPoint pixel = pixelOf(GetParam().point);
    press(pixel);
    // A hit selects the marker and hides it while one overlay draws it. A miss does neither.
    EXPECT_EQ(picker->selectedMarker(), GetParam().hit ? inflection : nullptr);
    EXPECT_EQ(overlays().size(), GetParam().hit ? 1 : 0);
    EXPECT_EQ(inflection->isVisible(), !GetParam().hit);
    release(pixel);
    // Release removes the overlay and shows the marker again, whether or not it hit.
    EXPECT_TRUE(overlays().isEmpty());
    EXPECT_TRUE(inflection->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, MarkerPickerHit,
                         ::testing::Values(HitCase{QPointF(20, 100), true}, HitCase{QPointF(12.5, 100), true},
                                           HitCase{QPointF(27.5, 100), true}, HitCase{QPointF(20, 94), true},
                                           HitCase{QPointF(20, 106), true}, HitCase{QPointF(13, 94), true},
                                           HitCase{QPointF(11, 100), false}, HitCase{QPointF(29, 100), false},
                                           HitCase{QPointF(20, 87), false}, HitCase{QPointF(20, 113), false}));

TEST_F(MarkerPickerTest, APressOnTheSymbolBeyondEightScaleUnitsMisses)
{
    // 6 pixels above the centre lies on the drawn symbol, but on this scale
    // that is more than 8 units away.
    ASSERT_GT(valueAt(pixelOf(QPointF(20, 100)) - QPoint(0, 6)).y(), 108.0);
    // With a canvas under about 700 pixels for 1024 units, a pixel is over 1.46 units, so 6 pixels
    // is over 8.7 units. The ASSERT above checks this before relying on it.
    press(pixelOf(QPointF(20, 100)) - QPoint(0, 6));
    EXPECT_EQ(picker->selectedMarker(), nullptr);
    release(pixelOf(QPointF(20, 100)) - QPoint(0, 6));
}

TEST_F(MarkerPickerTest, APressAwayFromEveryMarkerStartsNoDragAndReachesTheCanvas)
{
    QSignalSpy moved(picker, &MarkerPicker::markerMoved);
    const QPoint pixel = pixelOf(QPointF(50, 900));
    press(pixel);
    EXPECT_TRUE(overlays().isEmpty());
    EXPECT_EQ(canvas->presses, 1);
    // A miss hides no marker.
    for (const Marker* marker : {start, inflection, inflection2, end}) {
        EXPECT_TRUE(marker->isVisible());
    }
    moveTo(pixel + QPoint(30, 30));
    release(pixel + QPoint(30, 30));
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(inflection->value(), QPointF(20, 100));

    // A press that starts a drag reaches the canvas too.
    press(pixelOf(QPointF(20, 100)));
    // The count rising to 2 shows the picker lets the press through rather than taking it.
    EXPECT_EQ(canvas->presses, 2);
    release(pixelOf(QPointF(20, 100)));
}

TEST_F(MarkerPickerTest, DraggingMovesTheMarkerOnAnOverlayAndReportsTheEnd)
{
    QSignalSpy moved(picker, &MarkerPicker::markerMoved);
    bool visibleWhenReported = false;
    QObject::connect(picker, &MarkerPicker::markerMoved,
                     [&](Marker* marker) { visibleWhenReported = marker->isVisible(); });

    const QPoint from = pixelOf(QPointF(20, 100));
    const QPoint to = pixelOf(QPointF(40, 600));
    press(from);
    moveTo((from + to) / 2);
    moveTo(to);
    ASSERT_EQ(overlays().size(), 1);
    EXPECT_TRUE(overlays().first()->isVisible());
    EXPECT_FALSE(inflection->isVisible());
    // Moves alone emit nothing; the signal comes only on release.
    EXPECT_EQ(moved.count(), 0);
    const QPointF expected = valueAt(to);
    // The marker sits at the pointer's pixel value exactly. The looser y tolerance reflects more
    // units per pixel on y (1024) than on x (64).
    EXPECT_EQ(inflection->value(), expected);
    EXPECT_NEAR(expected.x(), 40.0, 0.1);
    EXPECT_NEAR(expected.y(), 600.0, 2.0);

    // The screen shows the marker at the pointer and nothing of it, not even
    // the rim of its symbol, where it was.
    QTest::qWait(20);
    EXPECT_TRUE(isYellowish(plotprobe::screenPixel(canvas, to)));
    EXPECT_FALSE(isYellowish(plotprobe::screenPixel(canvas, from)));
    // 6 pixels above the old centre is still on the symbol's rim, so this also checks that no
    // trace is left behind.
    EXPECT_FALSE(isYellowish(plotprobe::screenPixel(canvas, from - QPoint(0, 6))));
    const QRect symbol = inflection->symbol()->boundingRect().translated(to);
    // The mask hint must cover the whole symbol at its new place, or MaskHint mode would clip it.
    EXPECT_TRUE(picker->maskHint().boundingRect().contains(symbol));

    release(to);
    EXPECT_TRUE(overlays().isEmpty());
    EXPECT_TRUE(inflection->isVisible());
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.first().first().value<Marker*>(), inflection);
    EXPECT_TRUE(visibleWhenReported);
    EXPECT_EQ(inflection->value(), expected);
    // The selection stays after the drag.
    EXPECT_EQ(picker->selectedMarker(), inflection);
}

// On a short plot the hit rectangle (in scale units) is smaller than the
// symbol: the symbol is still drawn whole while it is dragged, and nothing
// of it stays behind.
TEST_F(MarkerPickerTest, OnAShortPlotTheDraggedSymbolIsNeitherCutNorLeftBehind)
{
    plot.resize(800, 260);
    // The resize reaches the widget through the window system, so the test waits for it instead of
    // assuming it.
    ASSERT_TRUE(waitUntil([&] { return plot.height() == 260; }));
    plot.replot();
    QTest::qWait(20);
    // Under 240 pixels for 1024 units, a pixel is over 4.2 units, so the ±8 unit hit rectangle is
    // under 2 pixels, far smaller than the 16 pixel symbol.
    ASSERT_LT(plot.canvas()->height(), 240);

    const QPoint from = pixelOf(QPointF(20, 100));
    const QPoint to = pixelOf(QPointF(40, 600));
    // Checks that 7 pixels below the centre is drawn yellow before the drag, so the rim checks
    // below are meaningful.
    ASSERT_TRUE(isYellowish(plotprobe::screenPixel(canvas, from + QPoint(0, 7))));
    press(from);
    moveTo(to);
    QTest::qWait(20);
    // Offsets ±7 reach the symbol's rim both above and below the centre.
    for (const QPoint& offset : {QPoint(0, 0), QPoint(0, -7), QPoint(0, 7)}) {
        EXPECT_TRUE(isYellowish(plotprobe::screenPixel(canvas, to + offset))) << offset.y();
        EXPECT_FALSE(isYellowish(plotprobe::screenPixel(canvas, from + offset))) << offset.y();
    }
    release(to);
}

struct DragCase {
    const char* name;
    int marker;  // 0 start, 1 inflection, 2 second inflection, 3 end
    QPointF target;
    QPointF expected;
};

void PrintTo(const DragCase& c, std::ostream* os)
{
    *os << c.name;
}

class MarkerPickerDrag : public MarkerPickerTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(MarkerPickerDrag, KeepsTheMarkerInItsConstraint)
{
    Marker* const markers[] = {start, inflection, inflection2, end};
    Marker* marker = markers[GetParam().marker];
    const QPoint to = pixelOf(GetParam().target);
    // The drag starts on the marker's current pixel, so it is always a hit.
    drag(pixelOf(marker->value()), to);
    // Inside the constraint the marker follows the pointer to the pixel.
    const QPointF atPointer = valueAt(to);
    // A -1 expected coordinate means the pointer's own value is expected.
    const double x = GetParam().expected.x() < 0 ? atPointer.x() : GetParam().expected.x();
    const double y = GetParam().expected.y() < 0 ? atPointer.y() : GetParam().expected.y();
    // Exact comparison: a clamped coordinate equals the constraint edge, and a free one equals
    // valueAt(to).
    EXPECT_DOUBLE_EQ(marker->xValue(), x);
    EXPECT_DOUBLE_EQ(marker->yValue(), y);
}

// An expected coordinate of -1: wherever the pointer is.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkerPickerDrag,
    ::testing::Values(DragCase{"start_sideways_keeps_x", 0, QPointF(30, 500), QPointF(0, -1)},
                      DragCase{"start_above_the_top", 0, QPointF(10, 1300), QPointF(0, 1024)},
                      DragCase{"end_sideways_below_the_bottom", 3, QPointF(10, -100), QPointF(64, 0)},
                      DragCase{"end_within", 3, QPointF(64, 700), QPointF(64, -1)},
                      DragCase{"inflection_within", 1, QPointF(33, 800), QPointF(-1, -1)},
                      DragCase{"inflection_beyond_right_and_top", 1, QPointF(80, 1200), QPointF(64, 1024)},
                      DragCase{"inflection_beyond_left_and_bottom", 1, QPointF(-10, -50), QPointF(0, 0)},
                      DragCase{"second_inflection_beyond_right", 2, QPointF(70, 400), QPointF(64, -1)}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST_F(MarkerPickerTest, OfOverlappingMarkersTheLaterOneIsPicked)
{
    // Puts the second inflection marker on top of the first at equal z, where the later-attached
    // one is picked.
    inflection2->setValue(20, 100);
    plot.replot();
    press(pixelOf(QPointF(20, 100)));
    EXPECT_EQ(picker->selectedMarker(), inflection2);
    release(pixelOf(QPointF(20, 100)));

    // Raised above the others, the first one is picked from now on.
    inflection->setZ(inflection2->z() + 1.0);
    // With a higher z the first marker is now picked.
    press(pixelOf(QPointF(20, 100)));
    EXPECT_EQ(picker->selectedMarker(), inflection);
    release(pixelOf(QPointF(20, 100)));

    // A hidden marker is never picked.
    inflection->setVisible(false);
    // Hidden, the raised marker gives way to the one below it.
    press(pixelOf(QPointF(20, 100)));
    EXPECT_EQ(picker->selectedMarker(), inflection2);
    release(pixelOf(QPointF(20, 100)));
}

TEST_F(MarkerPickerTest, ADraggedMarkerIsRaisedAboveTheTopmostVisibleMarker)
{
    // Items are listed by z, so end at z 40 is last, as the ASSERT checks.
    end->setZ(40.0);
    ASSERT_EQ(plot.itemList().last(), end);
    drag(pixelOf(inflection->value()), pixelOf(QPointF(30, 400)));
    // Topmost visible z 40 plus 1 gives 41.
    EXPECT_EQ(inflection->z(), 41.0);
    EXPECT_EQ(plot.itemList().last(), inflection);

    // The topmost marker keeps its z.
    drag(pixelOf(inflection->value()), pixelOf(QPointF(35, 450)));
    // Already topmost at 41, it is not pushed to 42.
    EXPECT_EQ(inflection->z(), 41.0);

    // Hidden markers do not count.
    end->setZ(50.0);
    end->setVisible(false);
    const double z2 = inflection2->z();
    drag(pixelOf(inflection2->value()), pixelOf(QPointF(45, 350)));
    EXPECT_EQ(inflection2->z(), 42.0);
    EXPECT_NE(z2, 42.0);
}

TEST_F(MarkerPickerTest, OtherButtonsAndSecondPressesDoNothing)
{
    QSignalSpy moved(picker, &MarkerPicker::markerMoved);
    const QPoint pixel = pixelOf(inflection->value());
    // A right press on the marker neither selects it nor starts a drag.
    press(pixel, Qt::RightButton);
    EXPECT_TRUE(overlays().isEmpty());
    EXPECT_EQ(picker->selectedMarker(), nullptr);
    moveTo(pixel + QPoint(40, 0));
    release(pixel + QPoint(40, 0), Qt::RightButton);
    EXPECT_EQ(inflection->value(), QPointF(20, 100));
    EXPECT_EQ(moved.count(), 0);

    // A right press and release during a drag neither ends nor restarts it.
    press(pixel);
    ASSERT_EQ(overlays().size(), 1);
    QwtWidgetOverlay* overlay = overlays().first();
    press(pixel, Qt::RightButton);
    release(pixel, Qt::RightButton);
    // Same overlay object: the right press did not restart the drag.
    EXPECT_EQ(overlays(), QList<QwtWidgetOverlay*>({overlay}));
    EXPECT_EQ(moved.count(), 0);
    release(pixel);
    EXPECT_EQ(moved.count(), 1);
}

TEST_F(MarkerPickerTest, DisablingEndsADragSilentlyAndShowsTheMarker)
{
    QSignalSpy moved(picker, &MarkerPicker::markerMoved);
    const QPoint from = pixelOf(inflection->value());
    press(from);
    moveTo(pixelOf(QPointF(30, 500)));
    ASSERT_FALSE(inflection->isVisible());

    // Disabling mid-drag removes the overlay and shows the marker right away, before any release.
    picker->setEnabled(false);
    EXPECT_FALSE(picker->isEnabled());
    EXPECT_TRUE(overlays().isEmpty());
    EXPECT_TRUE(inflection->isVisible());
    // This release would end a drag, but none is left, so no signal follows.
    release(pixelOf(QPointF(30, 500)));
    EXPECT_EQ(moved.count(), 0);

    // Disabled, it ignores the mouse.
    const QPointF before = inflection->value();
    drag(pixelOf(before), pixelOf(QPointF(10, 200)));
    EXPECT_EQ(inflection->value(), before);
    EXPECT_EQ(moved.count(), 0);

    picker->setEnabled(true);
    // Enabling again restores normal dragging.
    drag(pixelOf(before), pixelOf(QPointF(10, 200)));
    EXPECT_EQ(moved.count(), 1);
}

TEST_F(MarkerPickerTest, MarkersWithoutSymbolAndPlainPlotMarkersAreNotPicked)
{
    // A Marker with no symbol has nothing to hit, so it is not picked.
    auto* bare = new Marker();
    bare->setValue(50, 800);
    bare->constrain = QRectF(0, 0, 64, 1024);
    bare->attach(&plot);
    // A plain QwtPlotMarker is not a Marker, so it is ignored even though it was attached later
    // and lies on top at equal z.
    auto* plain = new QwtPlotMarker();
    plain->setSymbol(new QwtSymbol(QwtSymbol::Rect, QBrush(Qt::red), QPen(Qt::black), QSize(16, 16)));
    plain->setValue(20, 100);
    plain->attach(&plot);
    plot.replot();

    press(pixelOf(QPointF(50, 800)));
    EXPECT_EQ(picker->selectedMarker(), nullptr);
    release(pixelOf(QPointF(50, 800)));

    // The plain marker lies on top of the inflection marker.
    press(pixelOf(QPointF(20, 100)));
    EXPECT_EQ(picker->selectedMarker(), inflection);
    release(pixelOf(QPointF(20, 100)));
}

TEST(MarkerPickerWithoutPlot, StaysDisabled)
{
    // Without a plot the picker stays disabled even when asked, and its mask hint is empty.
    MarkerPicker picker(nullptr);
    EXPECT_FALSE(picker.isEnabled());
    picker.setEnabled(true);
    EXPECT_FALSE(picker.isEnabled());
    EXPECT_EQ(picker.plot(), nullptr);
    EXPECT_TRUE(picker.maskHint().isEmpty());
}

struct ModeCase {
    MarkerPicker::Mode mode;
    QwtWidgetOverlay::MaskMode maskMode;
    QwtWidgetOverlay::RenderMode renderMode;
};

// Prints the mode as its enum number.
void PrintTo(const ModeCase& c, std::ostream* os)
{
    *os << "mode " << c.mode;
}

class MarkerPickerMode : public MarkerPickerTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(MarkerPickerMode, AppliesToTheOverlayOfTheNextDrag)
{
    // The mode is set before the press, as it applies to the overlay created at the press.
    picker->setMode(GetParam().mode);
    EXPECT_EQ(picker->mode(), GetParam().mode);
    const QPoint from = pixelOf(inflection->value());
    press(from);
    ASSERT_EQ(overlays().size(), 1);
    EXPECT_EQ(overlays().first()->maskMode(), GetParam().maskMode);
    EXPECT_EQ(overlays().first()->renderMode(), GetParam().renderMode);
    moveTo(from + QPoint(40, -40));
    QTest::qWait(20);
    // Whatever the mask and render modes, the dragged symbol must show at its new place.
    EXPECT_TRUE(isYellowish(plotprobe::screenPixel(canvas, from + QPoint(40, -40))));
    release(from + QPoint(40, -40));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarkerPickerMode,
    ::testing::Values(
        ModeCase{MarkerPicker::NoMask, QwtWidgetOverlay::NoMask, QwtWidgetOverlay::AutoRenderMode},
        ModeCase{MarkerPicker::Mask, QwtWidgetOverlay::MaskHint, QwtWidgetOverlay::AutoRenderMode},
        ModeCase{MarkerPicker::AlphaMask, QwtWidgetOverlay::AlphaMask, QwtWidgetOverlay::AutoRenderMode},
        ModeCase{MarkerPicker::AlphaMaskRedraw, QwtWidgetOverlay::AlphaMask, QwtWidgetOverlay::DrawOverlay},
        ModeCase{MarkerPicker::AlphaMaskCopyMask, QwtWidgetOverlay::AlphaMask, QwtWidgetOverlay::CopyAlphaMask}));

}  // namespace
