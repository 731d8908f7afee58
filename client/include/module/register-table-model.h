#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <json/value.h>

#include <string>
#include <vector>

// The register table of the ISP register page: one row per register of a
// module's register list as the board described it, in list order, with
// six columns:
//
//     Permission | Address | Name | Default | Value | Description
//
// The permission shows "R/W" for 1, "W" for 2 and "R" for anything else;
// the other columns show the register's texts as they came. Every cell of
// a row is drawn in the row's permission colour ("R" dark red, "R/W" dark
// blue, "W" dark green) and none is editable in place.
//
// The model keeps the register list itself, as the texts of its registers
// and nothing else (a register of short texts takes about 230 bytes, little
// more than its part of the board's reply, where the parsed reply takes
// about nine times that), and makes a cell's text only when a view asks for
// it: tens of thousands of registers cost no widget or item each.
//
// A cell shows its text on one line (BoardText::line: line breaks, other
// control characters and bidirectional controls written out), as the view
// makes every row as high as the first; a text longer than a cell shows
// (t_common::BoardLimits::cellTextBytes) is cut and ends in "…", so that
// painting and column sizing never lay out a megabyte. text() gives the
// texts whole, as files and requests need them.
class RegisterTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        ColumnPermission,
        ColumnAddress,
        ColumnName,
        ColumnDefault,
        ColumnValue,
        ColumnDescription,
        ColumnCount
    };

    explicit RegisterTableModel(QObject* pParent = nullptr);

    // The register list shown (an array of register objects, each with
    // "permission", "address", "name", "value.default", "value" and
    // "description"): its objects become the rows, in list order, and
    // entries that are no object are left out. Texts are taken as they
    // are, numbers and flags written out, anything else as empty; an
    // address or value that is a number a register holds shows as "0x"
    // and eight hexadecimal digits, as it reads back.
    void registersSet(const Json::Value& jRegisters);
    // The same list read again: a list of as many rows changes the texts
    // in place, so that the view keeps its selection, current row and
    // scroll position; a list of another length is shown anew, as by
    // registersSet().
    void registersRefresh(const Json::Value& jRegisters);

    // The whole text of a cell.
    QString text(int row, int column) const;
    // The row of the register at `address` (its Address text): `hint` when
    // that row's address is it, else the first such row; -1 when no row's
    // is.
    int rowOf(const QString& address, int hint = -1) const;
    // The row's Value text becomes `text` (a register value file loaded).
    void valueSet(int row, const QString& text);
    // The row whose text in `column` is the longest as a cell shows it (in
    // bytes, which costs little to count), or -1 when there is none: the
    // row that sizing a column to its contents must not miss, wherever it
    // is.
    int longestRow(int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Only the Value column takes a text (valueSet()); the view never
    // offers an editor, as no cell is editable.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    // One register: its texts (UTF-8) by column and its permission.
    struct Register {
        std::string texts[ColumnCount];
        int permission = 0;
    };

    static std::vector<Register> rowsOf(const Json::Value& jRegisters);
    // Shows `rows` anew: views lose their selection and current row.
    void rowsReset(std::vector<Register> rows);

    std::vector<Register> registers;
};
