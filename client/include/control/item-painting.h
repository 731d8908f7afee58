#pragma once

class QModelIndex;
class QPainter;
class QStyledItemDelegate;
class QStyleOptionViewItem;

// Paints a cell as `delegate`'s base class does, but with the enabled state
// cleared, so that its text looks greyed.
void paintGreyed(const QStyledItemDelegate& delegate, QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index);
