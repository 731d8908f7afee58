// The binding of page controls to the fields of a kept module record: how
// a control's value becomes a field, and that only the controls the user
// changed write their fields.

#include "row-name.h"

#include "control/slider-spin-widget.h"
#include "module/record-fields.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace lumidesk::test {
namespace {

enum Shape : int32_t { Round = 0, Square = 1 };

// Casts toward zero, then clamps to the type: 20.9 gives 20, -1.7 gives -1, -3.0 gives 0 for
// uint16_t, and NaN gives 0.
TEST(FieldValue, IntegersTruncateTowardZeroAndStopAtTheEndsOfTheirType)
{
    EXPECT_EQ(fieldValue<int32_t>(20.9), 20);
    EXPECT_EQ(fieldValue<int32_t>(-1.7), -1);
    EXPECT_EQ(fieldValue<uint16_t>(100.6), 100);
    EXPECT_EQ(fieldValue<uint16_t>(-3.0), 0);
    EXPECT_EQ(fieldValue<uint16_t>(70000.0), 65535);
    EXPECT_EQ(fieldValue<uint8_t>(300.0), 255);
    EXPECT_EQ(fieldValue<int32_t>(1e12), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(fieldValue<int32_t>(std::nan("")), 0);
}

TEST(FieldValue, FloatsNarrowEnumerationsTruncateFlagsTestForZero)
{
    EXPECT_EQ(fieldValue<float>(0.1), 0.1f);
    EXPECT_EQ(fieldValue<double>(0.55), 0.55);
    // 0.9 truncates to 0, which is Round; 2.0 is nonzero, so the flag is true.
    EXPECT_EQ(fieldValue<Shape>(1.0), Square);
    EXPECT_EQ(fieldValue<Shape>(0.9), Round);
    EXPECT_TRUE(fieldValue<bool>(2.0));
    EXPECT_FALSE(bool(fieldValue<rest::Bool>(0.0)));
    EXPECT_TRUE(bool(fieldValue<rest::Bool>(1.0)));
}

struct Record {
    int32_t count;
    float gain;
    Shape shape;
    rest::Bool isOn;
};

using Fields = RecordFields<Record>;

// A row, a check box and a radio group bound to a record.
class RecordFieldsTest : public ::testing::Test {
protected:
    RecordFieldsTest()
    {
        round = new QRadioButton("Round", &parent);
        square = new QRadioButton("Square", &parent);
        // A slider row takes a table entry: caption, range 0 to 64, no decimals, and the field
        // Fields::field builds from an accessor lambda.
        fields.add(&row, {"Count", 0, 64, 0, Fields::field([](auto& r) -> auto& { return r.count; })});
        fields.add(&gain, Fields::field([](auto& r) -> auto& { return r.gain; }));
        // addRadios returns the group's index for isChanged; CheckNone leaves both buttons
        // unchecked for a shape that matches neither.
        shapeIndex = fields.addRadios({round, square}, Fields::field([](auto& r) -> auto& { return r.shape; }),
                                      Fields::Other::CheckNone);
        fields.addCheck(&isOn, Fields::field([](auto& r) -> auto& { return r.isOn; }));
        gain.setDecimals(1);
        gain.setRange(0.0, 10.0);
    }

    // Declared first, so destroyed last, deleting the two radio buttons it owns.
    QWidget parent;
    SliderSpinWidget row{"Count"};
    QDoubleSpinBox gain;
    QCheckBox isOn;
    QRadioButton* round = nullptr;
    QRadioButton* square = nullptr;
    Fields fields;
    int shapeIndex = -1;
};

TEST_F(RecordFieldsTest, FillingShowsTheRecordWithoutSignals)
{
    QSignalSpy rowSpy(&row, &SliderSpinWidget::valueChanged);
    QSignalSpy roundSpy(round, &QRadioButton::toggled);
    QSignalSpy squareSpy(square, &QRadioButton::toggled);
    // A fill must raise no signal from the row or from either radio button, also when a button
    // loses its check.
    fields.fill({12, 2.5f, Square, true});
    EXPECT_EQ(row.value(), 12);
    EXPECT_EQ(gain.value(), 2.5);
    EXPECT_TRUE(square->isChecked());
    EXPECT_TRUE(isOn.isChecked());

    // Another shape: the button losing its check stays silent too.
    fields.fill({12, 2.5f, Round, true});
    EXPECT_TRUE(round->isChecked());
    EXPECT_EQ(rowSpy.count(), 0);
    EXPECT_EQ(roundSpy.count(), 0);
    EXPECT_EQ(squareSpy.count(), 0);
}

TEST_F(RecordFieldsTest, TakingWritesOnlyTheControlsChangedSince)
{
    // Values the controls show clamped, rounded or not at all.
    Record record{100, 2.54f, static_cast<Shape>(5), true};
    fields.fill(record);
    // 100 clamps to 64, 2.54 rounds to 2.5, and shape 5 checks neither button and leaves the group
    // unmarked.
    EXPECT_EQ(row.value(), 64);
    EXPECT_EQ(gain.value(), 2.5);
    EXPECT_FALSE(round->isChecked());
    EXPECT_FALSE(square->isChecked());
    EXPECT_FALSE(fields.isChanged(shapeIndex));

    // Only isOn changed since the fill, so only it is written; count keeps 100 and gain 2.54.
    isOn.setChecked(false);
    fields.take(record);
    EXPECT_EQ(record.count, 100);
    EXPECT_EQ(record.gain, 2.54f);
    EXPECT_EQ(record.shape, 5);
    EXPECT_FALSE(bool(record.isOn));

    // Checking square marks the group at once; the take then writes Square and 20, keeps gain, and
    // clears the mark.
    square->setChecked(true);
    EXPECT_TRUE(fields.isChanged(shapeIndex));
    row.setValue(20.0);
    fields.take(record);
    EXPECT_EQ(record.shape, Square);
    EXPECT_EQ(record.count, 20);
    EXPECT_EQ(record.gain, 2.54f);
    EXPECT_FALSE(fields.isChanged(shapeIndex)) << "taken";
}

TEST_F(RecordFieldsTest, BeforeAnyFillEveryControlWithAValueIsTaken)
{
    // Before any fill, row and gain changed since binding are written; no button is checked, so
    // shape keeps the zero of record{}, Round.
    row.setValue(7.0);
    gain.setValue(1.5);
    Record record{};
    fields.take(record);
    EXPECT_EQ(record.count, 7);
    EXPECT_EQ(record.gain, 1.5f);
    EXPECT_EQ(record.shape, Round) << "no button checked: the field stays";
    EXPECT_FALSE(bool(record.isOn));
}

}  // namespace
}  // namespace lumidesk::test
