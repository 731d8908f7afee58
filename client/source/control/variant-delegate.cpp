/*
 * Edits and draws QVariant values that the model keeps under Qt::UserRole. Only the value column
 * of a supported type gets an editor. That editor is a line edit whose validator pairs a per-type
 * regular expression with a full conversion through valueFromText. Committed text is converted
 * back to a variant of the cell's current type and stored twice, as display text and as the
 * variant. Values of unsupported types are drawn greyed and cannot be edited.
 */
#include "control/variant-delegate.h"

#include "control/board-text.h"
#include "control/converting-validator.h"
#include "control/item-painting.h"

#include <QColor>
#include <QDateTime>
#include <QLineEdit>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QSize>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The column of values; createEditor gives no editor in any other column.
constexpr int columnValue = 1;

// Brace quantifiers without lower bound are left to the expression engine.
const QString datePattern = "([0-9]{,4})-([0-9]{,2})-([0-9]{,2})";
// The bare brace quantifiers also let partly typed dates and times such as "12:3" through.
const QString timePattern = "([0-9]{,2}):([0-9]{,2}):([0-9]{,2})";
// Anchored: a point or a size is written as (x,y), each number optionally negative and possibly
// empty.
const QString pairPattern = R"(^\((-?[0-9]*),(-?[0-9]*)\)$)";

// The numbers captured by `pattern` from the whole of `text`, each read as
// a decimal int (an empty capture reads as 0); nothing when the pattern
// does not match or a number is out of the int range.
std::optional<QVector<int>> capturedInts(const QRegularExpression& pattern, const QString& text, int count)
{
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    QVector<int> numbers;
    for (int i = 1; i <= count; ++i) {
        const QString captured = match.captured(i);
        bool ok = true;
        // toInt fails on a number beyond the int range, such as 2147483648, and then the whole
        // result is nothing.
        numbers.append(captured.isEmpty() ? 0 : captured.toInt(&ok, 10));
        if (!ok) {
            return std::nullopt;
        }
    }
    return numbers;
}

// A colour component: digits limited to 255 (0 when empty).
int colourComponent(const QString& digits)
{
    if (digits.isEmpty()) {
        return 0;
    }
    bool ok = false;
    const int number = digits.toInt(&ok, 10);
    // Only digits reach here, so a number that does not read is too large.
    return ok ? std::min(number, 255) : 255;
}

}  // namespace

// boolExp ignores case, as valueFromText does by lowering the text.
VariantDelegate::VariantDelegate(QObject* parent)
    : QStyledItemDelegate(parent),
      boolExp("true|false", QRegularExpression::CaseInsensitiveOption),
      byteArrayExp(R"([\x00-\xff]*)"),
      charExp("."),
      colorExp(R"(^\(([0-9]*),([0-9]*),([0-9]*),([0-9]*)\)$)"),
      dateExp(datePattern),
      dateTimeExp(datePattern + "T" + timePattern),
      pointExp(pairPattern),
      rectExp(R"(^\((-?[0-9]*),(-?[0-9]*),(-?[0-9]*),(-?[0-9]*)\)$)"),
      signedIntegerExp("-?[0-9]*"),
      sizeExp(pairPattern),
      timeExp(timePattern),
      unsignedIntegerExp("[0-9]*")
{
}

// These are exactly the types that displayText and valueFromText both convert; paint and
// createEditor use this set to decide.
bool VariantDelegate::isSupportedType(int type)
{
    static const QSet<int> supported = {
        QMetaType::Bool, QMetaType::Int, QMetaType::LongLong, QMetaType::UInt, QMetaType::ULongLong,
        QMetaType::Double, QMetaType::QChar, QMetaType::QString, QMetaType::QByteArray, QMetaType::QStringList,
        QMetaType::QDate, QMetaType::QTime, QMetaType::QDateTime, QMetaType::QRect, QMetaType::QSize,
        QMetaType::QPoint, QMetaType::QColor,
    };
    return supported.contains(type);
}

