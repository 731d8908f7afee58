/*
 * A node of an item tree that holds one row of column values and owns its children, deleting them
 * along with itself; the parent pointer does not own. child and data answer null or an empty
 * QVariant for indices out of range.
 */
#include "control/tree-item.h"

TreeItem::TreeItem(const QVector<QVariant>& data, TreeItem* pParent)
    : itemData(data), pParentItem(pParent)
{
}

TreeItem::~TreeItem()
{
    qDeleteAll(childItems);
}

void TreeItem::appendChild(TreeItem* item)
{
    childItems.append(item);
}

TreeItem* TreeItem::child(int row)
{
    if (row < 0 || row >= childItems.size()) {
        return nullptr;
    }
    return childItems.at(row);
}

int TreeItem::childCount() const
{
    return childItems.size();
}

int TreeItem::columnCount() const
{
    return itemData.size();
}

QVariant TreeItem::data(int column) const
{
    if (column < 0 || column >= itemData.size()) {
        return QVariant();
    }
    return itemData.at(column);
}

int TreeItem::row() const
{
    if (!pParentItem) {
        return 0;
    }
    // Searches the siblings in order; a node that is not listed under its parent gives -1.
    return pParentItem->childItems.indexOf(const_cast<TreeItem*>(this));
}

TreeItem* TreeItem::parentItem()
{
    return pParentItem;
}
