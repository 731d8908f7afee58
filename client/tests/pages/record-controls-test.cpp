// The controls bound to the fields of a record, apart from any page.

#include "user-actions.h"

#include "module/record-controls.h"
#include "rest/bool.h"

#include <QCheckBox>

#include <gtest/gtest.h>

#include <cstdint>

namespace lumidesk::test {
namespace {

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
        pGain = controls.spinBox(1, 8, 1, 1, recordField<Record>([](Record& r) -> auto& { return r.gain; }));
        pLevel = controls.spinBox(0, 255, 0, 1, recordField<Record>([](Record& r) -> auto& { return r.level; }));
        pOn = new QCheckBox("On");
        controls.bind(pOn, recordField<Record>([](Record& r) -> auto& { return r.isOn; }));
        pMode = controls.comboBox({{"A", 1}, {"B", 2}}, recordField<Record>([](Record& r) -> auto& { return r.mode; }));
        pRange = controls.sliderRow("Range", 0, 1, 2, recordField<Record>([](Record& r) -> auto& { return r.range; }));
        for (QWidget* pWidget : std::initializer_list<QWidget*>{pGain, pLevel, pOn, pMode, pRange}) {
            pWidget->setParent(&window);
        }
        window.show();
    }

    // Values each control shows otherwise: clamped, rounded, without item.
    const Record board{0.25f, 300, true, 7, 0.125};
    int edits = 0;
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
    userType(pGain, "2.5");
    userChoose(pMode, "B");
    EXPECT_EQ(edits, 2);

    Record record = board;
    controls.take(record);
    EXPECT_EQ(record.gain, 2.5f);
    EXPECT_EQ(record.mode, 2);
    EXPECT_EQ(record.level, 300u) << "not edited";
    EXPECT_TRUE(record.isOn);

    userClick(pOn);
    userType(pLevel, "42");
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
    controls.fill(board);
    Record record = board;
    controls.take(record);
    EXPECT_EQ(record.level, 300u);
}

TEST(RecordField, IntegersTruncateTowardZeroAndFloatsNarrow)
{
    Record record{};
    const auto level = recordField<Record>([](Record& r) -> auto& { return r.level; });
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

TEST(RecordReadRequire, RefusesASendBeforeTheFirstRead)
{
    EXPECT_THROW(recordReadRequire(false), std::logic_error);
    EXPECT_NO_THROW(recordReadRequire(true));
}

}  // namespace
}  // namespace lumidesk::test
