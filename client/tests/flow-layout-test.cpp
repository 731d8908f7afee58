/*
 * Checks FlowLayout by laying out fixed-size Box widgets, spacer items and push buttons, then
 * comparing the rectangles it assigns and the heights it reports for given widths. A table of row
 * cases drives one parameterised test; other tests switch to columns, vary where the spacing comes
 * from (explicit values, the parent widget's style, a parent layout, or the items' own style),
 * take items out by index to check ownership, and check the minimum size. The last test renders
 * real buttons and checks that they wrap without overlapping.
 */
#include "control/flow-layout.h"

#include "widget-shot.h"

#include <QApplication>
#include <QProxyStyle>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A widget of a fixed preferred size.
class Box : public QWidget {
public:
    // An invalid minimum, as the default QSize() is, makes the minimum equal to the hint. A box
    // therefore reports one fixed size unless a smaller minimum is passed, as the minimum-size
    // test does.
    explicit Box(QSize hint, QSize minimum = QSize())
        : hint(hint),
          minimum(minimum.isValid() ? minimum : hint)
    {
    }

    QSize sizeHint() const override { return hint; }
    QSize minimumSizeHint() const override { return minimum; }

private:
    QSize hint;
    QSize minimum;
};

// A style with a known gap between push buttons.
class GapStyle : public QProxyStyle {
public:
    int layoutSpacing(QSizePolicy::ControlType, QSizePolicy::ControlType, Qt::Orientation orientation,
                      const QStyleOption*, const QWidget*) const override
    {
        // The gap ignores the control types, so positions are predictable. With boxes 100 by 30,
        // the second item starts at 100 + 7 = 107 and the second row at 30 + 5 = 35.
        return orientation == Qt::Horizontal ? 7 : 5;
    }
};

// One row case: the box sizes in order, a margin on all four sides, one spacing used in both
// directions, the rectangle given to setGeometry and the expected top-left corner of each box.
struct FlowCase {
    const char* name;
    std::vector<QSize> boxes;
    int margin;
    int spacing;
    QRect rect;
    std::vector<QPoint> positions;
    int height;  // what heightForWidth(rect.width()) gives
};

void PrintTo(const FlowCase& c, std::ostream* os)
{
    *os << c.name;
}

// In the first case the boxes sit at x 0 and 0 + 100 + 10 = 110. The third would span 220 to 320,
// past 250, so it wraps to y = 30 + 10 = 40 and the height is 70. An item ending at exactly 250
// (120 + 10 + 120) stays in the row, while one ending at 251 wraps. With margin 5 the height is 5
// + 30 + 10 + 30 + 5 = 80. With no items only the margins remain, 3 + 3.
const FlowCase rowCases[] = {
    {"three of 100 in 250 take two rows", {{100, 30}, {100, 30}, {100, 30}}, 0, 10, {0, 0, 250, 200},
     {{0, 0}, {110, 0}, {0, 40}}, 70},
    {"an item wider than the layout stays in the first row", {{300, 30}, {50, 30}}, 0, 10, {0, 0, 250, 200},
     {{0, 0}, {0, 40}}, 70},
    {"an item that ends on the right edge stays in the row", {{120, 30}, {120, 30}}, 0, 10, {0, 0, 250, 200},
     {{0, 0}, {130, 0}}, 30},
    {"one pixel beyond the edge wraps", {{120, 30}, {121, 30}}, 0, 10, {0, 0, 250, 200},
     {{0, 0}, {0, 40}}, 70},
    {"margins shrink the room and add to the height", {{100, 30}, {100, 30}, {100, 30}}, 5, 10,
     {0, 0, 250, 200}, {{5, 5}, {115, 5}, {5, 45}}, 80},
    {"a row is as high as its highest item", {{100, 30}, {100, 50}, {100, 20}}, 0, 10, {0, 0, 250, 200},
     {{0, 0}, {110, 0}, {0, 60}}, 80},
    {"the rectangle's origin moves the items, not the height", {{100, 30}, {100, 30}, {100, 30}}, 0, 10,
     {20, 30, 250, 200}, {{20, 30}, {130, 30}, {20, 70}}, 70},
    {"no spacing", {{100, 30}, {100, 30}, {100, 30}}, 0, 0, {0, 0, 200, 200},
     {{0, 0}, {100, 0}, {0, 30}}, 60},
    {"no items: the margins", {}, 3, 10, {0, 0, 250, 200}, {}, 6},
};

