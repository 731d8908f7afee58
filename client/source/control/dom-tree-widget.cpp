#include "control/dom-tree-widget.h"

#include "control/variant-delegate.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QVector>

#include <algorithm>
#include <vector>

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

// The text a leaf element shows: the text of its children. The value of a
// single text node is taken as it is, shared with the document rather
// than copied.
QString leafText(const QDomElement& element)
{
    const QDomNode first = element.firstChild();
    if (!first.isNull() && first.nextSibling().isNull() && (first.isText() || first.isCDATASection())) {
        return first.nodeValue();
    }
    return element.text();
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
    // A rebuild would give the very items the tree holds: it is skipped,
    // which spares a large document a rebuild at every window activation.
    if (isShowing(doc.documentElement())) {
        return;
    }

    // The rebuilt tree opens where the user had opened it, on the same row.
    // Rows are walked by model index, in a loop: a row's number is at hand
    // there, and the depth of a document never reaches the program's stack.
    QVector<QVector<int>> expanded;
    QVector<int> current;
    const QModelIndex currentNow = currentIndex();
    struct Rows {
        QModelIndex parent;
        int row;
        int count;
    };
    std::vector<Rows> walk{{QModelIndex(), 0, model()->rowCount()}};
    QVector<int> path;
    while (!walk.empty()) {
        Rows& rows = walk.back();
        if (rows.row == rows.count) {
            walk.pop_back();
            if (!walk.empty()) {
                path.removeLast();
            }
            continue;
        }
        const int row = rows.row++;
        const QModelIndex index = model()->index(row, 0, rows.parent);
        path.append(row);
        if (isExpanded(index)) {
            expanded.append(path);
        }
        if (index == currentNow.siblingAtColumn(0)) {
            current = path;
        }
        const int count = model()->rowCount(index);
        if (count > 0) {
            walk.push_back({index, 0, count});
        } else {
            path.removeLast();
        }
    }
    const int scrolled = verticalScrollBar()->value();

    disconnect(this, &QTreeWidget::itemChanged, this, &DomTreeWidget::updateDom);
    clear();
    updateChildItems(doc.documentElement(), invisibleRootItem());
    const auto indexOf = [this](const QVector<int>& rows) {
        QModelIndex index;
        for (const int row : rows) {
            index = model()->index(row, 0, index);
        }
        return index;
    };
    for (const QVector<int>& rows : expanded) {
        const QModelIndex index = indexOf(rows);
        if (index.isValid()) {
            setExpanded(index, true);
        }
    }
    if (!current.isEmpty()) {
        const QModelIndex index = indexOf(current);
        if (index.isValid()) {
            setCurrentIndex(index);
        }
    }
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
    QTreeWidgetItem* pItem = itemCreate(text);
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
    // The branch is built apart from the view and then put in place as a
    // whole, so the view takes it in one insertion. It is walked with a
    // stack of its own: the depth of a document never reaches the
    // program's stack.
    struct Open {
        QDomElement element;
        QTreeWidgetItem* pItem;
        QDomElement next;  // the next child element to build
    };
    QTreeWidgetItem* pBranch = itemCreate(element.tagName());
    std::vector<Open> open{{element, pBranch, element.firstChildElement()}};
    while (!open.empty()) {
        Open& at = open.back();
        if (!at.next.isNull()) {
            const QDomElement child = at.next;
            at.next = child.nextSiblingElement();
            // In front of its siblings: the children show in reverse
            // document order.
            QTreeWidgetItem* pChild = itemCreate(child.tagName());
            at.pItem->insertChild(0, pChild);
            open.push_back({child, pChild, child.firstChildElement()});
            continue;
        }
        if (hasElementChildren(at.element)) {
            at.pItem->setIcon(0, iconGroup);
        } else {
            at.pItem->setIcon(0, iconKey);
            at.pItem->setText(1, leafText(at.element));
        }
        at.pItem->setData(0, Qt::UserRole, QVariant::fromValue(at.element));
        open.pop_back();
    }
    if (pParent) {
        pParent->insertChild(0, pBranch);
    } else {
        insertTopLevelItem(0, pBranch);
    }
}

QTreeWidgetItem* DomTreeWidget::itemCreate(const QString& text)
{
    auto* pItem = new QTreeWidgetItem();
    pItem->setText(0, text);
    pItem->setFlags(pItem->flags() | Qt::ItemIsEditable);
    return pItem;
}

bool DomTreeWidget::isShowing(const QDomElement& root) const
{
    if (root.isNull() || topLevelItemCount() != 1) {
        return false;
    }
    const Qt::ItemFlags flags = QTreeWidgetItem().flags() | Qt::ItemIsEditable;
    struct Pair {
        QDomElement element;
        QTreeWidgetItem* pItem;
    };
    std::vector<Pair> pending{{root, topLevelItem(0)}};
    while (!pending.empty()) {
        const Pair at = pending.back();
        pending.pop_back();
        const bool isGroup = hasElementChildren(at.element);
        if (at.pItem->data(0, Qt::UserRole).value<QDomElement>() != at.element ||
            at.pItem->text(0) != at.element.tagName() || at.pItem->flags() != flags ||
            at.pItem->icon(0).cacheKey() != (isGroup ? iconGroup : iconKey).cacheKey() ||
            at.pItem->text(1) != (isGroup ? QString() : leafText(at.element)) ||
            at.pItem->data(1, Qt::UserRole).isValid()) {
            return false;
        }
        // The items list the children in reverse document order.
        int row = at.pItem->childCount();
        for (QDomElement child = at.element.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            if (--row < 0) {
                return false;
            }
            pending.push_back({child, at.pItem->child(row)});
        }
        if (row != 0) {
            return false;
        }
    }
    return true;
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
