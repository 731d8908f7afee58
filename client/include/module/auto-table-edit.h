#pragma once

#include "framework/table-editor-dialog.h"

#include <json/value.h>

#include <QDialog>

class QWidget;

// Lets the user edit the table of a module's auto algorithm: fetches it
// with Request::tableGet, runs the table editor modally over `pParent` and
// sends the edited table with Request::tableSet only when the user applies.
// Modules with generations pass theirs, which both requests carry:
//
//     autoTableEdit<rest::Dci>(this);
//     autoTableEdit<rest::Dnr3>(this, rest::Dnr3::V3);
//
// Request failures reach the caller.
template <typename Request, typename... Generation>
void autoTableEdit(QWidget* pParent, Generation... generation)
{
    static_assert(sizeof...(Generation) <= 1, "one generation at most");
    Json::Value jTable;
    Request().tableGet(jTable, generation...);
    TableEditorDialog dialog(jTable, pParent);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    Json::Value jNewTable;
    dialog.tableGet(jNewTable);
    Request().tableSet(jNewTable, generation...);
}
