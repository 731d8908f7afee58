/*
 * Checks the shortcut::NoSignals setters, which put a value, range, selection or checked state
 * into a Qt control without any signal leaving it. Every check goes through
 * expectSilentAndUnblocked, which spies on each signal of the control and runs the setter twice,
 * the second time with signals blocked beforehand. Both runs must stay silent and leave signals
 * unblocked. The tests then read back what the control holds: ranges cut toward zero and clamped
 * to int, unsigned values kept by bit pattern in a QSpinBox, and slider rows whose slider follows
 * the spin box.
 */
#include "control/hex-spin-box.h"
#include "control/slider-spin-widget.h"
#include "qt-print.h"
#include "shortcut/no-signals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <climits>
#include <functional>

using shortcut::NoSignals;

namespace {

// Counts every signal a control sends, whatever it is.
class SignalCounter {
public:
    // Walks every method the meta-object knows, inherited ones included, and attaches one spy per
    // signal; destroyed and objectNameChanged are left out, so they never add to the count.
    explicit SignalCounter(QObject* pObject)
    {
        const QMetaObject* pMeta = pObject->metaObject();
        for (int index = 0; index < pMeta->methodCount(); ++index) {
            const QMetaMethod method = pMeta->method(index);
            if (method.methodType() == QMetaMethod::Signal && method.name() != "destroyed" &&
                method.name() != "objectNameChanged") {
                // QSignalSpy is a QObject and cannot be copied, so each one is held by pointer.
                spies.push_back(std::make_unique<QSignalSpy>(pObject, method));
            }
        }
    }

