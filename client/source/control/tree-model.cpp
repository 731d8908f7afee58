/*
 * Exposes a TreeItem tree to Qt views. Each model index carries its item pointer, and the invalid
 * index stands for the root item, whose own column data serve as the horizontal header. The model
 * owns the root and deletes it. With no root, index, the counts and the headers answer empty.
 */
#include "control/tree-model.h"

#include "control/tree-item.h"

TreeModel::TreeModel(QObject* pParent)
    : QAbstractItemModel(pParent)
{
}

TreeModel::~TreeModel()
{
    delete pRootItem;
}

TreeItem* TreeModel::itemOf(const QModelIndex& index) const
{
    // Valid indexes come only from createIndex in index() and parent() here, so their pointer is
    // an item of this tree.
    return index.isValid() ? static_cast<TreeItem*>(index.internalPointer()) : pRootItem;
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!pRootItem || !hasIndex(row, column, parent)) {
        return QModelIndex();
    }
    TreeItem* pChild = itemOf(parent)->child(row);
    return pChild ? createIndex(row, column, pChild) : QModelIndex();
}

QModelIndex TreeModel::parent(const QModelIndex& index) const
{
    if (!index.isValid()) {
        return QModelIndex();
    }
    TreeItem* pParentItem = itemOf(index)->parentItem();
    // Children of the root report the invalid index as their parent, which itemOf maps back to the
    // root.
    if (!pParentItem || pParentItem == pRootItem) {
        return QModelIndex();
    }
    // Parent indexes use column 0.
    return createIndex(pParentItem->row(), 0, pParentItem);
}

int TreeModel::rowCount(const QModelIndex& parent) const
{
    // Under Qt's tree convention only column 0 has children, so other columns report none.
    if (parent.column() > 0) {
        return 0;
    }
    const TreeItem* pItem = itemOf(parent);
    return pItem ? pItem->childCount() : 0;
}

int TreeModel::columnCount(const QModelIndex& parent) const
{
    const TreeItem* pItem = itemOf(parent);
    return pItem ? pItem->columnCount() : 0;
}

QVariant TreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole) {
        return QVariant();
    }
    return itemOf(index)->data(index.column());
}

QVariant TreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !pRootItem) {
        return QVariant();
    }
    return pRootItem->data(section);
}

Qt::ItemFlags TreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return QAbstractItemModel::flags(index);
}
