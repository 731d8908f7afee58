// The controls bound to the fields of a record, apart from any page: how a
// control's value becomes a field, and that only the controls the user
// changed write their fields.

#include "user-actions.h"

#include "module/record-controls.h"
#include "rest/bool.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace lumidesk::test {
namespace {

// One field of each kind the controls convert: a float, an unsigned integer, a rest::Bool flag, a
// small mode code and a double.
struct Record {
    float gain;
    uint32_t level;
    rest::Bool isOn;
    uint8_t mode;
    double range;
};

class RecordControlsTest : public ::testing::Test {
protected:
    RecordControlsTest()
    {
        // As the fill test shows, the first two numbers are the range the box keeps to: a gain of
        // 0.25 shows as 1.0 and a level of 300 as 255.
        pGain = controls.spinBox(1, 8, 1, 1, recordField<Record>([](Record& r) -> auto& { return r.gain; }));
        pLevel = controls.spinBox(0, 255, 0, 1, recordField<Record>([](Record& r) -> auto& { return r.level; }));
        pOn = new QCheckBox("On");
        controls.bind(pOn, recordField<Record>([](Record& r) -> auto& { return r.isOn; }));
        // Each item pairs a caption with the value written to the field: choosing "B" writes 2,
        // and a value with no item, such as 7, leaves the box with no current item.
        pMode = controls.comboBox({{"A", 1}, {"B", 2}}, recordField<Record>([](Record& r) -> auto& { return r.mode; }));
        // A slider row over 0 to 1 with two decimals, so 0.125 shows as 0.13.
        pRange = controls.sliderRow("Range", 0, 1, 2, recordField<Record>([](Record& r) -> auto& { return r.range; }));
        // Reparenting hands the widgets to window, so they are shown with it and deleted with it.
        for (QWidget* pWidget : std::initializer_list<QWidget*>{pGain, pLevel, pOn, pMode, pRange}) {
            pWidget->setParent(&window);
        }
        window.show();
    }

