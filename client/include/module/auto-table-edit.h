#pragma once

#include "framework/table-editor-dialog.h"

#include <json/value.h>

#include <QDialog>

class QWidget;

// Lets the user edit the table of a module's auto algorithm: fetches it
// with Request::tableGet, runs the table editor modally over `pParent` and
// sends the edited table with Request::tableSet only when the user applies.
// Request failures reach the caller. `arguments` follow the table in both
// requests (a module's generation: autoTableEdit<rest::Dnr2>(this, rest::Dnr2::V5)).
template <typename Request, typename... Arguments>
void autoTableEdit(QWidget* pParent, Arguments... arguments)
{
    Json::Value jTable;
    Request().tableGet(jTable, arguments...);
    TableEditorDialog dialog(jTable, pParent);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    Json::Value jNewTable;
    dialog.tableGet(jNewTable);
    Request().tableSet(jNewTable, arguments...);
}
