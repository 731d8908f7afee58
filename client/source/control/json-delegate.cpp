/*
 * Edits the value column of a JSON tree model. Booleans are edited through a "false"/"true" combo
 * box; other values use a line edit whose validator needs both the type's pattern and a successful
 * nodeFromText conversion. setModelData first converts the text into the node the index carries
 * under RoleNode, then stores the text for display. If the conversion fails, neither the node nor
 * the cell changes. The type column is painted greyed.
 */
#include "control/json-delegate.h"

#include "control/converting-validator.h"
#include "control/item-painting.h"
#include "control/json-model.h"

#include <QComboBox>
#include <QLineEdit>

#include <cmath>
#include <limits>

namespace {

t_json::Value* nodeOf(const QModelIndex& index)
{
    // Gives null when the index carries no node.
    return index.data(JsonModel::RoleNode).value<t_json::Value*>();
}

bool isScalar(t_json::ValueType type)
{
    switch (type) {
    case t_json::ValueTypeBoolean:
    case t_json::ValueTypeDouble:
    case t_json::ValueTypeInt:
    case t_json::ValueTypeString:
    case t_json::ValueTypeUInt:
        return true;
    default:
        return false;
    }
}

// Whether `pattern` matches the whole of `text`.
bool matchesWhole(const QRegularExpression& pattern, const QString& text)
{
    const QRegularExpressionMatch match = pattern.match(text);
    // The match must cover the whole text, because only regexDouble is anchored. "-?[0-9]*" finds
    // "12" in "12a", but not the whole text, so "12a" fails.
    return match.hasMatch() && match.capturedStart() == 0 && match.capturedLength() == text.size();
}

}  // namespace

// regexInt and regexUInt also match empty text; toInt and toUInt then fail, so nodeFromText
// refuses it. regexDouble accepts "-3.25" and "7" but not "1." or "1e5".
JsonDelegate::JsonDelegate(QObject* pParent)
    : QStyledItemDelegate(pParent),
      regexBool("true|false", QRegularExpression::CaseInsensitiveOption),
      // Decimal digits, a dot and decimal digits, or a single digit.
      regexDouble(R"(^(?:(-?\d+)(\.\d+)|(-?[0-9]))$)"),
      regexInt("-?[0-9]*"),
      regexUInt("[0-9]*")
{
}

const QRegularExpression& JsonDelegate::pattern(t_json::ValueType type) const
{
    switch (type) {
    case t_json::ValueTypeBoolean:
        return regexBool;
    case t_json::ValueTypeDouble:
        return regexDouble;
    case t_json::ValueTypeInt:
        return regexInt;
    case t_json::ValueTypeUInt:
        return regexUInt;
    default: {
        // Texts of other nodes are taken as they are.
        static const QRegularExpression any;
        return any;
    }
    }
}

std::optional<t_json::Value> JsonDelegate::nodeFromText(t_json::ValueType type, const QString& text) const
{
    // Null, arrays and objects never convert from text.
    if (!isScalar(type)) {
        return std::nullopt;
    }
    const QRegularExpression& regex = pattern(type);
    if (!regex.pattern().isEmpty() && !matchesWhole(regex, text)) {
        return std::nullopt;
    }
    bool ok = false;
    switch (type) {
    case t_json::ValueTypeBoolean:
        // Only the exact text "true" yields true; the combo box offers just "false" and "true".
        return t_json::Value(text == "true");
    case t_json::ValueTypeDouble: {
        const double number = text.toDouble(&ok);
        // NaN and infinities are refused.
        if (ok && std::isfinite(number)) {
            return t_json::Value(number);
        }
        break;
    }
    case t_json::ValueTypeInt: {
        // Text out of int range fails the conversion: "3000000000" is refused for an Int node.
        const int number = text.toInt(&ok, 10);
        if (ok) {
            return t_json::Value(number);
        }
        break;
    }
    case t_json::ValueTypeUInt: {
        const unsigned int number = text.toUInt(&ok, 10);
        if (ok) {
            return t_json::Value(number);
        }
        break;
    }
    default:
        // Only ValueTypeString reaches this case, as the other scalar types return or break above.
        return t_json::Value(text.toUtf8().toStdString());
    }
    return std::nullopt;
}

void JsonDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() == JsonModel::ColumnType) {
        paintGreyed(*this, painter, option, index);
    } else {
        QStyledItemDelegate::paint(painter, option, index);
    }
}

QWidget* JsonDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // Returning nullptr opens no editor, so only the value column is editable.
    if (index.column() != JsonModel::ColumnValue) {
        return nullptr;
    }
    const t_json::Value* pNode = nodeOf(index);
    // A missing node counts as Null, which gets a line edit with an empty pattern; its validator
    // accepts any text because Null is not scalar.
    const t_json::ValueType type = pNode ? pNode->type() : t_json::ValueTypeNull;
    if (type == t_json::ValueTypeBoolean) {
        auto* pComboBox = new QComboBox(parent);
        pComboBox->setFrame(false);
        pComboBox->addItems({"false", "true"});
        return pComboBox;
    }
    auto* pLineEdit = new QLineEdit(parent);
    pLineEdit->setFrame(false);
    pLineEdit->setValidator(new ConvertingValidator(
        pattern(type),
        [this, type](const QString& text) { return !isScalar(type) || nodeFromText(type, text).has_value(); },
        pLineEdit));
    return pLineEdit;
}

void JsonDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const t_json::Value* pNode = nodeOf(index);
    if (!pNode) {
        return;
    }
    // The node writes its value as text, so the line edit starts from the full text rather than
    // the shortened cell text.
    std::string text;
    *pNode >> text;
    if (auto* pComboBox = qobject_cast<QComboBox*>(editor)) {
        pComboBox->setCurrentText(QString::fromStdString(text));
    } else if (auto* pLineEdit = qobject_cast<QLineEdit*>(editor)) {
        // The whole text, however long: a line edit keeps only its first
        // 32767 characters unless told otherwise, and an edit would then
        // store the rest cut off.
        pLineEdit->setMaxLength(std::numeric_limits<int>::max());
        pLineEdit->setText(QString::fromStdString(text));
    }
}

void JsonDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    QString text;
    if (auto* pComboBox = qobject_cast<QComboBox*>(editor)) {
        text = pComboBox->currentText();
    } else if (auto* pLineEdit = qobject_cast<QLineEdit*>(editor)) {
        // Opened and left without typing: nothing changes.
        if (!pLineEdit->isModified() || !ConvertingValidator::accepts(pLineEdit)) {
            return;
        }
        text = pLineEdit->text();
    } else {
        return;
    }
    // The node is updated before the cell text; a non-scalar node keeps its value and only the
    // text is stored.
    if (t_json::Value* pNode = nodeOf(index); pNode && isScalar(pNode->type())) {
        std::optional<t_json::Value> node = nodeFromText(pNode->type(), text);
        if (!node) {
            return;
        }
        *pNode = std::move(*node);
    }
    // DisplayRole is not RoleNode, so JsonModel::setData passes it on to the stored item data.
    model->setData(index, text, Qt::DisplayRole);
}
