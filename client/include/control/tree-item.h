#pragma once

#include <QVariant>
#include <QVector>

// One node of a read-only tree: a row of column values and its children.
class TreeItem {
public:
    TreeItem(const QVector<QVariant>& data, TreeItem* pParent);
    ~TreeItem();

    TreeItem(const TreeItem&) = delete;
    TreeItem& operator=(const TreeItem&) = delete;

    // Appends `item` as the last child and takes ownership of it.
    void appendChild(TreeItem* item);

    // The child at `row`, or null when there is none.
    TreeItem* child(int row);
    int childCount() const;
    int columnCount() const;
    // The value at `column`, or an invalid variant when there is none.
    QVariant data(int column) const;
    // This node's position among its parent's children; 0 for the root.
    int row() const;
    TreeItem* parentItem();

private:
    QVector<TreeItem*> childItems;
    QVector<QVariant> itemData;
    TreeItem* pParentItem;
};
