#include "control/json-view.h"

#include "control/json-delegate.h"
#include "control/json-model.h"

#include <QCursor>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

#include <vector>

JsonView::JsonView(QWidget* pParent)
    : QTreeView(pParent)
{
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &JsonView::fetchLater);
    connect(this, &QTreeView::expanded, this, &JsonView::fetchLater);
}

void JsonView::resizeEvent(QResizeEvent* pEvent)
{
    QTreeView::resizeEvent(pEvent);
    fetchLater();
}

void JsonView::keyPressEvent(QKeyEvent* pEvent)
{
    if (pEvent->key() == Qt::Key_Asterisk && jsonModel() && currentIndex().isValid() && itemsExpandable()) {
        expandBranch(currentIndex());
        // What the tree view does with every other key.
        QAbstractItemView::keyPressEvent(pEvent);
        return;
    }
    QTreeView::keyPressEvent(pEvent);
}

void JsonView::expandBranch(const QModelIndex& index)
{
    JsonModel* pModel = jsonModel();
    pModel->fetchBranch(index);
    // Only rows whose own rows were built are opened: the view builds the
    // first rows of every open row as it lays them out, and would build
    // them for every row beyond the budget. The view is laid out once,
    // after all are marked open.
    scheduleDelayedItemsLayout();
    std::vector<QModelIndex> open{index.siblingAtColumn(JsonModel::ColumnKey)};
    while (!open.empty()) {
        const QModelIndex at = open.back();
        open.pop_back();
        expand(at);
        for (int row = 0; row < pModel->rowCount(at); ++row) {
            const QModelIndex child = pModel->index(row, JsonModel::ColumnKey, at);
            if (pModel->rowCount(child) > 0) {
                open.push_back(child);
            }
        }
    }
}

void JsonView::fetchLater()
{
    if (isFetchPending) {
        return;
    }
    isFetchPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            isFetchPending = false;
            fetchInSight();
        },
        Qt::QueuedConnection);
}

void JsonView::fetchInSight()
{
    QAbstractItemModel* pModel = model();
    if (!pModel) {
        return;
    }
    // The rows in sight, top to bottom; one container gets its next rows
    // at a time (they push the rest down, out of sight).
    const int bottom = viewport()->height();
    for (QModelIndex index = indexAt(QPoint(0, 0)); index.isValid(); index = indexBelow(index)) {
        if (visualRect(index).top() >= bottom) {
            break;
        }
        const QModelIndex parent = index.parent();
        if (index.row() == pModel->rowCount(parent) - 1 && pModel->canFetchMore(parent)) {
            pModel->fetchMore(parent);
            return;
        }
    }
}

JsonModel* JsonView::jsonModel() const
{
    return dynamic_cast<JsonModel*>(model());
}

void JsonView::binding(t_json::Value* pValue, bool isReadOnly)
{
    QAbstractItemModel* pOldModel = model();
    QItemSelectionModel* pOldSelectionModel = selectionModel();
    setModel(new JsonModel(pValue, isReadOnly, this));
    delete pOldSelectionModel;
    if (pOldModel && pOldModel->parent() == this) {
        pOldModel->deleteLater();
    }

    QAbstractItemDelegate* pOldDelegate = itemDelegate();
    setItemDelegate(new JsonDelegate(this));
    if (pOldDelegate && pOldDelegate->parent() == this) {
        pOldDelegate->deleteLater();
    }

    if (!isReadOnly && !pMenu) {
        setContextMenuPolicy(Qt::CustomContextMenu);
        connect(this, &QWidget::customContextMenuRequested, this, &JsonView::contextMenuRequested);
        pMenu = new QMenu(this);
        pActionDuplicate = pMenu->addAction(tr("Duplicate"));
        pActionDelete = pMenu->addAction(tr("Delete"));
        connect(pActionDuplicate, &QAction::triggered, this, &JsonView::duplicateCurrent);
        connect(pActionDelete, &QAction::triggered, this, &JsonView::deleteCurrent);
    }
}

void JsonView::contextMenuRequested(const QPoint& pos)
{
    JsonModel* pModel = jsonModel();
    // A read-only binding offers no changes, even where an earlier binding
    // of this view was editable.
    if (!pModel || pModel->readOnly() || !indexAt(pos).isValid()) {
        return;
    }
    const t_json::Value* pParent = pModel->value(currentIndex().parent());
    if (pParent && pParent->type() == t_json::ValueTypeArray) {
        pMenu->popup(QCursor::pos());
    }
}

void JsonView::duplicateCurrent()
{
    if (JsonModel* pModel = jsonModel(); pModel && !pModel->readOnly()) {
        const QModelIndex current = currentIndex();
        pModel->insert(current, pModel->value(current));
    }
}

void JsonView::deleteCurrent()
{
    if (JsonModel* pModel = jsonModel(); pModel && !pModel->readOnly()) {
        pModel->erase(currentIndex());
    }
}
