/*
 * Mirrors a t_json::Value tree in a three-column item model of key, value and type. Child rows
 * hang off the key-column item. Rows are built lazily, at most RowsPerFetch per setup call, driven
 * by canFetchMore and fetchMore or by fetchBranch. Each value-column item carries a pointer to its
 * node under RoleNode, and data derives the value and type text from it. insert and erase change
 * an array together with its rows: detach clears the node pointers before the change, and sync
 * sets them again afterwards. isBusy stops fetches while rows are being built or changed.
 */
#include "control/json-model.h"

#include "board-limits.h"
#include "shown-text.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

#include <cmath>
#include <deque>
#include <limits>
#include <optional>

namespace {

// A key or a text as its cell shows it: a text longer than a cell can show
// is cut at a character boundary and ends in "…" (the node keeps it whole),
// so that no view lays out megabytes.
QString cellText(const std::string& text)
{
    // The text is cut to cellTextBytes for display only.
    return QString::fromStdString(t_common::ShownText::cut(text, t_common::BoardLimits::cellTextBytes));
}

QString keyText(const t_json::Value& parent, int row, const std::string& name)
{
    // Array rows are keyed by their index and ignore name.
    return parent.type() == t_json::ValueTypeArray ? QString::number(row) : cellText(name);
}

bool isContainer(const t_json::Value& node)
{
    return node.type() == t_json::ValueTypeArray || node.type() == t_json::ValueTypeObject;
}

// A node of `type` made from a typed value, or nothing when the value does
// not convert to that type.
std::optional<t_json::Value> nodeFromVariant(t_json::ValueType type, const QVariant& value)
{
    bool ok = false;
    switch (type) {
    case t_json::ValueTypeBoolean:
        if (value.canConvert<bool>()) {
            return t_json::Value(value.toBool());
        }
        break;
    case t_json::ValueTypeDouble: {
        const double number = value.toDouble(&ok);
        if (ok && std::isfinite(number)) {
            return t_json::Value(number);
        }
        break;
    }
    case t_json::ValueTypeInt: {
        const qlonglong number = value.toLongLong(&ok);
        // The range is checked before narrowing, so 3000000000 is refused for an Int node rather
        // than wrapped.
        if (ok && number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            return t_json::Value(static_cast<int>(number));
        }
        break;
    }
    case t_json::ValueTypeUInt: {
        const qulonglong number = value.toULongLong(&ok);
        if (ok && number <= std::numeric_limits<unsigned int>::max()) {
            return t_json::Value(static_cast<unsigned int>(number));
        }
        break;
    }
    case t_json::ValueTypeString:
        if (value.canConvert<QString>()) {
            return t_json::Value(value.toString().toUtf8().toStdString());
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}

}  // namespace

JsonModel::JsonModel(t_json::Value* pValue, bool isReadOnly, QObject* pParent)
    : QStandardItemModel(pParent), pRoot(pValue), isReadOnly(isReadOnly)
{
    // Registers the node pointer type with Qt's meta-type system under its name, for the RoleNode
    // data.
    qRegisterMetaType<t_json::Value*>("t_json::Value*");
    // Only the root's first batch of rows is built here; views fetch the rest.
    setup(invisibleRootItem(), pValue);
}

QString JsonModel::typeName(t_json::ValueType type)
{
    switch (type) {
    case t_json::ValueTypeNull:
        return "Null";
    case t_json::ValueTypeArray:
        return "Array";
    case t_json::ValueTypeBoolean:
        return "Bool";
    case t_json::ValueTypeDouble:
        return "Double";
    case t_json::ValueTypeInt:
        return "Int";
    case t_json::ValueTypeObject:
        return "Object";
    case t_json::ValueTypeString:
        return "String";
    case t_json::ValueTypeUInt:
        return "UInt";
    }
    return "Unknown";
}

// The key and type items hold only text; data fills the value and type cells from the node
// pointer.
QList<QStandardItem*> JsonModel::makeRow(const QString& key, t_json::Value* pValue)
{
    auto* pItemKey = new QStandardItem(key);
    auto* pItemValue = new QStandardItem();
    pItemValue->setData(QVariant::fromValue(pValue), RoleNode);
    pItemValue->setEditable(!isReadOnly);
    return {pItemKey, pItemValue, new QStandardItem()};
}

// Appends children starting at the parent's current row count, so each call continues where the
// last one stopped. With RowsPerFetch at 100 and 250 children, three calls add rows 0-99, 100-199
// and 200-249.
void JsonModel::setup(QStandardItem* pItemParent, t_json::Value* pValue)
{
    if (!pValue || !isContainer(*pValue)) {
        return;
    }
    // isBusy stays true until return, so canFetchMore refuses any fetch that appendRow's signals
    // set off meanwhile.
    QScopedValueRollback<bool> busy(isBusy, true);
    const bool isArray = pValue->type() == t_json::ValueTypeArray;
    const int first = pItemParent->rowCount();
    const int last = std::min(pValue->size(), first + RowsPerFetch);
    // Also returns when every child already has a row.
    if (first >= last) {
        return;
    }
    if (isArray) {
        for (int row = first; row < last; ++row) {
            pItemParent->appendRow(makeRow(QString::number(row), &(*pValue)[row]));
        }
        return;
    }
    // An object's next members follow the whole key that the last row of
    // the batch before keeps, found by a search: finding them by position
    // would walk the object from its first member for every batch.
    const size_t count = size_t(last - first);
    // Reads the full key stored under RoleKey, since the cell text may be cut.
    const QVariant after = first > 0 ? pItemParent->child(first - 1, ColumnKey)->data(RoleKey) : QVariant();
    const std::vector<std::string> names = after.isValid()
                                               ? pValue->membersAfter(after.toByteArray().toStdString(), count)
                                               : pValue->members(size_t(first), count);
    for (size_t i = 0; i < names.size(); ++i) {
        QList<QStandardItem*> items = makeRow(cellText(names[i]), &(*pValue)[names[i]]);
        if (i + 1 == names.size()) {
            // Only the last row of each batch keeps RoleKey, for the next batch's search.
            items[ColumnKey]->setData(QByteArray::fromStdString(names[i]), RoleKey);
        }
        pItemParent->appendRow(items);
    }
}

// Walks only rows that already exist, up to the container's size. It renumbers array keys,
// recurses into container children and re-reads every node pointer by position or name.
void JsonModel::sync(QStandardItem* pItemParent, t_json::Value* pValue)
{
    const bool isArray = pValue->type() == t_json::ValueTypeArray;
    const int rows = std::min(pItemParent->rowCount(), pValue->size());
    const std::vector<std::string> names =
        isArray || rows == 0 ? std::vector<std::string>() : pValue->members(0, size_t(rows));
    for (int row = 0; row < rows; ++row) {
        const std::string name = isArray ? std::string() : names.at(size_t(row));
        t_json::Value* pChild = isArray ? &(*pValue)[row] : &(*pValue)[name];
        QStandardItem* pItemKey = pItemParent->child(row, ColumnKey);
        pItemKey->setText(keyText(*pValue, row, name));
        if (isContainer(*pChild)) {
            sync(pItemKey, pChild);
        }
        QStandardItem* pItemValue = pItemParent->child(row, ColumnValue);
        pItemValue->setData(QVariant::fromValue(pChild), RoleNode);
        pItemValue->setEditable(!isReadOnly);
    }
}

void JsonModel::detach(QStandardItem* pItemParent)
{
    for (int row = 0; row < pItemParent->rowCount(); ++row) {
        // Clears RoleNode recursively; until sync runs, value and data see no node for these rows.
        pItemParent->child(row, ColumnValue)->setData(QVariant(), RoleNode);
        detach(pItemParent->child(row, ColumnKey));
    }
}

t_json::Value* JsonModel::value(const QModelIndex& index) const
{
    if (!index.isValid()) {
        return nullptr;
    }
    // Works from any column by reading the value-column sibling.
    return data(index.sibling(index.row(), ColumnValue), RoleNode).value<t_json::Value*>();
}

// An invalid parent means the root, and a key-column index means its own node. Any other column,
// and any non-container, gives nullptr.
t_json::Value* JsonModel::containerOf(const QModelIndex& parent) const
{
    t_json::Value* pNode = nullptr;
    if (!parent.isValid()) {
        pNode = pRoot;
    } else if (parent.column() == ColumnKey) {
        pNode = value(parent);
    }
    return pNode && isContainer(*pNode) ? pNode : nullptr;
}

bool JsonModel::hasChildren(const QModelIndex& parent) const
{
    // Reports children that are not yet built, so views show an expander and call fetchMore.
    if (QStandardItemModel::hasChildren(parent)) {
        return true;
    }
    const t_json::Value* pNode = containerOf(parent);
    return pNode && pNode->size() > 0;
}

bool JsonModel::canFetchMore(const QModelIndex& parent) const
{
    if (isBusy) {
        return false;
    }
    const t_json::Value* pNode = containerOf(parent);
    return pNode && rowCount(parent) < pNode->size();
}

void JsonModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent)) {
        return;
    }
    setup(parent.isValid() ? itemFromIndex(parent) : invisibleRootItem(), containerOf(parent));
}

