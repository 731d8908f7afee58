/*
 * Drives SliderSpinWidget, a labelled row pairing a QSlider with a QDoubleSpinBox, through real
 * key and mouse events, and checks both the value shown and what valueChanged reports. The slider
 * works on positions 0 to 99: a committed spin box value places it by truncating (value - min) /
 * (max - min) * 99, while a slider position sets min + position / 99 * (max - min), rounded to the
 * spin box's decimals. Each user action reports once, setRange stays silent, and a value set from
 * the slider is not echoed back to it. The fixture shows the row in a window of its own so focus
 * and mouse events reach it.
 */
#include "control/slider-spin-widget.h"
#include "qt-print.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QScopeGuard>
#include <QTest>
#include <QWindow>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A row shown in a window of its own, with its parts found as a user sees
// them, and a spy on its signal.
class SliderSpinWidgetTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so row exists before its children are looked
    // up and the spy is attached.
    SliderSpinWidgetTest()
        : row("Gain"),
          pSlider(row.findChild<QSlider*>()),
          pSpinBox(row.findChild<QDoubleSpinBox*>()),
          spy(&row, &SliderSpinWidget::valueChanged)
    {
        // 420 pixels give the slider room for the drag test, and the window must be exposed before
        // events reach it.
        row.resize(420, row.sizeHint().height());
        row.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&row));
    }

    // Replaces the spin box's text by `digits` as typed and confirms with Enter.
    void typeAndEnter(const QString& digits)
    {
        // Ctrl+A selects the whole text so the digits replace it; keyboard tracking is off, so
        // only Return commits.
        QTest::keyClick(pSpinBox, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(pSpinBox, digits);
        QTest::keyClick(pSpinBox, Qt::Key_Return);
    }

    // Moves the slider to `position` with the keyboard: Home, then page and
    // single steps to the right.
    void moveSliderByKeys(int position)
    {
        QTest::keyClick(pSlider, Qt::Key_Home);
        // With a page step of 10, position 49 takes four PageUp presses and then nine Right
        // presses.
        for (int page = 0; page < position / pSlider->pageStep(); ++page) {
            QTest::keyClick(pSlider, Qt::Key_PageUp);
        }
        for (int step = 0; step < position % pSlider->pageStep(); ++step) {
            QTest::keyClick(pSlider, Qt::Key_Right);
        }
        ASSERT_EQ(pSlider->value(), position);
    }

    QPoint handleCentre() const
    {
        // Fills in the fields the slider's own style option carries, so subControlRect gives the
        // handle where it is drawn, in slider coordinates.
        QStyleOptionSlider option;
        option.initFrom(pSlider);
        option.orientation = pSlider->orientation();
        option.minimum = pSlider->minimum();
        option.maximum = pSlider->maximum();
        option.sliderPosition = pSlider->sliderPosition();
        option.sliderValue = pSlider->value();
        option.tickPosition = pSlider->tickPosition();
        option.tickInterval = pSlider->tickInterval();
        option.upsideDown = false;
        option.direction = pSlider->layoutDirection();
        option.subControls = QStyle::SC_SliderHandle;
        return pSlider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, pSlider).center();
    }

    // -1 when nothing was reported, a value none of the cases expects.
    double lastReported() const { return spy.isEmpty() ? -1.0 : spy.last().at(0).toDouble(); }

    SliderSpinWidget row;
    QSlider* pSlider;
    QDoubleSpinBox* pSpinBox;
    QSignalSpy spy;
};

TEST_F(SliderSpinWidgetTest, OneRowOfLabelSliderAndSpinBox)
{
    ASSERT_NE(pSlider, nullptr);
    ASSERT_NE(pSpinBox, nullptr);
    auto* pGrid = qobject_cast<QGridLayout*>(row.layout());
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(pGrid->contentsMargins(), QMargins(0, 0, 0, 0));
    EXPECT_EQ(pGrid->rowCount(), 1);

    struct Cell {
        QWidget* pWidget;
        int column;
        int columnSpan;
    };
    auto* pLabel = row.findChild<QLabel*>();
    ASSERT_NE(pLabel, nullptr);
    EXPECT_EQ(pLabel->text(), "Gain");
    // The slider spans two columns between the label and the spin box.
    for (const Cell& cell : {Cell{pLabel, 0, 1}, Cell{pSlider, 1, 2}, Cell{pSpinBox, 3, 1}}) {
        const int index = pGrid->indexOf(cell.pWidget);
        ASSERT_GE(index, 0);
        int gridRow = -1, column = -1, rowSpan = -1, columnSpan = -1;
        pGrid->getItemPosition(index, &gridRow, &column, &rowSpan, &columnSpan);
        EXPECT_EQ(gridRow, 0);
        EXPECT_EQ(column, cell.column);
        EXPECT_EQ(rowSpan, 1);
        EXPECT_EQ(columnSpan, cell.columnSpan);
        EXPECT_EQ(cell.pWidget->parentWidget(), &row);
    }

    row.setText("Exposure");
    EXPECT_EQ(pLabel->text(), "Exposure");
}

