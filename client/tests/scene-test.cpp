/*
 * Checks the five-by-five grid of label zones that Scene builds, reading each zone back from its
 * cell in the widget's QGridLayout and comparing its text and palette colours after each setValues
 * overload. Zones are counted row by row, so index i sits at row i / 5 and column i % 5; index 7,
 * for example, is row 1, column 2. Byte levels set a zone's grey background, an optional region
 * array sets its text colour, and the int overload replaces the texts alone.
 */
#include "control/scene.h"

#include <QGridLayout>
#include <QLabel>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Gives null when the layout is not a grid or the cell is empty, so callers can assert on a
// missing zone instead of dereferencing a bad cast.
QLabel* zone(const Scene& scene, int row, int column)
{
    auto* layout = qobject_cast<QGridLayout*>(scene.layout());
    if (layout == nullptr || layout->itemAtPosition(row, column) == nullptr) {
        return nullptr;
    }
    return qobject_cast<QLabel*>(layout->itemAtPosition(row, column)->widget());
}

QColor backgroundOf(const QLabel* label)
{
    // Reads the colour of the label's own background role rather than a fixed role, so the check
    // follows whichever role the label uses.
    return label->palette().color(label->backgroundRole());
}

QColor textColorOf(const QLabel* label)
{
    return label->palette().color(label->foregroundRole());
}

TEST(Scene, StartsWithTwentyFiveEmptyWhiteFramedZones)
{
    Scene scene;
    for (int i = 0; i < 25; ++i) {
        const QLabel* label = zone(scene, i / 5, i % 5);
        ASSERT_NE(label, nullptr) << i;
        EXPECT_TRUE(label->text().isEmpty());
        EXPECT_EQ(backgroundOf(label), QColor(Qt::white));
        EXPECT_EQ(textColorOf(label), QColor(Qt::darkGreen));
        // Without auto-fill the palette background would not be painted, and the white would not
        // show.
        EXPECT_TRUE(label->autoFillBackground());
        EXPECT_EQ(label->frameShape(), QFrame::StyledPanel);
    }
    // Exactly 25 labels in all: no label exists beside the ones in the grid.
    EXPECT_EQ(scene.findChildren<QLabel*>().size(), 25);
}

TEST(Scene, ZonesFillRowByRowOnGreysOfTheirLevel)
{
    Scene scene;
    uint8_t values[25];
    for (int i = 0; i < 25; ++i) {
        values[i] = static_cast<uint8_t>(i * 10);
    }
    // 24 * 10 gives only 240, so the last zone is set to 255 to cover the top level.
    values[24] = 255;
    scene.setValues(values);
    for (int i = 0; i < 25; ++i) {
        const QLabel* label = zone(scene, i / 5, i % 5);
        EXPECT_EQ(label->text(), QString::number(values[i])) << i;
        // The grey equals the level on all three channels; level 30, for example, gives QColor(30,
        // 30, 30).
        EXPECT_EQ(backgroundOf(label), QColor(values[i], values[i], values[i])) << i;
        EXPECT_EQ(textColorOf(label), QColor(Qt::darkGreen)) << i;
    }
}

TEST(Scene, AllZerosGiveBlackZonesAndAllMaxWhiteOnes)
{
    Scene scene;
    // The same scene is reused, so the pass at 255 also shows that a second call overwrites every
    // zone.
    for (const uint8_t level : {uint8_t(0), uint8_t(255)}) {
        uint8_t values[25];
        std::fill(std::begin(values), std::end(values), level);
        scene.setValues(values);
        for (int i = 0; i < 25; ++i) {
            const QLabel* label = zone(scene, i / 5, i % 5);
            EXPECT_EQ(label->text(), QString::number(level));
            EXPECT_EQ(backgroundOf(label), level == 0 ? QColor(Qt::black) : QColor(Qt::white));
            EXPECT_EQ(textColorOf(label), QColor(Qt::darkGreen));
        }
    }
}

TEST(Scene, TheObjectRegionIsGreenAndTheRestRed)
{
    Scene scene;
    uint8_t values[25];
    uint8_t region[25];
    for (int i = 0; i < 25; ++i) {
        values[i] = static_cast<uint8_t>(100 + i);
        // Every third zone, starting at zone 0, gets region value 0; the others get their own
        // non-zero index.
        region[i] = static_cast<uint8_t>(i % 3 == 0 ? 0 : i);
    }
    scene.setValues(values, region);
    for (int i = 0; i < 25; ++i) {
        const QLabel* label = zone(scene, i / 5, i % 5);
        EXPECT_EQ(label->text(), QString::number(100 + i));
        EXPECT_EQ(backgroundOf(label), QColor(100 + i, 100 + i, 100 + i));
        // Region value 0 gives dark red text and any other value dark green: zone 3 (region 0) is
        // red, zone 4 (region 4) green, while the background still follows the level.
        EXPECT_EQ(textColorOf(label), i % 3 == 0 ? QColor(Qt::darkRed) : QColor(Qt::darkGreen)) << i;
    }
}

TEST(Scene, PlainNumbersChangeOnlyTheTexts)
{
    Scene scene;
    uint8_t values[25] = {};
    values[3] = 40;
    // All levels are zero except zone 3 at 40, so the backgrounds after the int call show whether
    // that overload touched them.
    scene.setValues(values);
    int numbers[25];
    for (int i = 0; i < 25; ++i) {
        numbers[i] = i - 7;
    }
    scene.setValues(numbers);
    for (int i = 0; i < 25; ++i) {
        const QLabel* label = zone(scene, i / 5, i % 5);
        EXPECT_EQ(label->text(), QString::number(i - 7));
        // The backgrounds keep the earlier byte levels: black everywhere except the grey 40 of
        // zone 3.
        EXPECT_EQ(backgroundOf(label), i == 3 ? QColor(40, 40, 40) : QColor(Qt::black));
        EXPECT_EQ(textColorOf(label), QColor(Qt::darkGreen));
    }
    EXPECT_EQ(zone(scene, 0, 0)->text(), "-7");

    // A null array leaves every text as it was.
    scene.setValues(static_cast<int*>(nullptr));
    EXPECT_EQ(zone(scene, 0, 0)->text(), "-7");
}

}  // namespace
