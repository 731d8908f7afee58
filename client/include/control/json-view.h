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
//
// The model builds rows as they are needed: a row's children when it is
// expanded, and more of a long array or object whenever the last of its
// rows built so far comes into sight (the tree view alone asks only for
// the last row of the whole tree).
class JsonView : public QTreeView {
    Q_OBJECT

public:
    explicit JsonView(QWidget* pParent = nullptr);

    // Shows `pValue` (kept by the caller, which must keep it alive while it
    // is bound). An edit still open on an earlier binding is dropped (the
    // view closes its editors when the model changes).
    void binding(t_json::Value* pValue, bool isReadOnly);

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
    // "*" opens the current row's branch whole (expandBranch).
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    JsonModel* jsonModel() const;
    // Builds the rows of the branch of `index`, up to about
    // JsonModel::RowsPerBranch, and opens the row and every row below it
    // whose rows are built.
    void expandBranch(const QModelIndex& index);
    // Builds the next rows of a container whose last row built so far is in
    // sight. It runs once the view has laid out what changed (the scroll
    // bar moves during layouts too): fetchLater() asks for it.
    void fetchInSight();
    void fetchLater();
    void contextMenuRequested(const QPoint& pos);
    void duplicateCurrent();
    void deleteCurrent();

    QMenu* pMenu = nullptr;
    QAction* pActionDelete = nullptr;
    QAction* pActionDuplicate = nullptr;
    bool isFetchPending = false;
};