TEST_F(SliderSpinWidgetTest, PartsStartWithTheirToolkitDefaults)
{
    EXPECT_EQ(pSlider->orientation(), Qt::Horizontal);
    EXPECT_EQ(pSlider->tickPosition(), QSlider::TicksBelow);
    EXPECT_EQ(pSlider->tickInterval(), 10);
    // Tracking is off, so the slider reports on release rather than while dragging.
    EXPECT_FALSE(pSlider->hasTracking());
    EXPECT_EQ(pSlider->minimum(), 0);
    // Positions run 0 to 99, so every mapping below scales by 99.
    EXPECT_EQ(pSlider->maximum(), 99);

    // Keyboard tracking is off, so typed digits wait for Enter or loss of focus.
    EXPECT_FALSE(pSpinBox->keyboardTracking());
    EXPECT_DOUBLE_EQ(pSpinBox->minimum(), 0.0);
    EXPECT_DOUBLE_EQ(pSpinBox->maximum(), 99.99);
    EXPECT_EQ(pSpinBox->decimals(), 2);
    EXPECT_DOUBLE_EQ(pSpinBox->singleStep(), 1.0);
    EXPECT_DOUBLE_EQ(row.value(), 0.0);
}

TEST(SliderSpinWidget, RangeConstructorSetsUpWithoutCallingBackThenReportsUserChanges)
{
    std::vector<double> calls;
    // Range 10 to 20 with one decimal, a callback in place of the signal, and no parent.
    SliderSpinWidget row("Level", 10, 20, 1, [&calls](double value) { calls.push_back(value); }, nullptr);
    auto* pSpinBox = row.findChild<QDoubleSpinBox*>();
    auto* pSlider = row.findChild<QSlider*>();
    ASSERT_NE(pSpinBox, nullptr);
    EXPECT_EQ(row.findChild<QLabel*>()->text(), "Level");
    EXPECT_DOUBLE_EQ(pSpinBox->minimum(), 10.0);
    EXPECT_DOUBLE_EQ(pSpinBox->maximum(), 20.0);
    EXPECT_EQ(pSpinBox->decimals(), 1);
    // The single step follows the decimals: one decimal gives 0.1.
    EXPECT_DOUBLE_EQ(pSpinBox->singleStep(), 0.1);
    // The value 0 was clamped to 10 on the way, silently.
    EXPECT_DOUBLE_EQ(row.value(), 10.0);
    EXPECT_TRUE(calls.empty());

    QTest::keyClick(pSpinBox, Qt::Key_Up);
    // Only user actions call back: Up gives 10.1, and End on the slider gives the maximum 20.
    EXPECT_EQ(calls, std::vector<double>{10.1});
    QTest::keyClick(pSlider, Qt::Key_End);
    EXPECT_EQ(calls, (std::vector<double>{10.1, 20.0}));

    // Here the decimals round the clamped value (0.55 to 0.6): still no call.
    bool called = false;
    SliderSpinWidget rounded("Ratio", 0.55, 2, 1, [&called](double) { called = true; }, nullptr);
    EXPECT_DOUBLE_EQ(rounded.value(), 0.6);
    EXPECT_FALSE(called);
}

// The spin box's value, entered by the user, places the slider by
// truncation, and is reported once as entered.
struct SpinToSlider {
    double min;
    double max;
    int decimals;
    QString typed;
    double value;
    int position;
};