    int count() const
    {
        int total = 0;
        for (const auto& pSpy : spies) {
            total += pSpy->count();
        }
        return total;
    }

private:
    std::vector<std::unique_ptr<QSignalSpy>> spies;
};

// Runs `set` on `pWidget` twice, once with its signals live and once with
// them blocked beforehand: the setter sends nothing either way and leaves
// the signals live.
void expectSilentAndUnblocked(QObject* pWidget, const std::function<void()>& set)
{
    // The second pass shows that the setter leaves signals live even when they were blocked before
    // it ran, rather than putting the earlier block back.
    for (const bool blockedBefore : {false, true}) {
        SCOPED_TRACE(blockedBefore ? "blocked before" : "live before");
        pWidget->blockSignals(blockedBefore);
        // Made after blockSignals, so only what the setter emits is counted.
        SignalCounter counter(pWidget);
        set();
        EXPECT_EQ(counter.count(), 0);
        EXPECT_FALSE(pWidget->signalsBlocked());
    }
}

TEST(NoSignals, CheckedStateChangesWithoutRunningTheSendingSlot)
{
    QCheckBox checkBox("Enable");
    // Auto-exclusive radio buttons: checking one unchecks its sibling.
    QWidget modes;
    auto* pManual = new QRadioButton("Manual", &modes);
    auto* pAuto = new QRadioButton("Auto", &modes);
    pManual->setChecked(true);
    QGroupBox group("Curve");
    group.setCheckable(true);
    group.setChecked(false);
    int sends = 0;
    QObject::connect(&checkBox, &QCheckBox::toggled, [&sends] { ++sends; });
    QObject::connect(&group, &QGroupBox::toggled, [&sends] { ++sends; });

    for (const bool checked : {true, false, true}) {
        SCOPED_TRACE(checked);
        expectSilentAndUnblocked(&checkBox, [&] { NoSignals::setChecked(&checkBox, checked); });
        EXPECT_EQ(checkBox.isChecked(), checked);
        // On true pAuto is checked; on false pManual is checked and auto-exclusivity unchecks
        // pAuto, so pAuto always ends equal to checked. Only pChosen is spied, so the sibling's
        // own toggle is not counted.
        QRadioButton* pChosen = checked ? pAuto : pManual;
        expectSilentAndUnblocked(pChosen, [&] { NoSignals::setChecked(pChosen, true); });
        EXPECT_EQ(pAuto->isChecked(), checked);
        expectSilentAndUnblocked(&group, [&] { NoSignals::setChecked(&group, checked); });
        EXPECT_EQ(group.isChecked(), checked);
    }
    EXPECT_EQ(sends, 0);

    // The slot is still connected: the user's click sends.
    checkBox.adjustSize();
    // The last pass left the box checked, so this click unchecks it and the still-connected slot
    // runs exactly once.
    QTest::mouseClick(&checkBox, Qt::LeftButton);
    EXPECT_FALSE(checkBox.isChecked());
    EXPECT_EQ(sends, 1);
}

TEST(NoSignals, ComboBoxSelection)
{
    QComboBox combo;
    combo.addItems({"Manual", "Auto", "Off"});
    int sends = 0;
    // Connected after addItems, so the selection of index 0 made when the empty box was filled is
    // not counted.
    QObject::connect(&combo, QOverload<int>::of(&QComboBox::currentIndexChanged), [&sends] { ++sends; });

    expectSilentAndUnblocked(&combo, [&] { NoSignals::setCurrentText(&combo, "Auto"); });
    EXPECT_EQ(combo.currentIndex(), 1);
    // A text that no item has leaves a non-editable box as it is.
    expectSilentAndUnblocked(&combo, [&] { NoSignals::setCurrentText(&combo, "Semi"); });
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(combo.currentText(), "Auto");

    expectSilentAndUnblocked(&combo, [&] { NoSignals::setCurrentIndex(&combo, 2); });
    EXPECT_EQ(combo.currentText(), "Off");
    // Index -1 is accepted and leaves no item selected; the index moved to 1, 2 and -1 here
    // without a single send.
    expectSilentAndUnblocked(&combo, [&] { NoSignals::setCurrentIndex(&combo, -1); });
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(sends, 0);
}

struct SpinRange {
    double min;
    double max;
    int value;
    int expectedMin;
    int expectedMax;
    int expectedValue;
};

TEST(NoSignals, SpinBoxRangeTruncatesTheBoundsTowardZero)
{
    // Traced: {-1.7, 10.2, -5} gives the range -1..10, and the value -5 is clamped up to -1;
    // {-300.9, -0.5, 7} truncates the maximum to 0, which pulls 7 down to 0.
    const SpinRange cases[] = {
        {0.9, 255.7, 300, 0, 255, 255},
        {-1.7, 10.2, -5, -1, 10, -1},        // toward zero, not down
        {-300.9, -0.5, 7, -300, 0, 0},
        {2.5, 3.99, 0, 2, 3, 2},
        {0, 4294967295.0, 7, 0, INT_MAX, 7},  // beyond int: its end
        {-1e12, 0, 7, INT_MIN, 0, 0},
    };
    for (const SpinRange& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        QSpinBox spin;
        // A wide range is set first, so a starting value such as 300 or -5 is held as given before
        // the narrower range clamps it.
        spin.setRange(-1000, 1000);
        spin.setValue(c.value);
        expectSilentAndUnblocked(&spin, [&] { NoSignals::setRange(&spin, c.min, c.max); });
        EXPECT_EQ(spin.minimum(), c.expectedMin);
        EXPECT_EQ(spin.maximum(), c.expectedMax);
        EXPECT_EQ(spin.value(), c.expectedValue);
    }
}

// Narrowing 0..100 to 0..50 clamps the value 80 to 50, the new top, which the slider shows at its
// last step, 99.
TEST(NoSignals, SliderSpinRangeMovesTheSliderSilently)
{
    SliderSpinWidget row("Gain");
    row.setDecimals(0);
    row.setRange(0, 100);
    row.setValue(80);
    auto* pSlider = row.findChild<QSlider*>();
    expectSilentAndUnblocked(&row, [&] { NoSignals::setRange(&row, 0, 50); });
    EXPECT_DOUBLE_EQ(row.value(), 50.0);
    EXPECT_EQ(pSlider->value(), 99);
}

// setValue into a slider row from every value type the pages use.
template <typename V>
class SliderSpinValue : public ::testing::Test {};

using SliderValueTypes =
    ::testing::Types<signed char, double, float, unsigned char, int, unsigned int, short, unsigned short>;
// Each of the eight types goes through NoSignals::setValue as TypeParam, so each conversion into
// the row is run.
TYPED_TEST_SUITE(SliderSpinValue, SliderValueTypes);

TYPED_TEST(SliderSpinValue, MovesSpinBoxAndSliderWithoutReporting)
{
    SliderSpinWidget row("Gain");
    row.setDecimals(0);
    row.setRange(0, 100);
    auto* pSlider = row.findChild<QSlider*>();
    auto* pSpinBox = row.findChild<QDoubleSpinBox*>();
    int sends = 0;
    QObject::connect(&row, &SliderSpinWidget::valueChanged, [&sends] { ++sends; });

    expectSilentAndUnblocked(&row, [&] { NoSignals::setValue(&row, TypeParam(50)); });
    EXPECT_DOUBLE_EQ(row.value(), 50.0);
    EXPECT_DOUBLE_EQ(pSpinBox->value(), 50.0);
    // The slider's steps run to 99 at the row's maximum, so 50 of 0..100 lands on 49 and 100 lands
    // on 99.
    EXPECT_EQ(pSlider->value(), 49);
    NoSignals::setValue(&row, TypeParam(100));
    EXPECT_EQ(pSlider->value(), 99);
    EXPECT_EQ(sends, 0);

    // Live afterwards: the user's next change is reported.
    row.setValue(10);
    // Only the plain setValue(10) counts, which shows that the connection survived and that
    // signals were unblocked.
    EXPECT_EQ(sends, 1);
}

TEST(NoSignals, DoubleSpinBoxValues)
{
    QDoubleSpinBox spin;
    spin.setRange(0, 5e9);
    spin.setDecimals(3);
    expectSilentAndUnblocked(&spin, [&] { NoSignals::setValue(&spin, 1.25); });
    EXPECT_DOUBLE_EQ(spin.value(), 1.25);
    // 0.1f as a double is slightly above 0.1; three decimals round it back to 0.1.
    expectSilentAndUnblocked(&spin, [&] { NoSignals::setValue(&spin, 0.1f); });
    EXPECT_DOUBLE_EQ(spin.value(), 0.1);  // the float, rounded to three decimals
    expectSilentAndUnblocked(&spin, [&] { NoSignals::setValue(&spin, 4000000000u); });
    EXPECT_DOUBLE_EQ(spin.value(), 4e9);
    expectSilentAndUnblocked(&spin, [&] { NoSignals::setValue(&spin, 9.99999); });
    EXPECT_DOUBLE_EQ(spin.value(), 10.0);
}

TEST(NoSignals, SpinBoxValuesKeepTheBitPattern)
{
    QSpinBox spin;
    spin.setRange(-10, 70000);
    expectSilentAndUnblocked(&spin, [&] { NoSignals::setValue(&spin, static_cast<unsigned char>(200)); });
    EXPECT_EQ(spin.value(), 200);
    expectSilentAndUnblocked(&spin, [&] { NoSignals::setValue(&spin, static_cast<unsigned short>(65535)); });
    EXPECT_EQ(spin.value(), 65535);
    expectSilentAndUnblocked(&spin, [&] { NoSignals::setValue(&spin, static_cast<short>(-7)); });
    EXPECT_EQ(spin.value(), -7);
    expectSilentAndUnblocked(&spin, [&] { NoSignals::setValue(&spin, 69999u); });
    EXPECT_EQ(spin.value(), 69999);
    // Above the int range: negative, so clamped to the minimum.
    expectSilentAndUnblocked(&spin, [&] { NoSignals::setValue(&spin, 3000000000u); });
    // 3000000000 read as a 32-bit int is 3000000000 - 4294967296 = -1294967296, which is below the
    // minimum of -10.
    EXPECT_EQ(spin.value(), -10);

    // Which is the unsigned reading a 32-bit hex spin box shows.
    HexSpinBox hex(false, nullptr);
    // 0xFFFFFFFF is -1 as an int; hexValue gives the unsigned reading back, and the line edit
    // shows it in hex.
    expectSilentAndUnblocked(&hex, [&] { NoSignals::setValue(&hex, 0xFFFFFFFFu); });
    EXPECT_EQ(hex.hexValue(), 0xFFFFFFFFu);
    EXPECT_EQ(hex.findChild<QLineEdit*>()->text(), "0xFFFFFFFF");
    expectSilentAndUnblocked(&hex, [&] { NoSignals::setRange(&hex, 0, 0xFFFF); });
    // The result is 0, not 0xFFFF: the held value reads as -1 in signed terms, which is below the
    // new minimum of 0.
    EXPECT_EQ(hex.value(), 0);
}

TEST(NoSignals, ProgressBarValue)
{
    QProgressBar bar;
    bar.setRange(0, 100);
    expectSilentAndUnblocked(&bar, [&] { NoSignals::setValue(&bar, 42); });
    EXPECT_EQ(bar.value(), 42);
}

}  // namespace
