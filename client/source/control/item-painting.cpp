/*
 * Paints an item as disabled by clearing State_Enabled. The qualified base-class call bypasses the
 * delegate's own paint override, so that override can call this function without recursing.
 */
#include "control/item-painting.h"

#include <QStyledItemDelegate>

void paintGreyed(const QStyledItemDelegate& delegate, QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index)
{
    QStyleOptionViewItem greyed(option);
    greyed.state &= ~QStyle::State_Enabled;
    delegate.QStyledItemDelegate::paint(painter, greyed, index);
}