class FlowLayoutRows : public ::testing::TestWithParam<FlowCase> {};

TEST_P(FlowLayoutRows, PlaceItemsAndTellTheirHeight)
{
    const FlowCase& c = GetParam();
    QWidget container;
    auto* pFlow = new FlowLayout(&container, c.margin, c.spacing, c.spacing);
    std::vector<Box*> boxes;
    for (const QSize& size : c.boxes) {
        boxes.push_back(new Box(size));
        pFlow->addWidget(boxes.back());
    }
    // The height is asked before any geometry is set, so heightForWidth has to work out the rows
    // without a previous layout pass.
    EXPECT_EQ(pFlow->heightForWidth(c.rect.width()), c.height);
    pFlow->setGeometry(c.rect);
    ASSERT_EQ(boxes.size(), c.positions.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i]->geometry(), QRect(c.positions[i], c.boxes[i])) << "item " << i;
    }
    EXPECT_EQ(pFlow->geometry(), c.rect);
}

INSTANTIATE_TEST_SUITE_P(Cases, FlowLayoutRows, ::testing::ValuesIn(rowCases));

TEST(FlowLayout, VerticalOrientationFillsColumnsAndTakesEffectAtTheNextGeometry)
{
    QWidget container;
    auto* pFlow = new FlowLayout(&container, 0, 10, 10);
    std::vector<Box*> boxes;
    for (const QSize& size : {QSize(100, 30), QSize(60, 30), QSize(100, 30), QSize(80, 30)}) {
        boxes.push_back(new Box(size));
        pFlow->addWidget(boxes.back());
    }
    pFlow->setGeometry(QRect(0, 0, 400, 75));
    EXPECT_EQ(boxes[1]->pos(), QPoint(110, 0));

    pFlow->orientationSet(Qt::Vertical);
    // Changing orientation moves nothing until the next setGeometry. At width 250 the rows are
    // 100, 60 and then 100, 80 (the third box would end at 280), so the height is 30 + 10 + 30 =
    // 70.
    EXPECT_EQ(boxes[1]->pos(), QPoint(110, 0));
    // Heights for widths always go by rows.
    EXPECT_EQ(pFlow->heightForWidth(250), 70);

    pFlow->setGeometry(QRect(0, 0, 400, 75));
    // In columns 75 high, the first two boxes fill y 0..30 and 40..70. The third would end at 110,
    // past 75, so it starts the next column at x = 100 + 10 = 110.
    EXPECT_EQ(boxes[0]->geometry(), QRect(0, 0, 100, 30));
    EXPECT_EQ(boxes[1]->geometry(), QRect(0, 40, 60, 30));
    // The column is as wide as its widest item.
    EXPECT_EQ(boxes[2]->geometry(), QRect(110, 0, 100, 30));
    EXPECT_EQ(boxes[3]->geometry(), QRect(110, 40, 80, 30));

    // An item taller than the layout stays in the first column.
    auto* pBig = new Box(QSize(50, 100));
    pBig->setParent(&container);
    FlowLayout tall(0, 10, 10);
    tall.orientationSet(Qt::Vertical);
    tall.addWidget(pBig);
    // The box is 100 high in a 75-high rectangle, yet it keeps its full height at the column's top
    // instead of being squeezed.
    tall.setGeometry(QRect(0, 0, 300, 75));
    EXPECT_EQ(pBig->geometry(), QRect(0, 0, 50, 100));
}

