#pragma once

#include <QModelIndex>
#include <QString>

class QAbstractItemModel;
class QAbstractItemView;
class QMenu;
class QStyledItemDelegate;
class QWidget;

// What a user does to an item view in the editor tests: open a cell
// editor by double-click, type, confirm, right-click a row and choose from
// its menu. The view must be shown (showView) first.
namespace lumidesk::test {

// Builds every row below `parent` of a model that builds its rows on
// demand, as a view does when the user expands a row and scrolls to its
// end; with `isRecursive`, also the rows of every row below, all the way
// down.
void fetchAll(QAbstractItemModel& model, const QModelIndex& parent = QModelIndex(), bool isRecursive = false);

// Shows the view as a window of its own, makes it the active window and
// lays out its rows.
void showView(QAbstractItemView& view);

// Whether a cell editor is open in the view.
bool isEditing(const QAbstractItemView& view);

// Double-clicks the cell; the editor that opened, or null.
QWidget* openEditor(QAbstractItemView& view, const QModelIndex& index);

// Selects the whole text of a line edit and types `text` over it.
void typeOver(QWidget* pEditor, const QString& text);

// Presses Return in the editor and lets the view take the edit. True when
// the editor closed (the text was confirmed), false when it stays open.
bool pressReturn(QAbstractItemView& view, QWidget* pEditor);

// Presses Escape in the editor: the edit is abandoned.
void pressEscape(QAbstractItemView& view, QWidget* pEditor);

// The whole edit: open, type over, press Return. True when the editor
// opened and the text was confirmed; an editor that stays open is closed
// with Escape.
bool editCell(QAbstractItemView& view, const QModelIndex& index, const QString& text);

// Right-clicks the cell; the context menu that popped up, or null.
QMenu* rightClick(QAbstractItemView& view, const QModelIndex& index);

// Clicks the menu entry with the text `text`; false when there is none.
bool choose(QMenu* pMenu, const QString& text);

// Whether the delegate paints the cell greyed: the cell is painted with a
// palette whose disabled text is red and whose normal text is blue, and
// the colour found tells.
bool paintsGreyed(const QStyledItemDelegate& delegate, const QAbstractItemView& view, const QModelIndex& index);

}  // namespace lumidesk::test