// These are the forms that valueFromText reads back: lists joined by commas, ISO dates and times,
// and rectangles, sizes, points and colours as bracketed comma lists.
QString VariantDelegate::displayText(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QChar:
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return value.toString();
    case QMetaType::QStringList:
        return value.toStringList().join(',');
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QTime:
        return value.toTime().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(Qt::ISODate);
    case QMetaType::QRect: {
        const QRect rect = value.toRect();
        // A rectangle is written as x, y, width and height, for example (10,20,30,40).
        return QString("(%1,%2,%3,%4)").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    }
    case QMetaType::QSize: {
        const QSize size = value.toSize();
        return QString("(%1,%2)").arg(size.width()).arg(size.height());
    }
    case QMetaType::QPoint: {
        const QPoint point = value.toPoint();
        return QString("(%1,%2)").arg(point.x()).arg(point.y());
    }
    case QMetaType::QColor: {
        const QColor colour = value.value<QColor>();
        // Components go in red, green, blue and alpha order, each 0..255.
        return QString("(%1,%2,%3,%4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(colour.alpha());
    }
    case QMetaType::UnknownType:
        return "<Invalid>";
    default:
        // Other types show only their type name in angle brackets.
        return QString("<%1>").arg(value.typeName());
    }
}

// QString, QStringList and every type not listed fall through to a default-constructed expression.
const QRegularExpression& VariantDelegate::pattern(int type) const
{
    static const QRegularExpression any;
    switch (type) {
    case QMetaType::Bool:
        return boolExp;
    case QMetaType::Int:
    case QMetaType::LongLong:
        return signedIntegerExp;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return unsignedIntegerExp;
    case QMetaType::Double:
        return doubleExp;
    case QMetaType::QChar:
        return charExp;
    case QMetaType::QByteArray:
        return byteArrayExp;
    case QMetaType::QDate:
        return dateExp;
    case QMetaType::QTime:
        return timeExp;
    case QMetaType::QDateTime:
        return dateTimeExp;
    case QMetaType::QRect:
        return rectExp;
    case QMetaType::QSize:
        return sizeExp;
    case QMetaType::QPoint:
        return pointExp;
    case QMetaType::QColor:
        return colorExp;
    default:
        return any;
    }
}

