#include "control/json-view.h"

#include "control/json-delegate.h"
#include "control/json-model.h"

#include <QCursor>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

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
    JsonModel* pModel = jsonModel();
    if (pEvent->key() == Qt::Key_Asterisk && pModel && currentIndex().isValid()) {
        pModel->fetchBranch(currentIndex());
    }
    QTreeView::keyPressEvent(pEvent);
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
