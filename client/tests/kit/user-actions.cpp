/*
 * Drives widgets through QTest key and mouse events, so each control reacts as to a real edit
 * instead of being set through its setters. Spin boxes are reached through their inner line edit,
 * slider rows through the spin box or slider they own (found by findChild), and combo boxes
 * through their popup view. Each helper checks its preconditions (a found child, an enabled
 * control, an existing item) with gtest ASSERT macros. These return from the helper only, so the
 * calling test goes on after a failed precondition.
 */
#include "user-actions.h"

#include "animation-watch.h"

#include "control/slider-spin-widget.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace lumidesk::test {

namespace {

// Selecting all first makes the typed text replace the shown value instead of being inserted into
// it; Return then commits it as one edit.
void typeInto(QAbstractSpinBox* pBox, const QString& text)
{
    QLineEdit* pEdit = pBox->findChild<QLineEdit*>();
    ASSERT_NE(pEdit, nullptr);
    pBox->setFocus();
    pEdit->selectAll();
    QTest::keyClicks(pEdit, text);
    QTest::keyClick(pEdit, Qt::Key_Return);
}

}  // namespace

void userType(SliderSpinWidget* pRow, const QString& text)
{
    userType(pRow->findChild<QDoubleSpinBox*>(), text);
}

void userType(QDoubleSpinBox* pBox, const QString& text)
{
    typeInto(pBox, text);
}

void userType(QSpinBox* pBox, const QString& text)
{
    typeInto(pBox, text);
}

void userSlide(SliderSpinWidget* pRow)
{
    auto* pSlider = pRow->findChild<QSlider*>();
    ASSERT_NE(pSlider, nullptr);
    pSlider->setFocus();
    // PageUp adds the slider's pageStep to its value: with pageStep 10, a value of 10 becomes 20,
    // and a value near the maximum stops at the maximum.
    QTest::keyClick(pSlider, Qt::Key_PageUp);
}

void userClick(QAbstractButton* pButton)
{
    ASSERT_TRUE(pButton->isEnabled()) << "a user cannot click a disabled button";
    // The click lands 8 pixels from the left edge at half height, inside the indicator of a check
    // box or radio button as well as inside a push button.
    QTest::mouseClick(pButton, Qt::LeftButton, Qt::NoModifier, QPoint(8, pButton->height() / 2));
}

void userChoose(QComboBox* pBox, const QString& text)
{
    const int index = pBox->findText(text);
    ASSERT_GE(index, 0) << "no item " << text.toStdString();
    ASSERT_TRUE(pBox->isEnabled()) << "a user cannot open a disabled box";
    // What a pick from the opened list does: a user-driven index change.
    pBox->showPopup();
    QAbstractItemView* pView = pBox->view();
    // The index is built in the box's modelColumn, so a box showing a column other than 0 still
    // lands on the right row; Return on the view makes the box take it as a user's pick.
    pView->setCurrentIndex(pView->model()->index(index, pBox->modelColumn()));
    QTest::keyClick(pView, Qt::Key_Return);
    // The popup is hidden whatever Return did, so no list stays open for the next step.
    pBox->hidePopup();
}

void userChooseTab(QTabWidget* pTabs, const QString& text)
{
    QTabBar* pBar = pTabs->tabBar();
    int index = -1;
    for (int i = 0; i < pBar->count(); ++i) {
        // Ampersands are removed on both sides, so "&Sensor" matches "Sensor"; the loop runs to
        // the end, so when two tabs match, the last one is clicked.
        if (pBar->tabText(i).remove('&') == QString(text).remove('&')) {
            index = i;
        }
    }
    ASSERT_GE(index, 0) << "no tab " << text.toStdString();
    ASSERT_TRUE(pBar->isEnabled()) << "a user cannot click a disabled tab";
    QTest::mouseClick(pBar, Qt::LeftButton, Qt::NoModifier, pBar->tabRect(index).center());
}

void userEdit(QLineEdit* pLineEdit, const QString& text)
{
    pLineEdit->setFocus();
    // Ctrl+A and Delete clear the text through the keyboard, as a user's edit does; Home puts the
    // cursor at the start before typing.
    QTest::keyClick(pLineEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pLineEdit, Qt::Key_Delete);
    QTest::keyClick(pLineEdit, Qt::Key_Home);
    QTest::keyClicks(pLineEdit, text);
    if (pLineEdit->isClearButtonEnabled()) {
        // Let the clear button's fade end, as it does while a user looks:
        // Qt leaks a fade that is still running when the line edit goes.
        EXPECT_TRUE(AnimationWatch::waitForAnimationsToEnd()) << "the clear button's fade ends";
    }
}

void userClickItem(QListWidget* pList, int row)
{
    QListWidgetItem* pItem = pList->item(row);
    ASSERT_NE(pItem, nullptr) << "no row " << row;
    const QRect rect = pList->visualItemRect(pItem);
    // The click goes to the viewport, which takes the list's mouse events, at the centre of the
    // row's rectangle.
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

}  // namespace lumidesk::test