TEST_F(SliderSpinWidgetTest, TypedValueMovesTheSliderByTruncation)
{
    const SpinToSlider cases[] = {
        {0, 100, 0, "50", 50, 49},   // 49.5
        {0, 100, 0, "99", 99, 98},   // 98.01
        {0, 100, 0, "100", 100, 99},
        {0, 100, 0, "1", 1, 0},      // 0.99
        {0, 100, 0, "2", 2, 1},      // 1.98
        {-10, 10, 1, "0", 0, 49},    // 49.5
        {-10, 10, 1, "-10", -10, 0},
        {-10, 10, 1, "-9.9", -9.9, 0},   // 0.495
        {0, 1, 2, "0.5", 0.5, 49},
        {0, 1, 2, "0.25", 0.25, 24},     // 24.75
        {0, 1, 2, "1", 1, 99},
    };
    for (const SpinToSlider& c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + " in " + std::to_string(c.min) + ".." + std::to_string(c.max));
        row.setRange(c.min, c.max);
        row.setDecimals(c.decimals);
        // When the typed value is the minimum the row starts at the maximum, otherwise at the
        // minimum, so the entry is a change and reports.
        row.setValue(c.value == c.min ? c.max : c.min);  // a value other than the one typed
        spy.clear();

        typeAndEnter(c.typed);
        EXPECT_DOUBLE_EQ(row.value(), c.value);
        // For -9.9 in -10..10: 0.1 / 20 * 99 = 0.495, truncated to position 0.
        EXPECT_EQ(pSlider->value(), c.position);
        ASSERT_EQ(spy.count(), 1);
        EXPECT_DOUBLE_EQ(lastReported(), c.value);
    }
}

// A slider position gives the proportional value, rounded by the spin box
// to its decimals, and it is that rounded value which is reported. The
// slider stays where the user left it.
struct SliderToSpin {
    double min;
    double max;
    int decimals;
    int position;
    double value;
};

TEST_F(SliderSpinWidgetTest, SliderKeysSetTheProportionalValueRoundedToTheDecimals)
{
    const SliderToSpin cases[] = {
        {0, 100, 0, 49, 49},     // 49.49...
        {0, 100, 0, 50, 51},     // 50.50...
        {0, 100, 0, 99, 100},
        {0, 100, 0, 0, 0},
        {0, 1, 2, 33, 0.33},     // 0.3333...
        {0, 1, 2, 67, 0.68},     // 0.6767...
        {-10, 10, 1, 49, -0.1},  // -0.101...
        {-10, 10, 1, 99, 10},
        {-10, 10, 1, 0, -10},
        {0.1, 0.7, 3, 99, 0.7},
    };
    for (const SliderToSpin& c : cases) {
        SCOPED_TRACE("position " + std::to_string(c.position) + " in " + std::to_string(c.min) + ".." +
                     std::to_string(c.max));
        row.setRange(c.min, c.max);
        row.setDecimals(c.decimals);
        moveSliderByKeys(c.position);
        // Position 50 in 0..100 gives 50.50..., shown as 51, so the round trip does not return to
        // 50.
        EXPECT_DOUBLE_EQ(row.value(), c.value);
        EXPECT_DOUBLE_EQ(lastReported(), c.value);
        EXPECT_EQ(pSlider->value(), c.position);
    }
}

TEST_F(SliderSpinWidgetTest, EachSliderStepReportsOnceWithoutEcho)
{
    row.setRange(0, 100);
    row.setDecimals(0);
    moveSliderByKeys(49);
    spy.clear();

    QTest::keyClick(pSlider, Qt::Key_Right);
    ASSERT_EQ(spy.count(), 1);
    // 50 / 99 * 100 = 50.50..., rounded to 51.
    EXPECT_DOUBLE_EQ(lastReported(), 51.0);
    // 51 would place the slider at 50: the value set from the slider must
    // not come back to it.
    EXPECT_EQ(pSlider->value(), 50);
}

TEST_F(SliderSpinWidgetTest, EndsOfTheSliderGiveExactlyTheEndsOfTheRange)
{
    const double ranges[][2] = {{0, 99.99}, {-1, 1}, {0.1, 0.3}, {-273.15, 1e6}, {1e-4, 3e-4}};
    for (const auto& range : ranges) {
        SCOPED_TRACE(std::to_string(range[0]) + ".." + std::to_string(range[1]));
        // Decimals are set first so setRange does not round bounds such as 1e-4 to fewer places.
        row.setDecimals(4);
        row.setRange(range[0], range[1]);
        QTest::keyClick(pSlider, Qt::Key_End);
        // Compared exactly: the ends must give the bounds themselves, with nothing lost in a
        // computed min + 99 / 99 * (max - min) for bounds like -273.15 and 1e6.
        EXPECT_EQ(row.value(), range[1]);
        EXPECT_EQ(lastReported(), range[1]);
        QTest::keyClick(pSlider, Qt::Key_Home);
        EXPECT_EQ(row.value(), range[0]);
        EXPECT_EQ(lastReported(), range[0]);
    }
}

