#pragma once

#include <QRegularExpression>
#include <QStyledItemDelegate>

// Edits a value cell whose user role holds a value of one of the supported
// variant types, through a line edit with a pattern of that type. The text
// of an accepted edit is turned back into a value of the same type; a text
// that does not convert is refused and the cell keeps its value.
class VariantDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit VariantDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    static bool isSupportedType(int type);
    using QStyledItemDelegate::displayText;
    static QString displayText(const QVariant& value);

    // The value of the type of `current` that `text` stands for, or an
    // invalid variant when the text does not convert to that type.
    QVariant valueFromText(const QString& text, const QVariant& current) const;

protected:
    // As the base does; a cell's text is laid out up to its first thousand
    // characters, followed by "…".
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    // The pattern of a type's editor; the empty pattern accepts every text.
    const QRegularExpression& pattern(int type) const;

    QRegularExpression boolExp;
    QRegularExpression byteArrayExp;
    QRegularExpression charExp;
    QRegularExpression colorExp;
    QRegularExpression dateExp;
    QRegularExpression dateTimeExp;
    QRegularExpression doubleExp;
    QRegularExpression pointExp;
    QRegularExpression rectExp;
    QRegularExpression signedIntegerExp;
    QRegularExpression sizeExp;
    QRegularExpression timeExp;
    QRegularExpression unsignedIntegerExp;
};
