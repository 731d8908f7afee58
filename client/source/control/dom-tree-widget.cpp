#include "control/dom-tree-widget.h"

#include "control/variant-delegate.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QSet>
#include <QStyle>

#include <algorithm>

namespace {

bool hasElementChildren(const QDomElement& element)
{
    return !element.firstChildElement().isNull();
}

// Makes `text` the whole text of a leaf element: its first text (or CDATA)
// node takes it, further text nodes go, and an element without text gets
// a text node. Comments and processing instructions stay.
void setElementText(QDomElement& element, const QString& text)
{
    QDomNode first;
    QVector<QDomNode> surplus;
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!node.isText()) {
            continue;
        }
        if (first.isNull()) {
            first = node;
        } else {
            surplus.append(node);
        }
    }
    for (QDomNode& node : surplus) {
        element.removeChild(node);
    }
    if (!first.isNull()) {
        first.setNodeValue(text);
    } else {
        element.appendChild(element.ownerDocument().createTextNode(text));
    }
}

// Calls `visit(item, path)` for every item below `pParent`, where the path
// names the item by its row and the rows of its ancestors ("0/2/1").
template <typename Visit>
void forEachItem(QTreeWidgetItem* pParent, const QString& parentPath, Visit visit)
{
    for (int row = 0; row < pParent->childCount(); ++row) {
        QTreeWidgetItem* pItem = pParent->child(row);
        const QString path = parentPath + '/' + QString::number(row);
        visit(pItem, path);
        forEachItem(pItem, path, visit);
    }
}

}  // namespace

DomTreeWidget::DomTreeWidget(QWidget* pParent)
    : QTreeWidget(pParent)
{
    setItemDelegate(new VariantDelegate(this));
    setHeaderLabels({tr("Key"), tr("Value")});
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header()->setSectionResizeMode(1, QHeaderView::Stretch);
    iconGroup.addPixmap(style()->standardPixmap(QStyle::SP_DirClosedIcon), QIcon::Normal, QIcon::Off);
    iconGroup.addPixmap(style()->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Normal, QIcon::On);
    iconKey.addPixmap(style()->standardPixmap(QStyle::SP_FileIcon), QIcon::Normal, QIcon::Off);
}

void DomTreeWidget::domBinding(QDomDocument& document)
{
    // A tree bound to nothing takes no edits to any document.
    disconnect(this, &QTreeWidget::itemChanged, this, &DomTreeWidget::updateDom);
    clear();
    doc = document;
    if (!doc.isNull()) {
        refresh();
    }
}

void DomTreeWidget::refresh()
{
    if (doc.isNull()) {
        return;
    }
    // The rebuilt tree opens where the user had opened it, on the same row.
    QSet<QString> expanded;
    QString current;
    forEachItem(invisibleRootItem(), QString(), [&](QTreeWidgetItem* pItem, const QString& path) {
        if (pItem->isExpanded()) {
            expanded.insert(path);
        }
        if (pItem == currentItem()) {
            current = path;
        }
    });
    const int scrolled = verticalScrollBar()->value();

    disconnect(this, &QTreeWidget::itemChanged, this, &DomTreeWidget::updateDom);
    clear();
    updateChildItems(doc.documentElement(), invisibleRootItem());
    forEachItem(invisibleRootItem(), QString(), [&](QTreeWidgetItem* pItem, const QString& path) {
        if (expanded.contains(path)) {
            pItem->setExpanded(true);
        }
        if (path == current) {
            setCurrentItem(pItem);
        }
    });
    doItemsLayout();
    verticalScrollBar()->setValue(scrolled);
    connect(this, &QTreeWidget::itemChanged, this, &DomTreeWidget::updateDom);
}

void DomTreeWidget::refreshMaybe()
{
    if (state() != EditingState) {
        refresh();
    }
}

bool DomTreeWidget::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && isActiveWindow()) {
        refreshMaybe();
    }
    return QTreeWidget::event(event);
}

QTreeWidgetItem* DomTreeWidget::childAt(QTreeWidgetItem* pParent, int index)
{
    return pParent ? pParent->child(index) : topLevelItem(index);
}

int DomTreeWidget::childCount(QTreeWidgetItem* pParent)
{
    return pParent ? pParent->childCount() : topLevelItemCount();
}

QTreeWidgetItem* DomTreeWidget::childCreate(const QString& text, QTreeWidgetItem* pParent, int index)
{
    auto* pItem = new QTreeWidgetItem();
    pItem->setText(0, text);
    pItem->setFlags(pItem->flags() | Qt::ItemIsEditable);
    const int position = index > 0 && childAt(pParent, index - 1) ? index : 0;
    if (pParent) {
        pParent->insertChild(position, pItem);
    } else {
        insertTopLevelItem(position, pItem);
    }
    return pItem;
}

int DomTreeWidget::childFind(QTreeWidgetItem* pParent, const QString& text, int startIndex)
{
    const int count = childCount(pParent);
    for (int i = std::max(startIndex, 0); i < count; ++i) {
        if (childAt(pParent, i)->text(0) == text) {
            return i;
        }
    }
    return -1;
}

void DomTreeWidget::updateChildItems(const QDomElement& element, QTreeWidgetItem* pParent)
{
    if (element.isNull()) {
        return;
    }
    QTreeWidgetItem* pItem = childCreate(element.tagName(), pParent, 0);
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        updateChildItems(child, pItem);
    }
    if (hasElementChildren(element)) {
        pItem->setIcon(0, iconGroup);
    } else {
        pItem->setIcon(0, iconKey);
        pItem->setText(1, element.text());
    }
    pItem->setData(0, Qt::UserRole, QVariant::fromValue(element));
}

void DomTreeWidget::updateDom(QTreeWidgetItem* pItem)
{
    QDomElement element = pItem->data(0, Qt::UserRole).value<QDomElement>();
    // Items filled by hand carry no element; an element with element
    // children shows no text, and writing one would drop its mixed text.
    if (element.isNull() || hasElementChildren(element)) {
        return;
    }
    const QString text = pItem->text(1);
    if (element.text() == text) {
        return;
    }
    setElementText(element, text);
    emit domChanged();
}
