#pragma once

#include "json-value.h"

#include <QTreeView>

class JsonModel;
class QAction;
class QMenu;

// The JSON tree editor: shows a t_json document in place (key, value and
// type of each node) and, when bound editable, lets the user change scalar
// values and duplicate or delete the elements of nested arrays through a
// context menu.
class JsonView : public QTreeView {
    Q_OBJECT

public:
    explicit JsonView(QWidget* pParent = nullptr);

    // Shows `pValue` (kept by the caller, which must keep it alive while it
    // is bound). An edit still open on an earlier binding is dropped (the
    // view closes its editors when the model changes).
    void binding(t_json::Value* pValue, bool isReadOnly);

private:
    JsonModel* jsonModel() const;
    void contextMenuRequested(const QPoint& pos);
    void duplicateCurrent();
    void deleteCurrent();

    QMenu* pMenu = nullptr;
    QAction* pActionDelete = nullptr;
    QAction* pActionDuplicate = nullptr;
};