TEST_F(SliderSpinWidgetTest, DraggingReportsOnceOnRelease)
{
    row.setRange(0, 100);
    row.setDecimals(0);
    spy.clear();

    // Through the window, as the window system delivers a drag: the moves
    // carry the pressed button and go to the slider that grabbed the mouse.
    QWindow* pWindow = row.windowHandle();
    ASSERT_NE(pWindow, nullptr);
    // The row is the top-level window here, so the handle centre is mapped into its coordinates
    // for the window-level events.
    const QPoint start = pSlider->mapTo(&row, handleCentre());
    QTest::mousePress(pWindow, Qt::LeftButton, Qt::NoModifier, start);
    for (int dx = 20; dx <= 200; dx += 20) {
        QTest::mouseMove(pWindow, start + QPoint(dx, 0));
    }
    // sliderPosition follows the drag while value() waits for the release.
    const int dragged = pSlider->sliderPosition();
    EXPECT_GT(dragged, 10) << "the drag did not move the handle";
    EXPECT_TRUE(spy.isEmpty()) << "the slider reported during the drag";
    EXPECT_DOUBLE_EQ(row.value(), 0.0);

    QTest::mouseRelease(pWindow, Qt::LeftButton, Qt::NoModifier, start + QPoint(200, 0));
    EXPECT_EQ(pSlider->value(), dragged);
    ASSERT_EQ(spy.count(), 1);
    // The same mapping as for keys: a drag to 40, for example, gives 40.40..., rounded to 40.
    const double expected = qRound(dragged / 99.0 * 100.0);
    EXPECT_DOUBLE_EQ(row.value(), expected);
    EXPECT_DOUBLE_EQ(lastReported(), expected);
}

TEST_F(SliderSpinWidgetTest, TypingReportsOnceOnEnter)
{
    row.setRange(0, 100);
    row.setDecimals(0);
    pSpinBox->setFocus();
    QTest::keyClick(pSpinBox, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(pSpinBox, "75");
    EXPECT_TRUE(spy.isEmpty()) << "typed digits were reported before Enter";
    EXPECT_EQ(pSlider->value(), 0);

    // Key_Enter, from the keypad, commits like Return.
    QTest::keyClick(pSpinBox, Qt::Key_Enter);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_DOUBLE_EQ(lastReported(), 75.0);
    // 75 / 100 * 99 = 74.25, truncated.
    EXPECT_EQ(pSlider->value(), 74);  // 74.25

    // Enter again with nothing changed reports nothing.
    QTest::keyClick(pSpinBox, Qt::Key_Enter);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(SliderSpinWidgetTest, TypingReportsOnceOnFocusLoss)
{
    QWidget window;
    auto* pLayout = new QVBoxLayout(&window);
    auto* pOther = new QLineEdit(&window);
    row.setParent(&window);
    // The window deletes its children when destroyed; the guard, destroyed before it, takes the
    // fixture's row back first so the window never deletes it.
    const auto giveBack = qScopeGuard([this] { row.setParent(nullptr); });
    pLayout->addWidget(&row);
    pLayout->addWidget(pOther);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    row.setRange(0, 100);
    row.setDecimals(0);
    pSpinBox->setFocus();
    ASSERT_TRUE(pSpinBox->hasFocus());
    QTest::keyClick(pSpinBox, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(pSpinBox, "33");
    EXPECT_TRUE(spy.isEmpty());

    // Clicking the line edit moves focus away, and that focus loss commits the typed 33.
    QTest::mouseClick(pOther, Qt::LeftButton);
    ASSERT_TRUE(pOther->hasFocus());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_DOUBLE_EQ(lastReported(), 33.0);
    EXPECT_EQ(pSlider->value(), 32);  // 32.67
}

TEST_F(SliderSpinWidgetTest, SpinBoxArrowsReportEachStep)
{
    row.setRange(0, 10);
    row.setDecimals(0);
    QTest::keyClick(pSpinBox, Qt::Key_Up);
    QTest::keyClick(pSpinBox, Qt::Key_Up);
    // Each arrow press is a committed step and reports, with no Enter needed.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_DOUBLE_EQ(lastReported(), 2.0);
    EXPECT_EQ(pSlider->value(), 19);  // 19.8
}

TEST_F(SliderSpinWidgetTest, BlockedRowStillMovesTheSliderAndReportsNothing)
{
    row.setRange(0, 100);
    row.setDecimals(0);
    // Blocks only the row's own signal; the inner slider still follows the value.
    row.blockSignals(true);
    row.setValue(50);
    EXPECT_DOUBLE_EQ(row.value(), 50.0);
    EXPECT_EQ(pSlider->value(), 49);
    EXPECT_TRUE(spy.isEmpty());

    row.blockSignals(false);
    QTest::keyClick(pSpinBox, Qt::Key_Up);
    ASSERT_EQ(spy.count(), 1);
    // Up from 50 gives 51, which places the slider at 50 (50.49).
    EXPECT_DOUBLE_EQ(lastReported(), 51.0);
    EXPECT_EQ(pSlider->value(), 50);
}

struct SetValueCase {
    double set;
    double shown;
    bool reported;
};

TEST_F(SliderSpinWidgetTest, SetValueReportsOnlyAChangeOfTheShownValue)
{
    row.setRange(0, 100);
    row.setDecimals(1);
    row.setValue(20);
    spy.clear();
    // With one decimal, 20.04 shows as 20.0 and is no change, while 20.06 shows as 20.1.
    const SetValueCase cases[] = {
        {20, 20, false},      // already shown
        {20.04, 20, false},   // rounds to the shown value
        {20.06, 20.1, true},
        {150, 100, true},     // clamped to the nearer bound
        {1e9, 100, false},    // clamped to the value already shown
        {-5, 0, true},
        {0, 0, false},
    };
    for (const SetValueCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.set));
        spy.clear();
        row.setValue(c.set);
        EXPECT_DOUBLE_EQ(row.value(), c.shown);
        // Reported only when the shown value changes, and then with the shown value.
        ASSERT_EQ(spy.count(), c.reported ? 1 : 0);
        if (c.reported) {
            EXPECT_DOUBLE_EQ(lastReported(), c.shown);
        }
    }
}

struct RangeCase {
    double before;
    double min;
    double max;
    double value;
    int position;
};

TEST_F(SliderSpinWidgetTest, SetRangeClampsAndMovesTheSliderSilently)
{
    // For an empty range every value maps to slider position 0.
    const RangeCase cases[] = {
        {80, 0, 50, 50, 99},     // cut off from above
        {25, 0, 50, 25, 49},     // kept, slider moved (49.5)
        {10, 20, 40, 20, 0},     // cut off from below
        {30, 30, 30, 30, 0},     // empty range at the value
        {60, 5, 5, 5, 0},        // empty range away from the value
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " into " + std::to_string(c.min) + ".." + std::to_string(c.max));
        row.setRange(0, 100);
        row.setDecimals(0);
        row.setValue(c.before);
        spy.clear();

        // setRange alone clamps the value and moves the slider, with no report.
        row.setRange(c.min, c.max);
        EXPECT_DOUBLE_EQ(row.value(), c.value);
        EXPECT_EQ(pSlider->value(), c.position);
        EXPECT_TRUE(spy.isEmpty());
        // Any blocking used while moving the parts must have been undone.
        EXPECT_FALSE(pSlider->signalsBlocked());
        EXPECT_FALSE(pSpinBox->signalsBlocked());
    }
}

