#pragma once

#include "json-value.h"

#include <QMetaType>
#include <QStandardItemModel>

Q_DECLARE_METATYPE(t_json::Value*)

// The item model of the JSON tree editor: one row per node of a t_json
// document, with the columns key, value and type. The document belongs to
// the caller; the value item of each row keeps the address of its node in
// the user role, and the display of values and types is read from the nodes.
//
// Rows are built when they are first needed, so that a large document shows
// at once and costs rows only for what is looked at: a container's rows
// when a view expands it, RowsPerFetch at a time, and more of a long array
// or object as the view scrolls to its end (hasChildren, canFetchMore and
// fetchMore). The rows built are always the first ones of their container.
// A key or text longer than a cell can show (BoardLimits::cellTextBytes)
// is shown cut, ending in "…"; the node keeps it whole.
class JsonModel : public QStandardItemModel {
public:
    enum Column {
        ColumnKey = 0,
        ColumnValue = 1,
        ColumnType = 2,
        ColumnMax = 3,
    };

    // The role of the value item that carries the row's node.
    static constexpr int RoleNode = Qt::UserRole;

    // The most rows built for one container at a time.
    static constexpr int RowsPerFetch = 256;
    // About the most rows fetchBranch builds: more than a person reads
    // through in a branch opened whole, few enough to build at once.
    static constexpr int RowsPerBranch = 10000;

    // Builds the first rows of the document's own children.
    JsonModel(t_json::Value* pValue, bool isReadOnly, QObject* pParent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The user role takes a typed value for the row's scalar node; a value
    // that does not convert to the node's type is refused (false) and the
    // node keeps its value. Other roles go to the item model.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // A row has children when its node is an array or object that is not
    // empty, whether their rows are built yet or not.
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    // Whether children of the row's node have no rows yet; fetchMore builds
    // the next RowsPerFetch of them.
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // Builds the rows of the branch below `parent`, level by level, until
    // it is whole or about `budget` rows were built: for a view that opens
    // a branch whole, which opens only rows that exist.
    void fetchBranch(const QModelIndex& parent, int budget = RowsPerBranch);

    // The node of the index's row; null for an invalid index.
    t_json::Value* value(const QModelIndex& index) const;

    // Inserts a copy of `*pValue` before the array element at `index`.
    // Nothing happens unless the row's parent is an array node. The copy's
    // own children get rows when they are needed.
    void insert(const QModelIndex& index, t_json::Value* pValue);
    // Erases the array element at `index` (only in an array node).
    void erase(const QModelIndex& index);

    bool readOnly() const { return isReadOnly; }

    // The name of a node type as the Type column shows it.
    static QString typeName(t_json::ValueType type);

private:
    // Builds the next RowsPerFetch rows of the children of `pValue` below
    // `pItemParent`, after those it has. An object's next members are
    // found after the key of the last row built, so that building all rows
    // of a long object a batch at a time costs about as much as building
    // them at once.
    void setup(QStandardItem* pItemParent, t_json::Value* pValue);
    // After the element list of an array changed: renumbers the keys and
    // points every row built below `pItemParent` at its node again.
    void sync(QStandardItem* pItemParent, t_json::Value* pValue);
    // Clears the node addresses below `pItemParent` before the nodes move,
    // so that no row points into freed or shifted memory meanwhile.
    void detach(QStandardItem* pItemParent);
    // The three items of a row for `pValue` (its children get rows later).
    QList<QStandardItem*> makeRow(const QString& key, t_json::Value* pValue);
    // The array or object whose children hang below `parent` (the document
    // for the invisible root), or null.
    t_json::Value* containerOf(const QModelIndex& parent) const;
    // The array node and its key item that hold the row of `index`, or
    // null when that parent is no array.
    t_json::Value* arrayParent(const QModelIndex& index, QStandardItem** ppItemParent) const;

    // The key item of the last row of each batch of an object's rows keeps
    // the member's whole key (its cell may show it cut), bytes as they are.
    static constexpr int RoleKey = Qt::UserRole + 1;

    t_json::Value* pRoot;
    bool isReadOnly;
    // Set while rows are built or an array's element list changes: what a
    // view asks meanwhile builds no further rows.
    bool isBusy = false;
};