// Builds rows breadth-first below parent until about budget rows exist. budget is tested before
// each fetch, so the last batch may go past it.
void JsonModel::fetchBranch(const QModelIndex& parent, int budget)
{
    // Persistent indexes stay valid while rows are appended elsewhere in the tree.
    std::deque<QPersistentModelIndex> open{parent.siblingAtColumn(ColumnKey)};
    int built = 0;
    while (!open.empty() && built < budget) {
        const QModelIndex at = open.front();
        open.pop_front();
        while (built < budget && canFetchMore(at)) {
            const int before = rowCount(at);
            fetchMore(at);
            // If a fetch adds nothing, the loop stops instead of spinning.
            if (rowCount(at) == before) {
                break;
            }
            built += rowCount(at) - before;
        }
        // Every child with children is queued, including ones whose rows are not yet built.
        for (int row = 0; row < rowCount(at); ++row) {
            const QModelIndex child = index(row, ColumnKey, at);
            if (hasChildren(child)) {
                open.push_back(child);
            }
        }
    }
}

// Requires the index's parent to be an array node that has an element at this row; the parent's
// key-column item is written out through ppItemParent. Since value(invalid) is null, rows directly
// under the root never qualify.
t_json::Value* JsonModel::arrayParent(const QModelIndex& index, QStandardItem** ppItemParent) const
{
    if (!index.isValid()) {
        return nullptr;
    }
    const QModelIndex parent = index.parent();
    t_json::Value* pParent = value(parent);
    // The row must hold an existing element, so insert places a value before one and never
    // appends.
    if (!pParent || pParent->type() != t_json::ValueTypeArray || index.row() >= pParent->size()) {
        return nullptr;
    }
    *ppItemParent = itemFromIndex(parent.sibling(parent.row(), ColumnKey));
    return *ppItemParent ? pParent : nullptr;
}