    // Values each control shows otherwise: clamped, rounded, without item.
    const Record board{0.25f, 300, true, 7, 0.125};
    int edits = 0;
    // The callback counts edits; edits is declared before controls, so it is initialised before
    // the lambda that captures this can run.
    RecordControls<Record> controls{[this] { ++edits; }};
    QWidget window;
    QDoubleSpinBox* pGain = nullptr;
    QDoubleSpinBox* pLevel = nullptr;
    QCheckBox* pOn = nullptr;
    QComboBox* pMode = nullptr;
    SliderSpinWidget* pRange = nullptr;
};

TEST_F(RecordControlsTest, FillShowsTheRecordSilentlyAndTakeWithoutEditsChangesNothing)
{
    controls.fill(board);
    EXPECT_EQ(edits, 0);
    EXPECT_DOUBLE_EQ(pGain->value(), 1.0);
    EXPECT_DOUBLE_EQ(pLevel->value(), 255);
    EXPECT_TRUE(pOn->isChecked());
    EXPECT_EQ(pMode->currentIndex(), -1);
    EXPECT_DOUBLE_EQ(pRange->value(), 0.13);

    // A take after a fill with no user edit writes nothing back: the clamped, rounded or missing
    // values the controls show never replace the board's 0.25, 300, 7 and 0.125.
    Record record = board;
    controls.take(record);
    EXPECT_EQ(record.gain, 0.25f);
    EXPECT_EQ(record.level, 300u);
    EXPECT_EQ(record.mode, 7);
    EXPECT_EQ(record.range, 0.125);
}

TEST_F(RecordControlsTest, TakeWritesOnlyTheEditedFieldsWithTheirConversion)
{
    controls.fill(board);
    // Each user edit runs the callback once, and a fill runs it never: two edits, two calls.
    userType(pGain, "2.5");
    userChoose(pMode, "B");
    EXPECT_EQ(edits, 2);

    Record record = board;
    controls.take(record);
    EXPECT_EQ(record.gain, 2.5f);
    // The combo writes the chosen item's value, 2, not its index, 1.
    EXPECT_EQ(record.mode, 2);
    EXPECT_EQ(record.level, 300u) << "not edited";
    EXPECT_TRUE(record.isOn);

    userClick(pOn);
    userType(pLevel, "42");
    // Starting again from board shows the mark is per control: only isOn and level are written
    // now, the gain's edit having been cleared by the previous take.
    record = board;
    controls.take(record);
    EXPECT_FALSE(record.isOn);
    EXPECT_EQ(record.level, 42u);
    EXPECT_EQ(record.gain, 0.25f) << "taken edits are not taken again";
}

TEST_F(RecordControlsTest, AFillForgetsEditsNotTaken)
{
    controls.fill(board);
    userType(pLevel, "42");
    // The second fill drops the typed 42 as a pending change, so take leaves the board's 300.
    controls.fill(board);
    Record record = board;
    controls.take(record);
    EXPECT_EQ(record.level, 300u);
}

TEST(RecordField, IntegersTruncateTowardZeroAndFloatsNarrow)
{
    Record record{};
    const auto level = recordField<Record>([](Record& r) -> auto& { return r.level; });
    // The setter takes a double: 12.99 truncates to 12, 0.1 narrows to the nearest float, and get
    // returns that float widened rather than the 0.1 passed in.
    level.set(record, 12.99);
    EXPECT_EQ(record.level, 12u);
    const auto gain = recordField<Record>([](Record& r) -> auto& { return r.gain; });
    gain.set(record, 0.1);
    EXPECT_EQ(record.gain, 0.1f);
    EXPECT_DOUBLE_EQ(gain.get(record), double(0.1f));
    const auto isOn = recordField<Record>([](Record& r) -> auto& { return r.isOn; });
    isOn.set(record, 1.0);
    EXPECT_TRUE(record.isOn);
    EXPECT_EQ(isOn.get(record), 1.0);
}

enum Shape : int32_t { Round = 0, Square = 1 };

TEST(RecordValue, IntegersTruncateTowardZeroAndStopAtTheEndsOfTheirType)
{
    EXPECT_EQ(recordValue<int32_t>(20.9), 20);
    EXPECT_EQ(recordValue<int32_t>(-1.7), -1);
    EXPECT_EQ(recordValue<uint16_t>(100.6), 100);
    // Integers clamp to their type: -3.0 gives 0 for uint16_t, 70000.0 gives 65535, 1e12 gives the
    // int32_t maximum, and NaN gives 0.
    EXPECT_EQ(recordValue<uint16_t>(-3.0), 0);
    EXPECT_EQ(recordValue<uint16_t>(70000.0), 65535);
    EXPECT_EQ(recordValue<uint8_t>(300.0), 255);
    EXPECT_EQ(recordValue<int32_t>(1e12), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(recordValue<int32_t>(std::nan("")), 0);
}

TEST(RecordValue, FloatsNarrowEnumerationsTruncateFlagsTestForZero)
{
    EXPECT_EQ(recordValue<float>(0.1), 0.1f);
    EXPECT_EQ(recordValue<double>(0.55), 0.55);
    EXPECT_EQ(recordValue<Shape>(1.0), Square);
    // An enumeration truncates as its int32_t underlying type would, so 0.9 becomes Round; a flag
    // is true for any nonzero value, such as 2.0.
    EXPECT_EQ(recordValue<Shape>(0.9), Round);
    EXPECT_TRUE(recordValue<bool>(2.0));
    EXPECT_FALSE(bool(recordValue<rest::Bool>(0.0)));
    EXPECT_TRUE(bool(recordValue<rest::Bool>(1.0)));
}

struct ShapedRecord {
    int32_t count;
    float gain;
    Shape shape;
    rest::Bool isOn;
};

using Controls = RecordControls<ShapedRecord>;

// A row from a control table, a spin box, a check box and a radio group
// bound to a record.
class RecordControlsRadiosTest : public ::testing::Test {
protected:
    RecordControlsRadiosTest()
    {
        round = new QRadioButton("Round", &parent);
        square = new QRadioButton("Square", &parent);
        // A table entry gives caption, range, decimals and field; the rows test below also checks
        // an optional step on "Blue".
        fields.bind(&row, {"Count", 0, 64, 0, recordField<ShapedRecord>([](auto& r) -> auto& { return r.count; })});
        fields.bind(&gain, recordField<ShapedRecord>([](auto& r) -> auto& { return r.gain; }));
        // bindRadios returns the group's index for isChanged; with CheckNone a value matching no
        // button, such as 5 below, leaves both unchecked.
        shapeIndex = fields.bindRadios({round, square},
                                       recordField<ShapedRecord>([](auto& r) -> auto& { return r.shape; }),
                                       Controls::Other::CheckNone);
        fields.bind(&isOn, recordField<ShapedRecord>([](auto& r) -> auto& { return r.isOn; }));
        // The spin box is configured after binding; its single decimal is why 2.54 shows as 2.5.
        gain.setDecimals(1);
        gain.setRange(0.0, 10.0);
    }

    // parent is declared first, so it is destroyed last; the radio buttons are its children and go
    // with it, while row, gain and isOn are plain members.
    QWidget parent;
    SliderSpinWidget row{"Count"};
    QDoubleSpinBox gain;
    QCheckBox isOn;
    QRadioButton* round = nullptr;
    QRadioButton* square = nullptr;
    Controls fields;
    int shapeIndex = -1;
};

TEST_F(RecordControlsRadiosTest, FillingShowsTheRecordWithoutSignals)
{
    QSignalSpy rowSpy(&row, &SliderSpinWidget::valueChanged);
    QSignalSpy roundSpy(round, &QRadioButton::toggled);
    QSignalSpy squareSpy(square, &QRadioButton::toggled);
    // A fill must raise none of the watched signals, neither from the row nor from either radio
    // button.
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

TEST_F(RecordControlsRadiosTest, TakingWritesOnlyTheControlsChangedSince)
{
    // Values the controls show clamped, rounded or not at all.
    ShapedRecord record{100, 2.54f, static_cast<Shape>(5), true};
    fields.fill(record);
    // 100 clamps to the row's maximum of 64.
    EXPECT_EQ(row.value(), 64);
    EXPECT_EQ(gain.value(), 2.5);
    EXPECT_FALSE(round->isChecked());
    EXPECT_FALSE(square->isChecked());
    EXPECT_FALSE(fields.isChanged(shapeIndex));

    // A change made in code counts like a user's: only isOn differs since the fill, so only it is
    // written and count keeps 100, not the shown 64.
    isOn.setChecked(false);
    fields.take(record);
    EXPECT_EQ(record.count, 100);
    EXPECT_EQ(record.gain, 2.54f);
    EXPECT_EQ(record.shape, 5);
    EXPECT_FALSE(bool(record.isOn));

    // Checking a button marks the group changed at once, before any take.
    square->setChecked(true);
    EXPECT_TRUE(fields.isChanged(shapeIndex));
    row.setValue(20.0);
    fields.take(record);
    EXPECT_EQ(record.shape, Square);
    EXPECT_EQ(record.count, 20);
    // gain was not touched after the fill, so it keeps 2.54 though the box shows 2.5.
    EXPECT_EQ(record.gain, 2.54f);
    EXPECT_FALSE(fields.isChanged(shapeIndex)) << "taken";
}

TEST_F(RecordControlsRadiosTest, BeforeAnyFillTheControlsChangedSinceBindingAreTaken)
{
    // No fill yet: row and gain changed since binding, so both are written.
    row.setValue(7.0);
    gain.setValue(1.5);
    ShapedRecord record{};
    fields.take(record);
    EXPECT_EQ(record.count, 7);
    EXPECT_EQ(record.gain, 1.5f);
    EXPECT_EQ(record.shape, Round) << "no button checked: the field stays";
    EXPECT_FALSE(bool(record.isOn));
}

// A record with a part, as the generations of a module record are.
struct PartedRecord {
    // A nested part, reached below through a pair of member pointers.
    struct Part {
        int16_t level;
        float seconds;
        uint8_t mode;
    } part;
    uint16_t red;
    uint16_t blue;
};

TEST(RecordField, MembersAndPartsConvertAndScale)
{
    PartedRecord record{};
    // The member-pointer form clamps too: 70000.0 becomes 65535 in the uint16_t field.
    recordField(&PartedRecord::red).set(record, 70000.0);
    EXPECT_EQ(record.red, 65535) << "clamped to the field's type";
    recordField(&PartedRecord::part, &PartedRecord::Part::level).set(record, -3.9);
    EXPECT_EQ(record.part.level, -3);
    // Shown in milliseconds, kept in seconds.
    const auto seconds = recordField(&PartedRecord::part, &PartedRecord::Part::seconds, 1000.0);
    // The third argument divides on set and multiplies on get: 250 shown is kept as 0.25 and read
    // back as 250.
    seconds.set(record, 250.0);
    EXPECT_EQ(record.part.seconds, 0.25f);
    EXPECT_DOUBLE_EQ(seconds.get(record), 250.0);
}

// Slider rows made from a table, written back one by one.
class RecordControlsRowsTest : public ::testing::Test {
protected:
    RecordControlsRowsTest()
    {
        // The optional sixth value is the spin box's step; the callback receives the edited row's
        // position in the table, 1 for "Blue".
        rows = controls.sliderRows({{"Red", 0, 4095, 0, recordField(&PartedRecord::red)},
                                    {"Blue", 0, 100, 2, recordField(&PartedRecord::blue), 0.25}},
                                   [this](int index) { edited.push_back(index); });
        // bindIndex writes the combo's current index as the field; items added after binding still
        // count, so mode 1 shows "Auto".
        mode = controls.bindIndex(&modeBox, recordField(&PartedRecord::part, &PartedRecord::Part::mode));
        modeBox.addItems({"Manual", "Auto"});
        for (SliderSpinWidget* pRow : rows) {
            pRow->setParent(&window);
        }
        window.show();
    }

    QWidget window;
    QComboBox modeBox;
    RecordControls<PartedRecord> controls;
    QVector<SliderSpinWidget*> rows;
    std::vector<int> edited;
    int mode = -1;
    // red is 5000, above the "Red" row's 4095 maximum, so the row shows a clamped value.
    const PartedRecord board{{0, 0.0f, 1}, 5000, 7};
};

TEST_F(RecordControlsRowsTest, RowsTakeTheirTableAndReportTheirIndex)
{
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->findChild<QLabel*>()->text(), "Red");
    const auto* pBlue = rows[1]->findChild<QDoubleSpinBox*>();
    EXPECT_EQ(pBlue->maximum(), 100.0);
    EXPECT_EQ(pBlue->decimals(), 2);
    EXPECT_EQ(pBlue->singleStep(), 0.25);
    EXPECT_FALSE(controls.hasFilled());
    controls.fill(board);
    EXPECT_TRUE(controls.hasFilled());
    EXPECT_EQ(modeBox.currentIndex(), 1);
    EXPECT_TRUE(edited.empty()) << "a fill reports nothing";

    userType(rows[1], "42");
    EXPECT_EQ(edited, std::vector<int>{1});
}

TEST_F(RecordControlsRowsTest, PutWritesOneControlAndFillShowsOne)
{
    controls.fill(board);
    PartedRecord record = board;
    // put writes the row's shown value whatever its change mark: the clamped 4095 replaces 5000,
    // while blue keeps 7.
    controls.put(0, record);
    EXPECT_EQ(record.red, 4095) << "written as shown, changed or not";
    EXPECT_EQ(record.blue, 7);

    record.blue = 60;
    // The indexed fill shows only row 1 and clears only its mark; row 0 keeps what it showed.
    controls.fill(1, record);
    EXPECT_EQ(rows[1]->value(), 60.0);
    EXPECT_EQ(rows[0]->value(), 4095.0);
    EXPECT_FALSE(controls.isChanged(1));
}

TEST_F(RecordControlsRowsTest, AComboByIndexKeepsItsItemForAValueWithoutOne)
{
    controls.fill(board);
    PartedRecord record = board;
    record.part.mode = 9;
    // A value with no item, 9, leaves the index-bound combo on its previous item, "Auto", unlike
    // the value-bound combo above, which shows no item.
    controls.fill(record);
    EXPECT_EQ(modeBox.currentIndex(), 1);
    EXPECT_FALSE(controls.isChanged(mode));
    userChoose(&modeBox, "Manual");
    EXPECT_TRUE(controls.isChanged(mode));
    controls.take(record);
    // Choosing "Manual" writes its index 0; red, clamped but untouched, keeps 5000.
    EXPECT_EQ(record.part.mode, 0);
    EXPECT_EQ(record.red, 5000) << "not edited";
}

// A page base's ready-made rows take their captions, ranges and fields
// from a table; a row beyond the table stays as it was.
TEST(RecordControlsBindRows, ExistingRowsTakeTheirTableInOrder)
{
    QWidget window;
    QVector<SliderSpinWidget*> rows;
    for (int i = 0; i < 3; ++i) {
        // Three ready-made rows but a two-entry table, so the third keeps its placeholder caption.
        rows.append(new SliderSpinWidget("placeholder", &window));
    }
    RecordControls<PartedRecord> controls;
    const int first = controls.bindRows(rows, {{"Red", 0, 4095, 0, recordField(&PartedRecord::red)},
                                               {"Blue", 0, 100, 2, recordField(&PartedRecord::blue)}});
    EXPECT_EQ(first, 0);
    window.show();
    EXPECT_EQ(rows[0]->findChild<QLabel*>()->text(), "Red");
    EXPECT_EQ(rows[1]->findChild<QLabel*>()->text(), "Blue");
    EXPECT_EQ(rows[1]->findChild<QDoubleSpinBox*>()->decimals(), 2);
    EXPECT_EQ(rows[2]->findChild<QLabel*>()->text(), "placeholder");

    const PartedRecord board{{0, 0.0f, 1}, 5000, 7};
    controls.fill(board);
    EXPECT_EQ(rows[0]->value(), 4095.0) << "clamped to the row's range";
    userType(rows[1], "42.5");
    PartedRecord record = board;
    controls.take(record);
    // The typed 42.5 truncates to 42 in the integer field.
    EXPECT_EQ(record.blue, 42) << "truncated toward zero";
    EXPECT_EQ(record.red, 5000) << "the clamped row was not edited";
}

TEST(RecordReadRequire, RefusesASendBeforeTheFirstRead)
{
    try {
        recordReadRequire(false);
        ADD_FAILURE() << "no refusal";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Nothing sent: the configuration has not been read from the board yet (Refresh Status)");
    }
    EXPECT_NO_THROW(recordReadRequire(true));
}

}  // namespace
}  // namespace lumidesk::test