TEST(FlowLayout, SpacingComesFromTheParent)
{
    QWidget container;
    // Explicit spacings are kept as given, and a margin of 0 gives empty contents margins.
    FlowLayout* pOwn = new FlowLayout(&container, 0, 4, 6);
    EXPECT_EQ(pOwn->horizontalSpacing(), 4);
    EXPECT_EQ(pOwn->verticalSpacing(), 6);
    EXPECT_EQ(pOwn->contentsMargins(), QMargins(0, 0, 0, 0));

    QWidget other;
    // With a parent widget, a spacing of -1 reports that widget style's layout-spacing metrics,
    // and the margin 2 applies on all four sides.
    auto* pFromWidget = new FlowLayout(&other, 2, -1, -1);
    EXPECT_EQ(pFromWidget->contentsMargins(), QMargins(2, 2, 2, 2));
    EXPECT_EQ(pFromWidget->horizontalSpacing(),
              other.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &other));
    EXPECT_EQ(pFromWidget->verticalSpacing(),
              other.style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, &other));

    QWidget third;
    auto* pOuter = new QVBoxLayout(&third);
    pOuter->setSpacing(13);
    // With no parent widget and -1 everywhere, the nested layout reports the spacing of the layout
    // it is added to, 13 here, in both directions.
    auto* pNested = new FlowLayout(-1, -1, -1);
    pOuter->addLayout(pNested);
    EXPECT_EQ(pNested->horizontalSpacing(), 13);
    EXPECT_EQ(pNested->verticalSpacing(), 13);
}

TEST(FlowLayout, WithoutParentTheItemsStyleGivesTheGaps)
{
    // The widgets live in a window of their own; the layout has no parent.
    GapStyle style;
    // The holder is declared after the style, so the holder and its boxes are destroyed first and
    // the style outlives every widget that uses it.
    QWidget holder;
    FlowLayout flow(0, -1, -1);
    EXPECT_EQ(flow.horizontalSpacing(), -1);
    EXPECT_EQ(flow.verticalSpacing(), -1);

    std::vector<Box*> boxes;
    for (int i = 0; i < 3; ++i) {
        boxes.push_back(new Box(QSize(100, 30)));
        boxes.back()->setParent(&holder);
        boxes.back()->setStyle(&style);
        flow.addWidget(boxes.back());
    }
    flow.setGeometry(QRect(0, 0, 250, 200));
    // The spacing getters still return -1. The 7 and 5 gaps come from the boxes' style only when
    // items are placed: 30 + 5 + 30 = 65 for two rows.
    EXPECT_EQ(boxes[1]->pos(), QPoint(107, 0));
    EXPECT_EQ(boxes[2]->pos(), QPoint(0, 35));
    EXPECT_EQ(flow.heightForWidth(250), 65);

    // With the application's style: its push-button gap, and never an
    // overlap where the style knows no gap.
    for (Box* pBox : boxes) {
        // A null style sends each box back to the application's style.
        pBox->setStyle(nullptr);
    }
    const int gap = std::max(0, QApplication::style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton,
                                                                      Qt::Horizontal));
    flow.setGeometry(QRect(0, 0, 250, 200));
    EXPECT_EQ(boxes[1]->pos(), QPoint(100 + gap, 0));
}

TEST(FlowLayout, ItemsWithoutWidgetTakeTheGapFromTheStyle)
{
    FlowLayout flow(0, -1, -1);
    // Spacer items have no widget and so no style of their own, and the layout has no parent. The
    // gap therefore falls back to the application's push-button spacing, clamped at zero.
    flow.addItem(new QSpacerItem(100, 30, QSizePolicy::Fixed, QSizePolicy::Fixed));
    flow.addItem(new QSpacerItem(100, 30, QSizePolicy::Fixed, QSizePolicy::Fixed));
    flow.setGeometry(QRect(0, 0, 400, 100));
    const int gap = std::max(0, QApplication::style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton,
                                                                      Qt::Horizontal));
    EXPECT_EQ(flow.itemAt(1)->geometry().topLeft(), QPoint(100 + gap, 0));
}

// Records its own deletion.
class ProbeItem : public QSpacerItem {
public:
    explicit ProbeItem(int* deletions)
        : QSpacerItem(10, 10),
          deletions(deletions)
    {
    }
    ~ProbeItem() override { ++*deletions; }

private:
    int* deletions;
};