// Converts text to a variant of the current value's type and returns an invalid variant when the
// text does not convert. The validator rejects text on that invalid result, and setModelData then
// skips the commit.
QVariant VariantDelegate::valueFromText(const QString& text, const QVariant& current) const
{
    bool ok = false;
    switch (current.userType()) {
    case QMetaType::Bool: {
        const QString lower = text.toLower();
        if (lower == "true" || lower == "false") {
            // Case is dropped, so "TRUE" gives true.
            return lower == "true";
        }
        break;
    }
    case QMetaType::Int: {
        const int number = text.toInt(&ok, 10);
        return ok ? QVariant(number) : QVariant();
    }
    case QMetaType::LongLong: {
        const qlonglong number = text.toLongLong(&ok, 10);
        return ok ? QVariant(number) : QVariant();
    }
    case QMetaType::UInt: {
        const uint number = text.toUInt(&ok, 10);
        return ok ? QVariant(number) : QVariant();
    }
    case QMetaType::ULongLong: {
        const qulonglong number = text.toULongLong(&ok, 10);
        return ok ? QVariant(number) : QVariant();
    }
    case QMetaType::Double: {
        const double number = text.toDouble(&ok);
        // Text that reads as infinity or NaN is refused.
        return ok && std::isfinite(number) ? QVariant(number) : QVariant();
    }
    case QMetaType::QChar:
        // Only the first character is kept.
        return text.isEmpty() ? QVariant() : QVariant(text.at(0));
    case QMetaType::QString:
        return text;
    case QMetaType::QByteArray:
        return QVariant(text).toByteArray();
    case QMetaType::QStringList:
        // An empty text gives a list holding one empty string.
        return text.split(',');
    case QMetaType::QDate: {
        // Only ISO text converts; an impossible date such as month 13 is invalid and gives
        // nothing.
        const QDate date = QDate::fromString(text, Qt::ISODate);
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case QMetaType::QTime: {
        const QTime time = QTime::fromString(text, Qt::ISODate);
        return time.isValid() ? QVariant(time) : QVariant();
    }
    case QMetaType::QDateTime: {
        const QDateTime dateTime = QDateTime::fromString(text, Qt::ISODate);
        return dateTime.isValid() ? QVariant(dateTime) : QVariant();
    }
    case QMetaType::QRect:
        if (const auto numbers = capturedInts(rectExp, text, 4)) {
            // For example, "(1,-2,3,4)" gives a rectangle at (1,-2) of 3 by 4, and "(,,,)" gives
            // an empty one at the origin.
            return QRect(numbers->at(0), numbers->at(1), numbers->at(2), numbers->at(3));
        }
        break;
    case QMetaType::QSize:
        if (const auto numbers = capturedInts(sizeExp, text, 2)) {
            return QSize(numbers->at(0), numbers->at(1));
        }
        break;
    case QMetaType::QPoint:
        if (const auto numbers = capturedInts(pointExp, text, 2)) {
            return QPoint(numbers->at(0), numbers->at(1));
        }
        break;
    case QMetaType::QColor: {
        const QRegularExpressionMatch match = colorExp.match(text);
        if (match.hasMatch()) {
            // Components above 255 are clamped, so "(300,0,0,)" gives red 255 with alpha 0.
            return QColor(colourComponent(match.captured(1)), colourComponent(match.captured(2)),
                          colourComponent(match.captured(3)), colourComponent(match.captured(4)));
        }
        break;
    }
    default:
        break;
    }
    return QVariant();
}

void VariantDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Every cell's shown text passes through BoardText::cell before it is drawn.
    option->text = BoardText::cell(option->text);
}

void VariantDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The variant kept under UserRole decides: a value of an unsupported type is greyed, while
    // other columns paint normally.
    if (index.column() == columnValue && !isSupportedType(index.data(Qt::UserRole).userType())) {
        paintGreyed(*this, painter, option, index);
    } else {
        QStyledItemDelegate::paint(painter, option, index);
    }
}

QWidget* VariantDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const QVariant current = index.data(Qt::UserRole);
    if (index.column() != columnValue || !isSupportedType(current.userType())) {
        return nullptr;
    }
    // The validator is parented to the line edit and is deleted with it.
    auto* pLineEdit = new QLineEdit(parent);
    pLineEdit->setFrame(false);
    pLineEdit->setValidator(new ConvertingValidator(
        pattern(current.userType()),
        [this, current](const QString& text) { return valueFromText(text, current).isValid(); }, pLineEdit));
    return pLineEdit;
}

void VariantDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* pLineEdit = qobject_cast<QLineEdit*>(editor)) {
        // The editor starts from the same text form that valueFromText parses.
        pLineEdit->setText(displayText(index.data(Qt::UserRole)));
    }
}

void VariantDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* pLineEdit = qobject_cast<QLineEdit*>(editor);
    // Unmodified text is not written back, so opening and closing an editor leaves the value and
    // its type as they were; text that ConvertingValidator::accepts refuses is dropped as well.
    if (!pLineEdit || !pLineEdit->isModified() || !ConvertingValidator::accepts(pLineEdit)) {
        return;
    }
    const QVariant value = valueFromText(pLineEdit->text(), index.data(Qt::UserRole));
    if (!value.isValid()) {
        return;
    }
    // Both roles come from the converted value, so the shown text is normalised: "007" in an int
    // cell shows as 7.
    model->setData(index, displayText(value), Qt::DisplayRole);
    model->setData(index, value, Qt::UserRole);
}
