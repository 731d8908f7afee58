/*
 * Finds controls under a root widget by the text a user sees, after builtRoot() has made a page
 * build its children. Each finder takes the first match in findChildren() order and throws
 * std::logic_error when nothing matches. besideWidget() goes through the grid layouts instead, and
 * tick() emits a timer's timeout directly, so a test drives a timer-based page without waiting.
 */
#include "page-controls.h"

#include <QCheckBox>

#include "control/slider-spin-widget.h"
#include "framework/abstract-widget.h"

#include <QAbstractButton>
#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayoutItem>
#include <QTimer>

#include <gtest/gtest.h>

namespace lumidesk::test {

QWidget& builtRoot(QWidget& root)
{
    if (auto* pPage = qobject_cast<AbstractWidget*>(&root)) {
        pPage->ensureBuilt();
    }
    return root;
}

QLabel* labelOf(QWidget& root, const QString& text)
{
    for (QLabel* pLabel : builtRoot(root).findChildren<QLabel*>()) {
        // Unlike the other finders, `text` keeps its own ampersands here, and hidden labels are
        // skipped.
        if (withoutMnemonics(pLabel->text()) == text && !pLabel->isHidden()) {
            return pLabel;
        }
    }
    throw std::logic_error("no label " + text.toStdString());
}

QWidget* besideWidget(QWidget& root, const QString& text, int columns)
{
    QLabel* pLabel = labelOf(root, text);
    // The label may sit in any nested grid, so each grid is asked in turn; a label at row 3,
    // column 0 with columns 2 gives the widget at row 3, column 2, and an empty cell or spacer
    // there moves on to the next grid.
    for (QGridLayout* pGrid : builtRoot(root).findChildren<QGridLayout*>()) {
        const int index = pGrid->indexOf(pLabel);
        if (index < 0) {
            continue;
        }
        int row = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        pGrid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        QLayoutItem* pItem = pGrid->itemAtPosition(row, column + columns);
        if (pItem && pItem->widget()) {
            return pItem->widget();
        }
    }
    throw std::logic_error("nothing beside the label " + text.toStdString());
}

QAbstractButton* buttonOf(QWidget& root, const QString& text)
{
    for (QAbstractButton* pButton : builtRoot(root).findChildren<QAbstractButton*>()) {
        if (withoutMnemonics(pButton->text()) == withoutMnemonics(text)) {
            return pButton;
        }
    }
    // A check box without text, right of the label that names it.
    return beside<QCheckBox>(root, text);
}

QGroupBox* groupOf(QWidget& root, const QString& title)
{
    for (QGroupBox* pGroup : builtRoot(root).findChildren<QGroupBox*>()) {
        if (withoutMnemonics(pGroup->title()) == withoutMnemonics(title)) {
            return pGroup;
        }
    }
    throw std::logic_error("no group " + title.toStdString());
}

SliderSpinWidget* sliderRow(QWidget& root, const QString& text)
{
    for (SliderSpinWidget* pRow : builtRoot(root).findChildren<SliderSpinWidget*>()) {
        for (QLabel* pLabel : pRow->findChildren<QLabel*>()) {
            if (withoutMnemonics(pLabel->text()) == text) {
                return pRow;
            }
        }
    }
    throw std::logic_error("no slider row " + text.toStdString());
}

QAction* actionOf(const QList<QAction*>& actions, const QString& text)
{
    for (QAction* pAction : actions) {
        if (withoutMnemonics(pAction->text()) == withoutMnemonics(text)) {
            return pAction;
        }
    }
    throw std::logic_error("no action " + text.toStdString());
}

QAction* actionOf(QWidget& root, const QString& text)
{
    return actionOf(root.findChildren<QAction*>(), text);
}

QTimer* pageTimer(QWidget& page)
{
    // Only direct children count, so timers owned by child widgets are never taken.
    QTimer* pTimer = builtRoot(page).findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    if (!pTimer) {
        throw std::logic_error("the page has no timer");
    }
    return pTimer;
}

void tick(QTimer* pTimer)
{
    ASSERT_NE(pTimer, nullptr);
    // Emitting the signal by name runs its connected slots without starting the timer or waiting
    // out its interval.
    QMetaObject::invokeMethod(pTimer, "timeout");
}

}  // namespace lumidesk::test
