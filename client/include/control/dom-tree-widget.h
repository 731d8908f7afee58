#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QIcon>
#include <QMetaType>
#include <QTreeWidget>

Q_DECLARE_METATYPE(QDomElement)

// A tree of the elements of an XML document: the tag name of each element
// in the Key column and, for an element without element children, its text
// in the Value column. Each item built from the document carries its
// element in column 0 under the user role. A bound tree follows the
// document whenever its window becomes active; a tree can also be filled by
// hand with childCreate.
class DomTreeWidget : public QTreeWidget {
    Q_OBJECT

public:
    explicit DomTreeWidget(QWidget* pParent = nullptr);

    // Shows `document` (shared, not copied); a null document leaves the
    // tree empty.
    void domBinding(QDomDocument& document);

    // The child at `index` of `pParent` (the top level for null), or null.
    QTreeWidgetItem* childAt(QTreeWidgetItem* pParent, int index);
    int childCount(QTreeWidgetItem* pParent);
    // A new editable item showing `text`, right after the child at
    // `index` - 1 of `pParent` (the top level for null), or first when there
    // is no such child.
    QTreeWidgetItem* childCreate(const QString& text, QTreeWidgetItem* pParent, int index);
    // The index of the first child of `pParent` from `startIndex` on whose
    // column-0 text is `text`; -1 when there is none.
    int childFind(QTreeWidgetItem* pParent, const QString& text, int startIndex);

    // Builds the item of `element` in front of the children of `pParent`,
    // and below it the items of its element children, so the tree lists an
    // element's children in reverse document order.
    void updateChildItems(const QDomElement& element, QTreeWidgetItem* pParent);

signals:
    void domChanged();

public slots:
    void refresh();
    void refreshMaybe();

protected:
    bool event(QEvent* event) override;

private slots:
    void updateDom(QTreeWidgetItem* pItem);

private:
    // A new editable item showing `text`, in no tree yet.
    static QTreeWidgetItem* itemCreate(const QString& text);
    // Whether the tree holds exactly the items a build from `root` would
    // give: the same elements, tag names, texts, icons and flags.
    bool isShowing(const QDomElement& root) const;

    QDomDocument doc;
    QIcon iconGroup;
    QIcon iconKey;
};
