#include "module/register-table-model.h"

#include "control/board-text.h"

#include "board-limits.h"
#include "shown-text.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

#include <utility>

namespace {

using t_common::BoardLimits;

// The register's key of each column but the permission.
const char* const Keys[RegisterTableModel::ColumnCount] = {nullptr, "address", "name", "value.default", "value",
                                                           "description"};

// A text of the board's register list: strings as they are, numbers and
// flags written out, anything else empty.
std::string textOf(const Json::Value& jRegister, const char* key)
{
    const Json::Value& jText = jRegister[key];
    if (jText.isString() || jText.isNumeric() || jText.isBool()) {
        return jText.asString();
    }
    return std::string();
}

// A register's address or value, which every reader takes for a hexadecimal
// number: the board's text as it is; a JSON number that a register can hold
// (a whole number from 0 to 0xFFFFFFFF) in the hexadecimal form of the
// board's texts, so that it reads back as the same number and never as its
// decimal digits taken for hexadecimal ones; any other number or a flag
// written out ("-1", "1.5", "4294967296", "true"), which reads as no
// register number at all.
std::string numberTextOf(const Json::Value& jRegister, const char* key)
{
    const Json::Value& jNumber = jRegister[key];
    if (jNumber.isUInt()) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%08X", jNumber.asUInt());
        return text;
    }
    return textOf(jRegister, key);
}

QColor permissionColour(const QString& permission)
{
    if (permission == "R") {
        return QColor(155, 0, 0);
    }
    if (permission == "R/W") {
        return QColor(0, 0, 155);
    }
    if (permission == "W") {
        return QColor(0, 155, 0);
    }
    return Qt::black;
}

}  // namespace

RegisterTableModel::RegisterTableModel(QObject* pParent)
    : QAbstractTableModel(pParent)
{
}

std::vector<RegisterTableModel::Register> RegisterTableModel::rowsOf(const Json::Value& jRegisters)
{
    std::vector<Register> rows;
    if (jRegisters.isArray()) {
        rows.reserve(jRegisters.size());
        for (const Json::Value& jRegister : jRegisters) {
            if (!jRegister.isObject()) {
                continue;
            }
            Register& row = rows.emplace_back();
            for (int column = ColumnAddress; column < ColumnCount; ++column) {
                const bool isNumber = column == ColumnAddress || column == ColumnDefault || column == ColumnValue;
                row.texts[column] = isNumber ? numberTextOf(jRegister, Keys[column]) : textOf(jRegister, Keys[column]);
            }
            const Json::Value& jPermission = jRegister["permission"];
            // A permission that is no int (a fraction, a text, a number
            // beyond int) is read-only like any other value but 1 and 2.
            row.permission = jPermission.isInt() ? jPermission.asInt() : 0;
        }
    }
    return rows;
}

void RegisterTableModel::rowsReset(std::vector<Register> rows)
{
    beginResetModel();
    registers = std::move(rows);
    endResetModel();
}

void RegisterTableModel::registersSet(const Json::Value& jRegisters)
{
    rowsReset(rowsOf(jRegisters));
}

void RegisterTableModel::registersRefresh(const Json::Value& jRegisters)
{
    std::vector<Register> rows = rowsOf(jRegisters);
    if (rows.size() != registers.size()) {
        rowsReset(std::move(rows));
        return;
    }
    registers = std::move(rows);
    if (!registers.empty()) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1), {Qt::DisplayRole, Qt::ForegroundRole});
    }
}

QString RegisterTableModel::text(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= ColumnCount) {
        return QString();
    }
    const Register& reg = registers[static_cast<size_t>(row)];
    if (column == ColumnPermission) {
        return reg.permission == 1 ? "R/W" : reg.permission == 2 ? "W" : "R";
    }
    return QString::fromStdString(reg.texts[column]);
}

int RegisterTableModel::rowOf(const QString& address, int hint) const
{
    const std::string wanted = address.toStdString();
    if (hint >= 0 && hint < rowCount() && registers[static_cast<size_t>(hint)].texts[ColumnAddress] == wanted) {
        return hint;
    }
    const auto found = std::find_if(registers.begin(), registers.end(),
                                    [&wanted](const Register& reg) { return reg.texts[ColumnAddress] == wanted; });
    return found == registers.end() ? -1 : static_cast<int>(found - registers.begin());
}

void RegisterTableModel::valueSet(int row, const QString& text)
{
    if (row < 0 || row >= rowCount()) {
        return;
    }
    registers[static_cast<size_t>(row)].texts[ColumnValue] = text.toStdString();
    const QModelIndex changed = index(row, ColumnValue);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

int RegisterTableModel::longestRow(int column) const
{
    if (column <= ColumnPermission || column >= ColumnCount || registers.empty()) {
        return -1;
    }
    // As a cell shows it: a character written out takes more bytes than
    // it is, and no text shows more than a cell takes.
    int longest = -1;
    size_t longestSize = 0;
    for (size_t row = 0; row < registers.size(); ++row) {
        const size_t size = t_common::ShownText::line(registers[row].texts[column], BoardLimits::cellTextBytes).size();
        if (longest < 0 || size > longestSize) {
            longest = static_cast<int>(row);
            longestSize = size;
        }
    }
    return longest;
}

int RegisterTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(registers.size());
}

int RegisterTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RegisterTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) {
        return QVariant();
    }
    switch (role) {
    case Qt::DisplayRole:
        // One line, as every row is as high as the first: a line break
        // shown as such would make every row as high as the first row's
        // text, or hide all but the first line of another row.
        return BoardText::line(text(index.row(), index.column()), BoardLimits::cellTextBytes);
    case Qt::ForegroundRole:
        return QBrush(permissionColour(text(index.row(), ColumnPermission)));
    default:
        return QVariant();
    }
}

QVariant RegisterTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    static const char* const Headers[ColumnCount] = {QT_TR_NOOP("Permission"), QT_TR_NOOP("Address"),
                                                     QT_TR_NOOP("Name"),       QT_TR_NOOP("Default"),
                                                     QT_TR_NOOP("Value"),      QT_TR_NOOP("Description")};
    // Through the page's translation function, as its other texts.
    return QCoreApplication::translate("IspRegisterWidget", Headers[section]);
}

Qt::ItemFlags RegisterTableModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

bool RegisterTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != ColumnValue || role != Qt::EditRole) {
        return false;
    }
    valueSet(index.row(), value.toString());
    return true;
}
