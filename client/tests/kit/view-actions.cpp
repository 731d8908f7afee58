/*
 * Helpers for editor tests on item views; each step goes through real input events and then
 * processes events, so the view has reacted before the next check. openEditor, typeOver, and then
 * pressReturn or pressEscape make up editCell. isEditing, the common test for an open editor,
 * looks for a visible direct child of the viewport. rightClick and choose work on context menus
 * the same way. paintsGreyed renders one cell into an image with a marked palette to tell a greyed
 * cell from a normal one, and fetchAll works on the model alone.
 */
#include "view-actions.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace lumidesk::test {

void fetchAll(QAbstractItemModel& model, const QModelIndex& parent, bool isRecursive)
{
    // Each fetchMore must add rows; a model that keeps saying canFetchMore but adds none would
    // loop forever, so the loop stops with a failure.
    while (model.canFetchMore(parent)) {
        const int before = model.rowCount(parent);
        model.fetchMore(parent);
        if (model.rowCount(parent) == before) {
            ADD_FAILURE() << "fetchMore built no row although canFetchMore said there were more";
            return;
        }
    }
    if (!isRecursive) {
        return;
    }
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex child = model.index(row, 0, parent);
        // Recursion only enters rows that report children, and only through column 0, where a tree
        // model keeps its child rows.
        if (model.hasChildren(child)) {
            fetchAll(model, child, true);
        }
    }
}

void showView(QAbstractItemView& view)
{
    // A fixed size of 520 by 320 gives the rows known room; a window that never becomes active is
    // a non-fatal failure, and the helper goes on.
    view.resize(520, 320);
    view.show();
    view.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
    QApplication::processEvents();
}

bool isEditing(const QAbstractItemView& view)
{
    // Cell editors live on the viewport; a closed one is hidden at once.
    for (QWidget* pChild : view.viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Only direct children are looked at, so the parts inside an editor do not matter, only
        // whether the editor itself is shown.
        if (pChild->isVisible()) {
            return true;
        }
    }
    return false;
}

QWidget* openEditor(QAbstractItemView& view, const QModelIndex& index)
{
    view.scrollTo(index);
    const QPoint centre = view.visualRect(index).center();
    // A double-click is a click and a second press that the platform
    // reports as double-click.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    // Processing events lets the view create and show the editor before indexWidget is asked for
    // it; a view that opens no editor on a double-click gives null.
    QApplication::processEvents();
    return view.indexWidget(index);
}

void typeOver(QWidget* pEditor, const QString& text)
{
    QTest::keyClick(pEditor, Qt::Key_A, Qt::ControlModifier);
    // For empty text the selection is deleted explicitly, because no typed character replaces it;
    // for other text, the first typed character replaces the selection.
    if (text.isEmpty()) {
        QTest::keyClick(pEditor, Qt::Key_Delete);
    }
    for (const QChar c : text) {
        // Characters below 0x80 have a key of their own, so keyClick sends the key with its text;
        // a character such as 'é' (0xE9) goes the other way, as text with Key_unknown.
        if (c.unicode() < 0x80) {
            QTest::keyClick(pEditor, c.toLatin1());
        } else {
            // No key of a plain keyboard: the text alone, as an input method sends it.
            QTest::sendKeyEvent(QTest::Click, pEditor, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

bool pressReturn(QAbstractItemView& view, QWidget* pEditor)
{
    QTest::keyClick(pEditor, Qt::Key_Return);
    QApplication::processEvents();
    // A validator or the delegate can refuse the text and keep the editor open; the result reports
    // that through isEditing.
    return !isEditing(view);
}

void pressEscape(QAbstractItemView& view, QWidget* pEditor)
{
    QTest::keyClick(pEditor, Qt::Key_Escape);
    QApplication::processEvents();
    // Escape must always close the editor, so an editor still open here is a failure.
    EXPECT_FALSE(isEditing(view));
}

bool editCell(QAbstractItemView& view, const QModelIndex& index, const QString& text)
{
    QWidget* pEditor = openEditor(view, index);
    if (!pEditor) {
        return false;
    }
    typeOver(pEditor, text);
    if (pressReturn(view, pEditor)) {
        return true;
    }
    // Escape closes the refused editor, so the view is not left editing for the next step.
    pressEscape(view, pEditor);
    return false;
}

QMenu* rightClick(QAbstractItemView& view, const QModelIndex& index)
{
    view.scrollTo(index);
    // The point is mapped from viewport to top-level window coordinates, because the click is sent
    // to the window handle, not to the widget.
    const QPoint centre = view.viewport()->mapTo(view.window(), view.visualRect(index).center());
    // Through the window, as the platform delivers it: the press makes the
    // row current, then the view is asked for its context menu.
    QTest::mouseClick(view.window()->windowHandle(), Qt::RightButton, Qt::NoModifier, centre);
    QApplication::processEvents();
    // The menu is taken as the application's active popup; no popup, or a popup that is not a
    // QMenu, gives null.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

bool choose(QMenu* pMenu, const QString& text)
{
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->text() == text) {
            const QPoint centre = pMenu->actionGeometry(pAction).center();
            // Moving the pointer there first makes the entry active, as a hover does before a
            // user's click.
            QTest::mouseMove(pMenu, centre);
            QTest::mouseClick(pMenu, Qt::LeftButton, Qt::NoModifier, centre);
            QApplication::processEvents();
            return true;
        }
    }
    return false;
}

bool paintsGreyed(const QStyledItemDelegate& delegate, const QAbstractItemView& view, const QModelIndex& index)
{
    // Pure red and pure blue let the pixel test below tell them apart with wide thresholds, even
    // where antialiasing blends the text with the white background.
    const QColor disabled(255, 0, 0);
    const QColor normal(0, 0, 255);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = QRect(0, 0, 200, 24);
    // Enabled and unselected are forced, so only the delegate can make the text grey; a selected
    // cell would be drawn with HighlightedText instead of Text.
    option.state |= QStyle::State_Enabled;
    option.state &= ~QStyle::State_Selected;
    option.palette.setColor(QPalette::Disabled, QPalette::Text, disabled);
    option.palette.setColor(QPalette::Active, QPalette::Text, normal);
    option.palette.setColor(QPalette::Inactive, QPalette::Text, normal);
    QImage image(option.rect.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        delegate.paint(&painter, option, index);
    }
    int red = 0;
    int blue = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // A pixel counts as red when red > 150 and both green and blue are < 100, and as blue
            // likewise; (200, 40, 40) counts as red, while a pale edge such as (200, 180, 180)
            // counts as neither.
            red += pixel.red() > 150 && pixel.green() < 100 && pixel.blue() < 100;
            blue += pixel.blue() > 150 && pixel.red() < 100 && pixel.green() < 100;
        }
    }
    EXPECT_GT(red + blue, 0) << "the cell painted no text";
    // The majority decides: greyed only when red pixels outnumber blue ones; with no text both
    // counts are 0 and the result is false, after the failure above.
    return red > blue;
}

}  // namespace lumidesk::test