TEST(FlowLayout, TakesAndGivesItemsByIndex)
{
    int deletions = 0;
    auto flow = std::make_unique<FlowLayout>(0, 0, 0);
    ProbeItem* items[3] = {new ProbeItem(&deletions), new ProbeItem(&deletions), new ProbeItem(&deletions)};
    for (ProbeItem* pItem : items) {
        flow->addItem(pItem);
    }
    EXPECT_EQ(flow->count(), 3);
    EXPECT_EQ(flow->itemAt(0), items[0]);
    EXPECT_EQ(flow->itemAt(2), items[2]);

    // Indices before, at and far past the end give null from both calls and leave all three items
    // in place.
    for (int index : {-1, 3, 100}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(flow->itemAt(index), nullptr);
        EXPECT_EQ(flow->takeAt(index), nullptr);
        EXPECT_EQ(flow->count(), 3);
    }

    // takeAt hands the item to the caller and shifts later items down, so index 1 now holds what
    // was the third item.
    std::unique_ptr<QLayoutItem> taken(flow->takeAt(1));
    EXPECT_EQ(taken.get(), items[1]);
    EXPECT_EQ(flow->count(), 2);
    EXPECT_EQ(flow->itemAt(1), items[2]);

    // The layout deletes the items it still holds.
    flow.reset();
    // Destroying the layout deletes only the two items it still held. The taken item is deleted
    // through its own pointer.
    EXPECT_EQ(deletions, 2);
    taken.reset();
    EXPECT_EQ(deletions, 3);
}

TEST(FlowLayout, MinimumSizeIsTheLargestItemPlusMargins)
{
    QWidget container;
    auto* pFlow = new FlowLayout(&container, 4, 10, 10);
    pFlow->addWidget(new Box(QSize(100, 30), QSize(90, 20)));
    pFlow->addWidget(new Box(QSize(60, 50), QSize(50, 45)));
    // The minimum uses the largest minimumSizeHint in each direction, not the hints. Widths 90 and
    // 50 give 90 + 4 + 4 = 98, and heights 20 and 45 give 45 + 4 + 4 = 53.
    EXPECT_EQ(pFlow->minimumSize(), QSize(98, 53));
    EXPECT_EQ(pFlow->sizeHint(), pFlow->minimumSize());
    EXPECT_EQ(pFlow->expandingDirections(), Qt::Orientations());
    EXPECT_TRUE(pFlow->hasHeightForWidth());
}

TEST(FlowLayout, RendersAFewButtons)
{
    QWidget window;
    auto* pFlow = new FlowLayout(&window, 6, 8, 8);
    const QStringList texts = {"Read", "Write", "Calibration", "Reset", "Load Image", "Save", "Snapshot", "Enable"};
    std::vector<QPushButton*> buttons;
    for (const QString& text : texts) {
        buttons.push_back(new QPushButton(text));
        pFlow->addWidget(buttons.back());
    }
    // The window gets exactly the height the rows need at width 320, so every button has to fit
    // inside it.
    window.resize(320, pFlow->heightForWidth(320));
    const QImage rows = lumidesk::test::shoot(window, "flow-rows");
    ASSERT_FALSE(rows.isNull());
    EXPECT_GT(lumidesk::test::colourCount(rows), 10);
    // Every button lies inside the window and none overlaps another.
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_TRUE(window.rect().contains(buttons[i]->geometry())) << texts[int(i)].toStdString();
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            EXPECT_FALSE(buttons[i]->geometry().intersects(buttons[j]->geometry()));
        }
    }
    EXPECT_GT(buttons.back()->y(), buttons.front()->y()) << "the buttons wrap";

    pFlow->orientationSet(Qt::Vertical);
    // The resize lays the window out again, now in columns 130 high. The first two buttons share
    // an x and the later ones move right.
    window.resize(420, 130);
    const QImage columns = lumidesk::test::shoot(window, "flow-columns");
    EXPECT_GT(lumidesk::test::colourCount(columns), 10);
    EXPECT_EQ(buttons[1]->x(), buttons[0]->x());
    EXPECT_GT(buttons.back()->x(), buttons.front()->x()) << "the buttons wrap into columns";
}

}  // namespace