void JsonModel::insert(const QModelIndex& index, t_json::Value* pValue)
{
    QStandardItem* pItemParent = nullptr;
    t_json::Value* pParent = arrayParent(index, &pItemParent);
    if (!pParent || !pValue) {
        return;
    }
    const int row = index.row();
    // The source may be an element of this very array.
    t_json::Value copy(*pValue);
    QScopedValueRollback<bool> busy(isBusy, true);
    // Clears the node pointers before the array changes, so no item holds a pointer from before
    // the change.
    detach(pItemParent);
    pParent->insert(row, std::move(copy));
    // The key starts empty; sync then writes the row number and renumbers every later row.
    pItemParent->insertRow(row, makeRow(QString(), &(*pParent)[row]));
    sync(pItemParent, pParent);
}

void JsonModel::erase(const QModelIndex& index)
{
    QStandardItem* pItemParent = nullptr;
    t_json::Value* pParent = arrayParent(index, &pItemParent);
    if (!pParent) {
        return;
    }
    const int row = index.row();
    QScopedValueRollback<bool> busy(isBusy, true);
    // The row goes first, then detach clears the remaining rows before the element is erased.
    pItemParent->removeRow(row);
    detach(pItemParent);
    pParent->erase(row);
    sync(pItemParent, pParent);
}

QVariant JsonModel::data(const QModelIndex& index, int role) const
{
    // Key cells, and rows with no node (as during detach), fall through to the stored item data.
    if (role == Qt::DisplayRole && index.isValid()) {
        if (const t_json::Value* pNode = value(index)) {
            if (index.column() == ColumnValue) {
                switch (pNode->type()) {
                case t_json::ValueTypeNull:
                    return QStringLiteral("null");
                case t_json::ValueTypeBoolean: {
                    bool boolean = false;
                    *pNode >> boolean;
                    // A typed value, not text, so views format it by type.
                    return boolean;
                }
                case t_json::ValueTypeDouble: {
                    double number = 0;
                    *pNode >> number;
                    return number;
                }
                case t_json::ValueTypeInt: {
                    int number = 0;
                    *pNode >> number;
                    return number;
                }
                case t_json::ValueTypeString: {
                    std::string text;
                    *pNode >> text;
                    return cellText(text);
                }
                case t_json::ValueTypeUInt: {
                    unsigned int number = 0;
                    *pNode >> number;
                    return number;
                }
                // Arrays and objects show their stored value text, which makeRow leaves empty.
                default:
                    break;
                }
            } else if (index.column() == ColumnType) {
                return typeName(pNode->type());
            }
        }
    }
    return QStandardItemModel::data(index, role);
}

bool JsonModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Any other role, such as the DisplayRole that JsonDelegate sets, is stored as plain item
    // data.
    if (role != RoleNode) {
        return QStandardItemModel::setData(index, value, role);
    }
    // Only value-column items carry RoleNode, so an index in any other column returns false here.
    auto* pNode = data(index, RoleNode).value<t_json::Value*>();
    if (!pNode) {
        return false;
    }
    // The value is converted to the node's current type, so a node never changes type: "abc" for
    // an Int node fails.
    std::optional<t_json::Value> node = nodeFromVariant(pNode->type(), value);
    if (!node) {
        return false;
    }
    *pNode = std::move(*node);
    // Only the value cell is reported, with DisplayRole, since data derives that cell's text from
    // the node.
    emit dataChanged(index.sibling(index.row(), ColumnValue), index.sibling(index.row(), ColumnValue),
                     {Qt::DisplayRole});
    return true;
}

QVariant JsonModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display headers are given; everything else is empty.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QVariant();
    }
    switch (section) {
    case ColumnKey:
        return QCoreApplication::translate("JsonModel", "Key");
    case ColumnValue:
        return QCoreApplication::translate("JsonModel", "Value");
    case ColumnType:
        return QCoreApplication::translate("JsonModel", "Type");
    default:
        return QVariant();
    }
}
