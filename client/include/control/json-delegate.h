#pragma once

#include "json-value.h"

#include <QRegularExpression>
#include <QStyledItemDelegate>

#include <optional>

// The cell editors of the JSON tree editor. Only value cells are edited, and
// an edit keeps the node's type: a boolean through a combo box, every other
// node through a line edit whose validator takes only texts that read as a
// value of the node's type. Accepted edits are written straight into the
// node.
class JsonDelegate : public QStyledItemDelegate {
public:
    explicit JsonDelegate(QObject* pParent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // The node a cell text stores in a scalar node of `type`, or nothing
    // when the text does not read as such a value (the node then keeps its
    // value). Null, arrays and objects take no text.
    std::optional<t_json::Value> nodeFromText(t_json::ValueType type, const QString& text) const;

private:
    // The pattern a cell text of a node of `type` must match whole.
    const QRegularExpression& pattern(t_json::ValueType type) const;

    QRegularExpression regexBool;
    QRegularExpression regexDouble;
    QRegularExpression regexInt;
    QRegularExpression regexUInt;
};