TEST_F(SliderSpinWidgetTest, EmptyRangeKeepsItsValueWhateverTheSliderDoes)
{
    row.setRange(5, 5);
    // With min equal to max the slider sits at 0.
    EXPECT_EQ(pSlider->value(), 0);
    QTest::keyClick(pSlider, Qt::Key_End);
    EXPECT_DOUBLE_EQ(row.value(), 5.0);
    // End still reports, but the value stays at the single bound 5.
    EXPECT_DOUBLE_EQ(lastReported(), 5.0);
    QTest::keyClick(pSpinBox, Qt::Key_Up);
    EXPECT_DOUBLE_EQ(row.value(), 5.0);
}

struct DecimalsCase {
    int decimals;
    double step;
    QString shown;
};

TEST_F(SliderSpinWidgetTest, DecimalsSetTheStepUntilASingleStepOverridesIt)
{
    row.setRange(0, 10);
    const DecimalsCase cases[] = {{0, 1, "1"}, {1, 0.1, "0.1"}, {2, 0.01, "0.01"}, {3, 0.001, "0.001"}};
    for (const DecimalsCase& c : cases) {
        SCOPED_TRACE(c.decimals);
        row.setValue(0);
        // Changing the decimals resets the single step to 10 to the power of minus the decimals.
        row.setDecimals(c.decimals);
        EXPECT_EQ(pSpinBox->decimals(), c.decimals);
        EXPECT_DOUBLE_EQ(pSpinBox->singleStep(), c.step);
        QTest::keyClick(pSpinBox, Qt::Key_Up);
        EXPECT_EQ(pSpinBox->text(), c.shown);
        EXPECT_DOUBLE_EQ(lastReported(), c.step);
    }

    // An explicit single step overrides that while the decimals stay at 3, so Up from 0.001 gives
    // 0.501.
    row.setSingleStep(0.5);
    QTest::keyClick(pSpinBox, Qt::Key_Up);
    EXPECT_EQ(pSpinBox->text(), "0.501");
    EXPECT_DOUBLE_EQ(row.value(), 0.501);
}

}  // namespace
