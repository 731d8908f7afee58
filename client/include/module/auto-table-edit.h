#pragma once

#include "framework/table-editor-dialog.h"

#include <json/value.h>

#include <QDialog>

class QWidget;

// Lets the user edit the table of a module's auto algorithm: fetches it
// with Request::tableGet, runs the table editor modally over `pParent` and
// sends the edited table with Request::tableSet only when the user applies.
// Request failures reach the caller.
template <typename Request>
void autoTableEdit(QWidget* pParent)
{
    Json::Value jTable;
    Request().tableGet(jTable);
    TableEditorDialog dialog(jTable, pParent);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    Json::Value jNewTable;
    dialog.tableGet(jNewTable);
    Request().tableSet(jNewTable);
}
