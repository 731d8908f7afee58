#pragma once

#include <QAbstractItemModel>

class TreeItem;

// A read-only item model over a tree of TreeItem nodes. The invisible root
// node holds the header texts; a derived model creates it and its subtree.
class TreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit TreeModel(QObject* pParent = nullptr);
    ~TreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    // Owned; null until a derived model builds its tree.
    TreeItem* pRootItem = nullptr;

private:
    TreeItem* itemOf(const QModelIndex& index) const;
};
