#pragma once

#include "json-value.h"

#include <QMetaType>
#include <QStandardItemModel>

Q_DECLARE_METATYPE(t_json::Value*)

// The item model of the JSON tree editor: one row per node of a t_json
// document, with the columns key, value and type. The document belongs to
// the caller; the value item of each row keeps the address of its node in
// the user role, and the display of values and types is read from the nodes.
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

    JsonModel(t_json::Value* pValue, bool isReadOnly, QObject* pParent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The user role takes a typed value for the row's scalar node; a value
    // that does not convert to the node's type is refused (false) and the
    // node keeps its value. Other roles go to the item model.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The node of the index's row; null for an invalid index.
    t_json::Value* value(const QModelIndex& index) const;

    // Inserts a copy of `*pValue` before the array element at `index`.
    // Nothing happens unless the row's parent is an array node.
    void insert(const QModelIndex& index, t_json::Value* pValue);
    // Erases the array element at `index` (only in an array node).
    void erase(const QModelIndex& index);

    bool readOnly() const { return isReadOnly; }

    // The name of a node type as the Type column shows it.
    static QString typeName(t_json::ValueType type);

private:
    // Builds the rows of the children of `pValue` below `pItemParent`.
    void setup(QStandardItem* pItemParent, t_json::Value* pValue);
    // After the element list of an array changed: renumbers the keys and
    // points every row below `pItemParent` at its node again.
    void sync(QStandardItem* pItemParent, t_json::Value* pValue);
    // Clears the node addresses below `pItemParent` before the nodes move,
    // so that no row points into freed or shifted memory meanwhile.
    void detach(QStandardItem* pItemParent);
    // The three items of a row for `pValue`, with its children below the key.
    QList<QStandardItem*> makeRow(const QString& key, t_json::Value* pValue);
    // The array node and its key item that hold the row of `index`, or
    // null when that parent is no array.
    t_json::Value* arrayParent(const QModelIndex& index, QStandardItem** ppItemParent) const;

    bool isReadOnly;
};
