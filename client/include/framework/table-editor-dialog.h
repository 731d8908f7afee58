#pragma once

#include "framework/abstract-dialog.h"

#include <json/value.h>

class QPushButton;
class QTableWidget;
class QToolBar;

// Editor of a module's auto-algorithm table: a JSON object with the column
// captions under "columns" and the rows, arrays of numbers, under "rows".
//
// A page fetches the table, runs the editor modally and, only when it
// returns Accepted, sends what tableGet() writes:
//
//     TableEditorDialog dialog(jTable, this);
//     if (dialog.exec() == QDialog::Accepted) {
//         Json::Value jNewTable;
//         dialog.tableGet(jNewTable);
//         ...tableSet(jNewTable)...
//     }
//
// Cells show the board's numbers in full and take numbers only. Every cell
// goes back as a real number: one the user never changed as the very number
// the board sent, an edited one as typed; a cell that never had a value
// goes back as the integer 0. An integer of the board's that no real number
// holds (beyond 2^53) goes back as that integer while its cell is not
// edited.
class TableEditorDialog : public AbstractDialog {
public:
    TableEditorDialog(Json::Value jTable, QWidget* pParent);

    // Rebuilds the grid from the table handed to the constructor; raises
    // the JSON library's conversion errors for a malformed table.
    void reload();
    // Writes the captions and the edited rows into `jNewTable` (callers
    // pass an empty document).
    void tableGet(Json::Value& jNewTable);

protected:
    void showEvent(QShowEvent* pEvent) override;

private:
    void rowInsert();
    void rowDelete();
    void selectionClear();
    void reloadShowingFailures();
    void sizeToTable();

    Json::Value jTable;
    QPushButton* pPushButtonApply = nullptr;
    QPushButton* pPushButtonCancel = nullptr;
    QTableWidget* pTableWidget = nullptr;
    QToolBar* pToolBar = nullptr;
    bool isSizedToTable = false;
};
