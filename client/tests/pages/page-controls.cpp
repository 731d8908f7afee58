/*
 * Finds a page's controls by the text a user reads on them, searching every descendant of a root
 * widget, and fires the page's timer by hand. Captions are compared with their '&' shortcut
 * markers removed. A lookup that finds nothing records a non-fatal gtest failure and returns null,
 * so callers must check the pointer. besideWidget builds on labelOf and needs the label to sit in
 * a grid layout.
 */
#include "page-controls.h"

#include "control/slider-spin-widget.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QTimer>

#include <gtest/gtest.h>

namespace lumidesk::test {

namespace {

// Takes the text by value, so removing the markers changes only the copy: "&Apply" compares equal
// to "Apply".
QString plain(QString text)
{
    return text.remove('&');
}

}  // namespace

QLabel* labelOf(QWidget& root, const QString& text)
{
    for (QLabel* pLabel : root.findChildren<QLabel*>()) {
        // isHidden reads only the label's own flag, so a label under a hidden parent still
        // matches; the first match in findChildren order wins.
        if (plain(pLabel->text()) == text && !pLabel->isHidden()) {
            return pLabel;
        }
    }
    ADD_FAILURE() << "no label " << text.toStdString();
    return nullptr;
}

QWidget* besideWidget(QWidget& root, const QString& text, int columns)
{
    QLabel* pLabel = labelOf(root, text);
    if (!pLabel) {
        return nullptr;
    }
    // A grid that does not hold the label directly gives -1 and is skipped, so every grid under
    // root is tried.
    for (QGridLayout* pGrid : root.findChildren<QGridLayout*>()) {
        const int index = pGrid->indexOf(pLabel);
        if (index < 0) {
            continue;
        }
        int row = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        pGrid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        // Counts from the label's top-left cell: a label at row 2, column 0 with columns 2 gives
        // cell (2, 2). An empty cell, or one holding a layout, moves on to the next grid.
        QLayoutItem* pItem = pGrid->itemAtPosition(row, column + columns);
        if (pItem && pItem->widget()) {
            return pItem->widget();
        }
    }
    ADD_FAILURE() << "nothing beside the label " << text.toStdString();
    return nullptr;
}

QAbstractButton* buttonOf(QWidget& root, const QString& text)
{
    for (QAbstractButton* pButton : root.findChildren<QAbstractButton*>()) {
        if (plain(pButton->text()) == text) {
            return pButton;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

SliderSpinWidget* sliderRow(QWidget& root, const QString& text)
{
    for (SliderSpinWidget* pRow : root.findChildren<SliderSpinWidget*>()) {
        for (QLabel* pLabel : pRow->findChildren<QLabel*>()) {
            if (plain(pLabel->text()) == text) {
                return pRow;
            }
        }
    }
    ADD_FAILURE() << "no slider row " << text.toStdString();
    return nullptr;
}

QTimer* pageTimer(QWidget& page)
{
    // Direct children only, so a timer that belongs to an inner panel is never taken for the
    // page's.
    QTimer* pTimer = page.findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_NE(pTimer, nullptr) << "the page has no timer";
    return pTimer;
}

void tick(QTimer* pTimer)
{
    ASSERT_NE(pTimer, nullptr);
    // Emits timeout through the meta-object system, so receivers see a timeout whether or not the
    // timer is active.
    QMetaObject::invokeMethod(pTimer, "timeout");
}

}  // namespace lumidesk::test
