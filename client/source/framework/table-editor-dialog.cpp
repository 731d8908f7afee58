#include "framework/table-editor-dialog.h"

#include <QAction>
#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolBar>

#include <exception>

namespace {

// A number as the board's tables hold them: optional sign, digits with an
// optional decimal point, optional exponent; a dot, whatever the locale.
const QRegularExpression numberPattern(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)");

bool toNumber(const QString& text, double& value)
{
    if (!numberPattern.match(text.trimmed()).hasMatch()) {
        return false;
    }
    bool isOk = false;
    value = text.trimmed().toDouble(&isOk);
    return isOk;
}

// Cell editor that takes numbers only: what does not read as a number is
// never committed, so a typo cannot reach the board's table as 0.
class NumberDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* pParent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* pEditor = new QLineEdit(pParent);
        pEditor->setValidator(new QRegularExpressionValidator(numberPattern, pEditor));
        return pEditor;
    }

    void setModelData(QWidget* pEditor, QAbstractItemModel* pModel, const QModelIndex& index) const override
    {
        auto* pLineEdit = qobject_cast<QLineEdit*>(pEditor);
        double value = 0;
        if (pLineEdit && toNumber(pLineEdit->text(), value)) {
            pModel->setData(index, pLineEdit->text().trimmed(), Qt::EditRole);
        }
    }
};

// A board value as its cell shows it: the fewest digits that read back as
// the very same number, so that Apply sends every cell the user left alone
// exactly as the board holds it (1234567 stays 1234567, 0.1234567 stays
// 0.1234567).
QString cellText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// An integer of the board's table that a real number cannot hold (beyond
// 2^53 some are skipped): its cell keeps the integer itself, under this
// role, so that Apply sends it back exactly while the cell is not edited.
constexpr int ExactIntegerRole = Qt::UserRole;

// The board's integer, exact, when `jValue` is one that a double does not
// hold; an invalid QVariant otherwise.
QVariant exactInteger(const Json::Value& jValue)
{
    // 2^64 and 2^63 are exact doubles; a double at or beyond them does not
    // convert back.
    if (jValue.type() == Json::uintValue) {
        const Json::UInt64 integer = jValue.asUInt64();
        const double value = double(integer);
        const bool isHeld = value < 18446744073709551616.0 && Json::UInt64(value) == integer;
        return isHeld ? QVariant() : QVariant(quint64(integer));
    }
    if (jValue.type() == Json::intValue) {
        const Json::Int64 integer = jValue.asInt64();
        const double value = double(integer);
        const bool isHeld = value < 9223372036854775808.0 && Json::Int64(value) == integer;
        return isHeld ? QVariant() : QVariant(qint64(integer));
    }
    return QVariant();
}

// The cell of a board value.
QTableWidgetItem* cellOf(const Json::Value& jValue)
{
    const QVariant integer = exactInteger(jValue);
    if (!integer.isValid()) {
        return new QTableWidgetItem(cellText(jValue.asDouble()));
    }
    auto* pItem = new QTableWidgetItem(integer.toString());
    pItem->setData(ExactIntegerRole, integer);
    return pItem;
}

// What Apply sends for a cell the user may have edited.
Json::Value cellValue(const QTableWidgetItem& item)
{
    const QVariant integer = item.data(ExactIntegerRole);
    if (integer.isValid() && integer.toString() == item.text()) {
        return integer.userType() == QMetaType::ULongLong ? Json::Value(Json::UInt64(integer.toULongLong()))
                                                         : Json::Value(Json::Int64(integer.toLongLong()));
    }
    double value = 0;
    return toNumber(item.text(), value) ? Json::Value(value) : Json::Value(0.0);
}

}  // namespace

TableEditorDialog::TableEditorDialog(Json::Value jTable, QWidget* pParent)
    : AbstractDialog(pParent, Qt::WindowFlags()), jTable(std::move(jTable))
{
    setWindowTitle(tr("Auto Algorithm Table Editor"));

    pToolBar = new QToolBar(tr("Command"));
    pGridLayoutScrollArea->addWidget(pToolBar);
    QAction* pReload = pToolBar->addAction(QIcon(":/images/refresh.png"), tr("Reload"));
    pToolBar->addSeparator();
    QAction* pInsert = pToolBar->addAction(QIcon(":/images/Row_Table_New_Add_Create_Insert_Plus-512.png"), tr("Insert"));
    pInsert->setToolTip(tr("Insert Row"));
    QAction* pDelete = pToolBar->addAction(QIcon(":/images/Row_Table_Remove_Delete_Discard_Minus-512.png"), tr("Delete"));
    pDelete->setToolTip(tr("Delete Row"));
    pToolBar->addSeparator();
    QAction* pReset = pToolBar->addAction(QIcon(":/images/remove-disable-deselect-disable-512.png"), tr("Reset"));
    pReset->setToolTip(tr("Clear Selection"));
    connect(pReload, &QAction::triggered, this, [this] { reloadShowingFailures(); });
    connect(pInsert, &QAction::triggered, this, [this] { rowInsert(); });
    connect(pDelete, &QAction::triggered, this, [this] { rowDelete(); });
    connect(pReset, &QAction::triggered, this, [this] { selectionClear(); });

    pTableWidget = new QTableWidget();
    pTableWidget->setItemDelegate(new NumberDelegate(pTableWidget));
    pGridLayoutScrollArea->addWidget(pTableWidget, 1, 0, 1, 3);

    pPushButtonApply = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), tr("Apply"));
    pGridLayoutScrollArea->addWidget(pPushButtonApply, 2, 1);
    connect(pPushButtonApply, &QPushButton::clicked, this, &QDialog::accept);
    pPushButtonCancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("Cancel"));
    pGridLayoutScrollArea->addWidget(pPushButtonCancel, 2, 2);
    connect(pPushButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    setMinimumWidth(500);
    reloadShowingFailures();
}

void TableEditorDialog::showEvent(QShowEvent* pEvent)
{
    AbstractDialog::showEvent(pEvent);
    if (!isSizedToTable) {
        isSizedToTable = true;
        sizeToTable();
    }
}

void TableEditorDialog::sizeToTable()
{
    // The grid's own size hint is a few columns wide: on its first showing
    // the dialog grows by what the board's table needs beyond what the grid
    // has, to show every column and row, within the screen it opens on.
    const int frame = 2 * pTableWidget->frameWidth();
    const QSize table(pTableWidget->verticalHeader()->width() + pTableWidget->horizontalHeader()->length() + frame,
                      pTableWidget->horizontalHeader()->height() + pTableWidget->verticalHeader()->length() + frame);
    QSize wanted = size() + (table - pTableWidget->size()).expandedTo(QSize(0, 0));
    if (const QScreen* pScreen = screen()) {
        const QSize most = pScreen->availableGeometry().size() * 9 / 10;
        // What the screen cuts is scrolled to, and its scroll bar takes room
        // from the other side.
        if (wanted.width() > most.width()) {
            wanted.rheight() += pTableWidget->horizontalScrollBar()->sizeHint().height();
        }
        if (wanted.height() > most.height()) {
            wanted.rwidth() += pTableWidget->verticalScrollBar()->sizeHint().width();
        }
        wanted = wanted.boundedTo(most).expandedTo(size());
    }
    resize(wanted);
}

void TableEditorDialog::reloadShowingFailures()
{
    try {
        reload();
    } catch (const std::exception& e) {
        QMessageBox::warning(this, "Warning", e.what(), QMessageBox::Ok);
    }
}

void TableEditorDialog::reload()
{
    pTableWidget->clear();
    pTableWidget->setRowCount(0);

    const Json::Value& table = jTable;
    const Json::Value& jColumns = table.isObject() ? table["columns"] : Json::Value::nullSingleton();
    pTableWidget->setColumnCount(int(jColumns.size()));
    QStringList labels;
    for (const Json::Value& jColumn : jColumns) {
        labels << QString::fromStdString(jColumn.asString());
    }
    pTableWidget->setHorizontalHeaderLabels(labels);

    const Json::Value& jRows = table.isObject() ? table["rows"] : Json::Value::nullSingleton();
    const int columnCount = pTableWidget->columnCount();
    for (Json::ArrayIndex r = 0; r < jRows.size(); ++r) {
        const Json::Value& jRow = jRows[r];
        pTableWidget->insertRow(int(r));
        for (int c = 0; c < columnCount; ++c) {
            // A short row shows 0 in its missing cells; a row that is no array
            // raises the library's conversion error like a cell that is no number.
            const Json::ArrayIndex index = Json::ArrayIndex(c);
            pTableWidget->setItem(int(r), c,
                                  jRow.isArray() && index >= jRow.size() ? new QTableWidgetItem(cellText(0.0))
                                                                         : cellOf(jRow[index]));
        }
    }
    pTableWidget->resizeColumnsToContents();
}

void TableEditorDialog::tableGet(Json::Value& jNewTable)
{
    const Json::Value& table = jTable;
    jNewTable["columns"] = table.isObject() ? table["columns"] : Json::Value::nullSingleton();
    Json::Value& jRows = jNewTable["rows"];
    if (!jRows.isArray()) {
        jRows = Json::Value(Json::arrayValue);
    }
    for (int r = 0; r < pTableWidget->rowCount(); ++r) {
        Json::Value jRow(Json::arrayValue);
        for (int c = 0; c < pTableWidget->columnCount(); ++c) {
            const QTableWidgetItem* pItem = pTableWidget->item(r, c);
            jRow.append(pItem ? cellValue(*pItem) : Json::Value(0));
        }
        jRows.append(jRow);
    }
}

void TableEditorDialog::rowInsert()
{
    int row = pTableWidget->currentRow();
    if (row < 0) {
        row = pTableWidget->rowCount();
    }
    pTableWidget->insertRow(row);
}

void TableEditorDialog::rowDelete()
{
    int row = pTableWidget->currentRow();
    if (row < 0) {
        row = pTableWidget->rowCount() - 1;
    }
    if (row < 0) {
        return;
    }
    const QString question = "Are you sure to delete row " + QString::number(row + 1) + "?";
    if (QMessageBox::question(this, "Warning", question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
        pTableWidget->removeRow(row);
    }
}

void TableEditorDialog::selectionClear()
{
    pTableWidget->clearSelection();
    pTableWidget->setCurrentCell(-1, -1);
}
